#include "common/metafile.h"

#include <initializer_list>

#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"

namespace pvword {
namespace {

// [MS-WMF] 2.1.1.1 RecordType.
enum class WmfFunction : u16 {
    kEof = 0x0000,
    kSetBkColor = 0x0201,
    kSetWindowOrg = 0x020B,
    kSetWindowExt = 0x020C,
    kSetStretchBltMode = 0x0107,
    kRectangle = 0x041B,
    kExtTextOut = 0x0A32,
    kStretchDib = 0x0F43,
};

// [MS-WMF] 2.3.2.2 META_HEADER of a memory metafile without objects.
struct WmfHeader {
    le16 type = 1;
    le16 headerWords = 9;
    le16 version = 0x0300;
    le32 sizeWords;
    le16 objectCount = 0;
    le32 largestRecordWords;
    le16 parameterCount = 0;
};
static_assert(sizeof(WmfHeader) == 18);

constexpr u16 kExtTextOutOpaque = 0x0002;  // ETO_OPAQUE: the rectangle is filled with the background colour

// [MS-WMF] 2.2.2.3 BitmapInfoHeader, the part that sizes the bitmap.
struct BitmapInfoHeader {
    le32 size;
    lei32 width;
    lei32 height;  // negative for a top-down bitmap
    le16 planes;
    le16 bitCount;
    le32 compression;
    le32 sizeImage;
    lei32 xPelsPerMeter;
    lei32 yPelsPerMeter;
    le32 colorsUsed;
    le32 colorsImportant;
};
static_assert(sizeof(BitmapInfoHeader) == 40);

constexpr u32 kBiRgb = 0, kBiBitfields = 3;
constexpr u16 kColorOnColor = 3;           // StretchMode: deleted lines are dropped
constexpr u32 kSrcCopy = 0x00CC0020;       // TernaryRasterOperation
constexpr u16 kDibRgbColors = 0;           // ColorUsage: the colour table holds RGB values
constexpr u16 kMaxWmfCoordinate = 0x7FFF;  // the extents are signed 16-bit values

// Records are counted in 16-bit words: a u32 size and the function, then the parameters.
void WriteRecord(ByteWriter& writer, WmfFunction function, std::initializer_list<u16> parameters) {
    writer.U32(static_cast<u32>(3 + parameters.size())).U16(static_cast<u16>(function));
    for (const u16 parameter : parameters) writer.U16(parameter);
}

Bytes Metafile(u32 largestRecordWords, auto&& records) {
    Bytes bytes;
    ByteWriter writer(bytes);
    writer.Write(WmfHeader{});
    WriteRecord(writer, WmfFunction::kSetWindowOrg, {0, 0});
    records(writer);
    WriteRecord(writer, WmfFunction::kEof, {});
    writer.Patch(0,
                 WmfHeader{.sizeWords = static_cast<u32>(bytes.size() / 2), .largestRecordWords = largestRecordWords});
    return bytes;
}

// The colour table's size in bytes: 2^bits entries for 1 to 8 bits per pixel unless fewer are used, three masks for
// bit fields, and otherwise the colours that the header says are used.
u64 ColorTableBytes(const BitmapInfoHeader& header) {
    if (header.bitCount >= 1 && header.bitCount <= 8) {
        const u32 full = 1u << header.bitCount;
        const u32 used = header.colorsUsed;
        return 4 * u64{used != 0 && used < full ? used : full};
    }
    if (header.compression == kBiBitfields) return 12;
    return 4 * u64{header.colorsUsed};
}

// The bytes of the pixels: rows padded to four bytes for an uncompressed bitmap, else what the header says.
u64 PixelBytes(const BitmapInfoHeader& header, u32 height) {
    if (header.compression != kBiRgb && header.compression != kBiBitfields) return header.sizeImage;
    const u64 rowBytes = (u64{static_cast<u32>(header.width)} * header.bitCount + 31) / 32 * 4;
    return rowBytes * height;
}

u16 Half(u32 value) { return static_cast<u16>(value); }

}  // namespace

Bytes MakeRectangleWmf(u16 width, u16 height) {
    return Metafile(7, [&](ByteWriter& writer) {
        WriteRecord(writer, WmfFunction::kSetWindowExt, {height, width});
        WriteRecord(writer, WmfFunction::kRectangle, {height, width, 0, 0});
    });
}

Bytes DibToWmf(ByteSpan dib) {
    ByteReader reader(dib);
    if (!reader.Has(sizeof(BitmapInfoHeader))) return {};
    const BitmapInfoHeader header = reader.Peek<BitmapInfoHeader>();
    const i64 height = header.height < 0 ? -i64{header.height} : i64{header.height};
    if (header.size < sizeof(BitmapInfoHeader) || header.width < 1 || height == 0) return {};
    if (header.width > kMaxWmfCoordinate || height > kMaxWmfCoordinate) return {};
    const u64 length = header.size + ColorTableBytes(header) + PixelBytes(header, static_cast<u32>(height));
    if (!reader.Has(length)) return {};
    const ByteSpan bitmap = reader.Take(length);
    const u16 width = static_cast<u16>(header.width), rows = static_cast<u16>(height);
    const u32 stretchWords = 14 + static_cast<u32>((bitmap.size() + 1) / 2);  // records are whole words
    return Metafile(stretchWords, [&](ByteWriter& writer) {
        WriteRecord(writer, WmfFunction::kSetWindowExt, {rows, width});
        WriteRecord(writer, WmfFunction::kSetStretchBltMode, {kColorOnColor});
        // [MS-WMF] 2.3.1.3.3 META_STRETCHDIB: the raster operation, the colour usage, the source and destination
        // rectangles (heights first, then widths, then the corners), then the bitmap.
        writer.U32(stretchWords).U16(static_cast<u16>(WmfFunction::kStretchDib));
        writer.U16(Half(kSrcCopy)).U16(Half(kSrcCopy >> 16)).U16(kDibRgbColors);
        writer.U16(rows).U16(width).U16(0).U16(0).U16(rows).U16(width).U16(0).U16(0).Append(bitmap).PadTo(2);
    });
}

Bytes MakeFilledWmf(u16 width, u16 height, Colorref color) {
    return Metafile(11, [&](ByteWriter& writer) {
        WriteRecord(writer, WmfFunction::kSetWindowExt, {height, width});
        WriteRecord(writer, WmfFunction::kSetBkColor, {static_cast<u16>(color), static_cast<u16>(color >> 16)});
        WriteRecord(writer, WmfFunction::kExtTextOut, {0, 0, 0, kExtTextOutOpaque, 0, 0, width, height});
    });
}

}  // namespace pvword
