#include <algorithm>

#include "common/code_page.h"
#include "platform/base/byte_writer.h"
#include "reader/content/picture_reader.h"

// The host's picture items: a sub-header with a type tag, an ANSI name field,
// then the picture as the host takes it.
namespace pvword {
namespace {

constexpr u32 kPictHeaderSize = 512;  // the PICT file header, which the document does not store
constexpr u32 kInfoHeaderSize = 40;   // BITMAPINFOHEADER
constexpr u32 kWhite = 0xFFFFFF;

// In the order of PictureKind from kEmf on.
constexpr std::array<std::array<char, 4>, 6> kTypeTags = {{
    {'e', 'm', 'f', 0},
    {'w', 'm', 'f', 0},
    {'p', 'c', 't', 0},
    {'j', 'p', 'g', 0},
    {'p', 'n', 'g', 0},
    {'b', 'm', 'p', 0},
}};

u16 PercentOf(u16 perMille) { return static_cast<u16>(std::max(1, (perMille + 5) / 10)); }

void WriteNameField(ByteWriter& out, const String& ansi) {
    out.Append({reinterpret_cast<const u8*>(ansi.data()), ansi.size()});
    out.U16(0);
}

// A named picture carries its UTF-16 name where the data would be.
void WriteLink(ByteWriter& out, const WString& name) {
    HostPictureLink link{};
    link.one = 1;
    link.nameLength = static_cast<u32>((name.size() + 1) * 2);
    out.Write(link);
    out.Utf16(name).U16(0);
    out.Claim(12);
}

void WriteBitmapFileHeader(ByteWriter& out, u32 bitsOffset) {
    out.Append(ByteSpan(reinterpret_cast<const u8*>("BM"), 2)).U32(0).U32(0).U32(bitsOffset);
}

// A bitmap of a picture header: the info header and colour table are made, the rows padded to the stride.
void WritePicfBitmap(ByteWriter& out, const CFBlipEntry& entry) {
    const Picf& picf = entry.picf;
    out.U32(kInfoHeaderSize).U32(picf.bmWidth).U32(static_cast<u32>(-i32{picf.bmHeight}));
    out.U16(picf.bmPlanes).U16(picf.bmBitsPixel);
    out.Claim(24);
    if (picf.bmBitsPixel <= 8) {
        for (u32 colour = 0; colour < (1u << picf.bmBitsPixel); ++colour) out.U32(colour == 1 ? kWhite : 0);
    }
    const u32 rowBytes = picf.bmWidthBytes;
    for (size_t at = 0; at + rowBytes <= entry.data.size(); at += rowBytes) {
        out.Append(ByteSpan(entry.data).subspan(at, rowBytes));
        out.Claim(entry.rowStride - rowBytes);
    }
}

void WriteData(ByteWriter& out, CFBlipEntry entry) {
    switch (entry.kind) {
        case PictureKind::kWmf:
            entry.SetDefaultBounds();
            out.Write(entry.placeable);
            break;
        case PictureKind::kPict: out.Claim(kPictHeaderSize); break;
        case PictureKind::kDib:
            WriteBitmapFileHeader(out, entry.bitmapHeaderSize);
            if (entry.picfBitmap) return WritePicfBitmap(out, entry);
            break;
        default: break;
    }
    out.Append(entry.data);
}

}  // namespace

std::optional<HostItem> CFPictureReader::MakeItem(const CFBlipEntry& entry) const {
    const bool named = !entry.name.empty();
    if (!named && !entry.HasData()) return std::nullopt;
    String ansi;
    if (named) WStringToMultiByte(ansi, entry.name, m_settings.codePage);
    HostPictureHeader header{};
    header.marker = HostPictureHeader::kMarker;
    header.scaleX = PercentOf(entry.picf.mx);
    header.scaleY = PercentOf(entry.picf.my);
    header.nameLength = static_cast<u32>(ansi.size());
    if (!named) header.kind = kTypeTags[static_cast<u32>(entry.kind) - static_cast<u32>(PictureKind::kEmf)];
    HostItem item{};
    ByteWriter out(item.payload);
    out.Write(header);
    WriteNameField(out, ansi);
    if (named) {
        WriteLink(out, entry.name);
    } else {
        WriteData(out, entry);
    }
    const u32 length = static_cast<u32>(item.payload.size());
    header.payloadLength = length;
    out.Patch(0, header);
    item.head.type = HostItemType::kPicture;
    item.head.scaleX = header.scaleX;
    item.head.scaleY = header.scaleY;
    item.head.width = static_cast<u16>(std::max<i16>(entry.picf.dxaGoal, 0));
    item.head.height = static_cast<u16>(std::max<i16>(entry.picf.dyaGoal, 0));
    item.head.payloadLength = length;
    return item;
}

}  // namespace pvword
