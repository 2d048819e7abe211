/*
 * Parses a host picture payload and turns its data into an OfficeArt BLIP. ReadHostPicture splits
 * the payload into kind, name, scale and data; BuildBlip then picks a path by kind: metafiles get
 * a metafile header and are deflated where possible, bitmaps get a tag byte. On both paths
 * StartBlip leaves an empty record header that FinishHeader fills in once the length is known.
 * Data stored unchanged is only pointed to, so the payload must outlive the BLIP.
 */
#include "writer/content/picture_blip.h"

#include <zlib.h>

#include <algorithm>

#include "hostblock/object_records.h"
#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/graphics/wmf_records.h"
#include "writer/content/office_art_records.h"
#include "writer/content/picture_dib.h"

namespace pvword::fltexp {
namespace {

// [MS-ODRAW] 2.4.1 MSOBLIPTYPE, with the record instance that marks a BLIP of one uid.
struct BlipKind {
    std::string_view tag;
    u8 type;
    u16 instance;
};
// A kind that is absent here, such as "pct", makes BuildBlip return none. The type is also added
// to kBlipFirst to form the record type.
constexpr BlipKind kBlipKinds[] = {
    {"emf", 2, 0x3D4}, {"wmf", 3, 0x216}, {"jpg", 5, 0x46A}, {"png", 6, 0x6E0}, {"bmp", 7, 0x7A8},
};
constexpr u8 kBitmapTag = 0xFF;
// 914400 EMU per inch divided by 1440 twips per inch.
constexpr u32 kEmuPerTwip = 635;
constexpr u32 kBitmapFileHeaderSize = 14;

const BlipKind* FindKind(std::string_view tag) {
    const auto found = std::ranges::find(kBlipKinds, tag, &BlipKind::tag);
    return found == std::end(kBlipKinds) ? nullptr : found;
}

// The size before the item's scale: what the metafile header gives as the picture's own.
PictureSize Unscaled(PictureSize size, const HostPicture& picture) {
    // Undoes the percentage: 2880 twips at 200 percent give 1440. A scale of 0 is treated as
    // unscaled, which also avoids dividing by zero.
    const auto unscale = [](u32 length, u16 scale) {
        return scale == 0 || scale == 100 ? length
                                          : static_cast<u32>(std::min<u64>(u64{length} * 100 / scale, INT32_MAX));
    };
    return {unscale(size.width, picture.scaleX), unscale(size.height, picture.scaleY)};
}

// Bounds are pixels at 96 per inch and the size is in EMU: 1440 twips give 96 and 914400. The
// header starts out describing uncompressed data; MetafileBlip changes cbSave and the compression
// when deflating succeeds.
ArtMetafileHeader MetafileHeader(u32 size, PictureSize twips) {
    ArtMetafileHeader header{};
    header.cbSize = size;
    header.boundsRight = static_cast<i32>(std::min<u64>(u64{twips.width} * 96 / 1440, 0x7FFFFFFF));
    header.boundsBottom = static_cast<i32>(std::min<u64>(u64{twips.height} * 96 / 1440, 0x7FFFFFFF));
    header.sizeX = static_cast<i32>(std::min<u64>(u64{twips.width} * kEmuPerTwip, 0x7FFFFFFF));
    header.sizeY = static_cast<i32>(std::min<u64>(u64{twips.height} * kEmuPerTwip, 0x7FFFFFFF));
    header.cbSave = size;
    header.compression = header.filter = ArtMetafileHeader::kNone;
    return header;
}

// A WMF's bounds from its placeable header; ptSize from the units per inch, or from the size shown when the
// header gives none.
ArtMetafileHeader WmfHeader(const WmfPlaceableHeader& placeable, u32 size, PictureSize twips) {
    ArtMetafileHeader header = MetafileHeader(size, twips);
    header.boundsLeft = i16{placeable.left};
    header.boundsTop = i16{placeable.top};
    header.boundsRight = i16{placeable.right};
    header.boundsBottom = i16{placeable.bottom};
    const i64 inch = placeable.unitsPerInch;
    // Without units per inch the size from the twips, set by MetafileHeader, stays in place.
    if (inch == 0) return header;
    // Units to EMU: a width of 2000 at 1000 units per inch gives 1828800. Bounds whose right lies
    // left of their left give 0, not a negative size.
    header.sizeX =
        static_cast<i32>(std::clamp<i64>(914400 * (i64{placeable.right} - placeable.left) / inch, 0, 0x7FFFFFFF));
    header.sizeY =
        static_cast<i32>(std::clamp<i64>(914400 * (i64{placeable.bottom} - placeable.top) / inch, 0, 0x7FFFFFFF));
    return header;
}

// The bits deflated into the room that is worth it; none when they do not fit.
std::optional<Bytes> Deflate(ByteSpan bits) {
    // The room is 105 percent of the input but at least 1000 bytes: 100000 bytes get 105000, 500
    // bytes get 1000. Output that would need more makes compress2 fail, and the caller then stores
    // the bits as they are.
    uLongf room = static_cast<uLongf>(std::max<u64>(1000, u64{bits.size()} * 105 / 100));
    Bytes out(room);
    if (compress2(out.data(), &room, bits.data(), static_cast<uLong>(bits.size()), 9) != Z_OK) return std::nullopt;
    // compress2 has replaced the room with the length it really used.
    out.resize(room);
    return out;
}

// The uid is the MD4 of the data before any deflating, so equal pictures get equal uids. The
// header written here is only a placeholder that keeps its room at offset 0.
Blip StartBlip(const BlipKind& kind, ByteSpan bits) {
    Blip blip;
    blip.type = kind.type;
    Md4Digest(blip.uid, bits);
    ByteWriter(blip.record).Write(ArtRecordHeader{}).Write(blip.uid);
    return blip;
}

// Has to come last: the length is taken from Size(), which counts both the record and the raw
// bytes, less the header itself.
void FinishHeader(Blip& blip, const BlipKind& kind) {
    const u32 length = blip.Size() - sizeof(ArtRecordHeader);
    ByteWriter(blip.record).Patch(0, ArtRecordHeader::Of(0, kind.instance, office_art::kBlipFirst + kind.type, length));
}

Blip MetafileBlip(const BlipKind& kind, ByteSpan bits, ArtMetafileHeader header) {
    Blip blip = StartBlip(kind, bits);
    std::optional<Bytes> packed = Deflate(bits);
    if (packed) {
        // cbSize keeps the unpacked size; only the stored size changes.
        header.cbSave = static_cast<u32>(packed->size());
        header.compression = ArtMetafileHeader::kDeflate;
    }
    ByteWriter writer(blip.record);
    writer.Write(header);
    if (packed) {
        writer.Append(*packed);
    } else {
        // Not copied, only referred to; the caller's bytes must stay alive until the BLIP is
        // written.
        blip.raw = bits;
    }
    FinishHeader(blip, kind);
    return blip;
}

// Converted data is appended to the record because it ends with this call, while the original bits
// can stay outside as raw. An empty `converted` means that the original is used.
Blip BitmapBlip(const BlipKind& kind, ByteSpan bits, Bytes converted = {}) {
    Blip blip = StartBlip(kind, converted.empty() ? bits : converted);
    ByteWriter writer(blip.record);
    writer.Write(kBitmapTag);
    if (converted.empty()) {
        blip.raw = bits;
    } else {
        writer.Append(converted);
    }
    FinishHeader(blip, kind);
    return blip;
}

std::optional<Blip> DibBlip(const BlipKind& kind, ByteSpan file) {
    if (file.size() <= kBitmapFileHeaderSize) return std::nullopt;
    // A BLIP holds the DIB without its file header, and ParseDib also expects it to start at the
    // info header.
    const ByteSpan dib = file.subspan(kBitmapFileHeaderSize);
    const std::optional<DibView> view = ParseDib(dib);
    if (!view) return std::nullopt;
    // Dib32To24 gives none for other depths, and such a DIB is then stored unchanged.
    if (std::optional<Bytes> converted = Dib32To24(*view)) return BitmapBlip(kind, dib, std::move(*converted));
    return BitmapBlip(kind, dib);
}

}  // namespace

std::optional<HostPicture> ReadHostPicture(ByteSpan payload) {
    ByteReader reader(payload);
    if (!reader.Has(sizeof(HostPictureHeader))) return std::nullopt;
    const auto header = reader.Read<HostPictureHeader>();
    // Widened to 64 bits so that the sum cannot wrap. The two bytes after the name are required
    // and skipped even when the name is empty.
    if (!reader.Has(u64{header.nameLength} + 2)) return std::nullopt;
    HostPicture picture;
    picture.ansiName = reader.Take(header.nameLength);
    reader.Skip(2);
    picture.data = reader.Rest();
    picture.scaleX = header.scaleX;
    picture.scaleY = header.scaleY;
    // The kind field may fill its array without a terminator; the end of the array then ends the
    // string.
    const auto end = std::ranges::find(header.kind, '\0');
    if (header.nameLength == 0) picture.kind = std::string_view(header.kind.data(), end - header.kind.begin());
    // The view is swapped for the table's own tag or a literal, because it points into the local
    // header, which is gone after the return. A kind that is not in the table becomes "pct".
    if (!picture.kind.empty()) picture.kind = FindKind(picture.kind) ? FindKind(picture.kind)->tag : "pct";
    return picture;
}

std::optional<Blip> BuildBlip(const HostPicture& picture, PictureSize size) {
    const BlipKind* kind = FindKind(picture.kind);
    if (!kind || picture.data.empty()) return std::nullopt;
    if (kind->type == 2)
        return MetafileBlip(*kind, picture.data, MetafileHeader(u32(picture.data.size()), Unscaled(size, picture)));
    if (kind->type == 3) {
        ByteReader reader(picture.data);
        // At least one byte must follow the placeable header. Only the bytes after it go into the
        // BLIP, while its bounds and units go into the metafile header.
        if (!reader.Has(sizeof(WmfPlaceableHeader) + 1)) return std::nullopt;
        const auto placeable = reader.Read<WmfPlaceableHeader>();
        if (placeable.key != WmfPlaceableHeader::kKey) return std::nullopt;
        const ByteSpan bits = reader.Rest();
        return MetafileBlip(*kind, bits, WmfHeader(placeable, u32(bits.size()), Unscaled(size, picture)));
    }
    if (kind->type == 7) return DibBlip(*kind, picture.data);
    return BitmapBlip(*kind, picture.data);
}

// The bounds are the extent in hundredths of a millimetre instead of pixels, while sizeX and sizeY
// still come from the size in twips.
Blip BuildWmfBlip(ByteSpan metafile, u16 xExt, u16 yExt, PictureSize size) {
    ArtMetafileHeader header = MetafileHeader(static_cast<u32>(metafile.size()), size);
    header.boundsLeft = header.boundsTop = 0;
    header.boundsRight = xExt;
    header.boundsBottom = yExt;
    return MetafileBlip(*FindKind("wmf"), metafile, header);
}

}  // namespace pvword::fltexp
