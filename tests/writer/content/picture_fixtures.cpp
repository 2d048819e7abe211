/*
 * Builds the inputs of the picture and object tests in memory and takes apart the OfficeArt
 * records that come out. Payload builders produce the host's framed bytes, item builders wrap
 * these with a type, size and length, and DocumentWithObject places an item in a minimal document
 * ready for export. OleItem expects a finished storage, normally from ObjectStorage. All the data
 * is deterministic, so tests can rebuild the same bytes for comparison.
 */
#include "writer/content/picture_fixtures.h"

#include <zlib.h>

#include "hostblock/host_text_block.h"
#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/graphics/wmf_records.h"
#include "platform/ole/presentation_cache.h"
#include "platform/storage/compound_file_writer.h"
#include "support/host_blocks.h"

namespace pvword::fltexp::test {
namespace {

const ClassId kEquationClass = ClassId::Of(0x0002CE02, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46});

}  // namespace

Bytes PicturePayload(std::string_view kind, ByteSpan data, u16 scale) {
    HostPictureHeader header{};
    header.marker = HostPictureHeader::kMarker;
    // The length covers the whole payload: header, the two zero bytes and the data.
    header.payloadLength = static_cast<u32>(sizeof(header) + 2 + data.size());
    header.scaleX = header.scaleY = scale;
    std::ranges::copy(kind.substr(0, 3), header.kind.begin());
    Bytes bytes;
    ByteWriter(bytes).Write(header).Zeros(2).Append(data);
    return bytes;
}

// The bounds start at 0,0, so right and bottom are also the extents. At 1440 units per inch, a
// right of 2880 means two inches.
Bytes PlaceableWmf(ByteSpan bits, i16 right, i16 bottom, u16 unitsPerInch) {
    WmfPlaceableHeader header{};
    header.left = header.top = 0;
    header.right = right;
    header.bottom = bottom;
    header.unitsPerInch = unitsPerInch;
    header.checksum = 0;
    Bytes bytes;
    ByteWriter(bytes).Write(header).Append(bits);
    return bytes;
}

HostItem PictureItem(Bytes payload, u16 width, u16 height) {
    HostItem item{};
    item.head.type = HostItemType::kPicture;
    item.head.scaleX = item.head.scaleY = 100;
    item.head.width = width;
    item.head.height = height;
    // The length must be taken before the payload is moved from.
    item.head.payloadLength = static_cast<u32>(payload.size());
    item.payload = std::move(payload);
    return item;
}

HostDocument DocumentWithObject(HostItem item) {
    HostDocument document;
    // The literal is split because a hex escape takes every hex digit that follows: joined, \x01B
    // would be one character.
    document.parts.push_back(
        pvword::test::PlainBlock(u"A\x01"
                                 u"B"));
    document.parts[0].objects.push_back(std::move(item));
    return document;
}

namespace {

void BigEndian(ByteWriter& out, u32 value) {
    const u8 bytes[4] = {u8(value >> 24), u8(value >> 16), u8(value >> 8), u8(value)};
    out.Append(bytes);
}

void PngChunk(ByteWriter& out, std::string_view type, ByteSpan data) {
    // The CRC covers type and data but not the length, so these two are joined first. The length
    // field counts the data alone.
    Bytes typed(type.begin(), type.end());
    typed.insert(typed.end(), data.begin(), data.end());
    BigEndian(out, static_cast<u32>(data.size()));
    out.Append(typed);
    BigEndian(out, static_cast<u32>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

}  // namespace

Bytes RedPng(u32 width) {
    Bytes header;
    ByteWriter head(header);
    BigEndian(head, width);
    BigEndian(head, 1);
    // Eight bits per channel, truecolour without alpha, default compression and filter methods, no
    // interlace.
    head.Append(std::array<u8, 5>{8, 2, 0, 0, 0});
    // A row is one filter byte, left at 0 for no filter, and three bytes per pixel: 121 bytes for
    // 40 pixels.
    Bytes row(1 + 3 * width, 0);
    for (u32 pixel = 0; pixel < width; ++pixel) row[1 + 3 * pixel] = 0xFF;
    // compressBound gives the worst case; compress2 then sets size to what it used, and the buffer
    // is cut to that.
    Bytes packed(compressBound(static_cast<uLong>(row.size())));
    uLongf size = static_cast<uLongf>(packed.size());
    compress2(packed.data(), &size, row.data(), static_cast<uLong>(row.size()), 9);
    packed.resize(size);
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    ByteWriter out(png);
    PngChunk(out, "IHDR", header);
    PngChunk(out, "IDAT", packed);
    PngChunk(out, "IEND", {});
    return png;
}

Bytes NoiseBytes(size_t count) {
    Bytes bytes(count);
    u32 state = 0x12345678;
    for (u8& byte : bytes) {
        state = state * 1103515245 + 12345;
        // The low bits of a generator modulo a power of two repeat after short periods, so the
        // byte is taken from bits 23 to 30. The fixed seed makes a shorter result a prefix of a
        // longer one.
        byte = static_cast<u8>(state >> 23);
    }
    return bytes;
}

Vector<FoundRecord> WalkRecords(ByteSpan bytes) {
    Vector<FoundRecord> found;
    ByteReader reader(bytes);
    while (reader.Has(sizeof(ArtRecordHeader))) {
        const auto header = reader.Read<ArtRecordHeader>();
        const bool container = ArtRecordHeader::kVersion.Of(header.versionAndInstance) == office_art::kContainerVersion;
        // An FBSE's BLIP record follows its 36 bytes inside it.
        const u32 own = header.type == office_art::kFbse ? u32{sizeof(ArtFbse)} : u32{header.length};
        // A container is entered by reading on after its header, so its children follow it in the
        // flat list and its own length is not checked. Its body therefore runs to the end of the
        // input, not to the end of the container. Bodies are views, so the input must outlive the
        // result.
        if (!container && !reader.Has(own)) break;
        found.push_back({header, container ? reader.Rest() : reader.Take(own)});
    }
    return found;
}

Bytes ObjectStorage(ByteSpan contents, ByteSpan metafile) {
    CompoundFileWriter file;
    WriterStorage root = file.Root();
    root.SetClassId(kEquationClass);
    root.CreateStream(u"Contents")->Write(contents);
    // Without a metafile no presentation is saved, which leaves the exporter nothing of the
    // object's own to show. The size given here equals the 1440 x 720 twips of OleItem.
    if (!metafile.empty()) {
        PresentationCache cache;
        cache.Set({.width = 2540, .height = 1270, .data = Bytes(metafile.begin(), metafile.end())});
        cache.Save(root);
    }
    return file.Serialise();
}

HostItem OleItem(ByteSpan storage) {
    HostOleHeader header{};
    // Four less than the whole payload, which is header, storage and trailer.
    header.following = static_cast<u32>(sizeof(header) + storage.size() + sizeof(HostOleTrailer) - 4);
    header.marker = 0xFFFF;
    header.classNameLength = static_cast<u16>(HostOleHeader::kClassName.size());
    std::ranges::copy(HostOleHeader::kClassName, header.className.begin());
    header.storageSize = static_cast<u32>(storage.size());
    HostItem item = PictureItem({}, 1440, 720);
    item.head.type = HostItemType::kOleObject;
    item.head.flags = HostObjectItem::kOleFlag;
    ByteWriter(item.payload).Write(header).Append(storage).Write(HostOleTrailer{});
    // PictureItem was given an empty payload and recorded a length of 0, so the length is set
    // again once the payload is complete.
    item.head.payloadLength = static_cast<u32>(item.payload.size());
    return item;
}

Bytes LinkPayload(std::string_view ansi, WStringView file) {
    HostPictureHeader header{};
    header.marker = HostPictureHeader::kMarker;
    header.nameLength = static_cast<u32>(ansi.size());
    Bytes bytes;
    ByteWriter out(bytes);
    out.Write(header).Append({reinterpret_cast<const u8*>(ansi.data()), ansi.size()}).Zeros(2);
    // The byte count includes the UTF-16 terminator: "p.png" gives (5 + 1) * 2 = 12.
    out.Write(HostPictureLink{1, static_cast<u32>((file.size() + 1) * 2), {}}).TerminatedUtf16(file).Zeros(12);
    return bytes;
}

}  // namespace pvword::fltexp::test
