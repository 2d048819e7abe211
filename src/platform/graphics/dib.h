#pragma once

#include <optional>

#include "platform/base/record.h"

// Device-independent bitmaps as they are packed in memory, in files after the BITMAPFILEHEADER, and inside
// metafile records ([MS-WMF] 2.2.2.9 DeviceIndependentBitmap): an info header, a colour table, the pixel rows.
namespace pvword {

// [MS-WMF] 2.2.2.3 BitmapInfoHeader.
struct BitmapInfoHeader {
    le32 size = 40;  // of this header; a longer one (V4, V5) keeps these fields first
    lei32 width;
    lei32 height;  // positive: rows bottom-up; negative: top-down
    le16 planes = 1;
    le16 bitCount;
    le32 compression;  // a DibCompression
    le32 imageSize;    // bytes of the bits; may be 0 for uncompressed bitmaps
    lei32 xPelsPerMeter;
    lei32 yPelsPerMeter;
    le32 colorsUsed;  // entries of the colour table; 0: all that the bit count allows
    le32 colorsImportant;
};
static_assert(sizeof(BitmapInfoHeader) == 40);

enum class DibCompression : u32 { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3 };

// [MS-WMF] 2.2.2.20 RGBQuad: one entry of a DIB's colour table.
struct RgbQuad {
    u8 blue;
    u8 green;
    u8 red;
    u8 reserved;
};
static_assert(sizeof(RgbQuad) == 4);

// [MS-WMF] 2.2.2.11 PaletteEntry: one colour of a logical palette.
struct PaletteEntry {
    u8 red;
    u8 green;
    u8 blue;
    u8 flags;
};
static_assert(sizeof(PaletteEntry) == 4);

// A packed DIB whose sizes were computed without overflow and checked against the bytes that are there.
struct DibView {
    BitmapInfoHeader header;
    u32 width = 0;
    u32 height = 0;   // rows, whichever way they run
    u32 stride = 0;   // bytes of one row, a multiple of 4; 0 for compressed bits
    ByteSpan masks;   // the three colour masks of a BI_BITFIELDS bitmap with a 40-byte header, else empty
    ByteSpan colors;  // the colour table, 4 bytes per entry
    ByteSpan bits;    // exactly the bytes of the rows
    ByteSpan info;    // header, masks and colour table: what comes before the bits
    ByteSpan whole;   // info and bits
};

// Width at least 1, a height other than 0, one plane, a bit count of 1, 4, 8, 16, 24 or 32 with a compression that
// suits it. The colour table has colorsUsed entries, or 2^bits for 8 bits or less when that is 0. The bits follow
// the colour table. None when the bytes do not hold all of it.
std::optional<DibView> ParseDib(ByteSpan packed);

// The row length of an uncompressed DIB; none when it overflows 32 bits.
std::optional<u32> DibStride(u32 width, u32 bitCount);

}  // namespace pvword
