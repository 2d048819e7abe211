/*
 * Turns a packed bitmap into views of its parts, with nothing copied but the header. ParseDib
 * walks one reader forward over header, masks, colour table and bits, and checks each size against
 * the bytes left before taking it. The spans point into the caller's bytes, which must outlive the
 * DibView.
 */
#include "platform/graphics/dib.h"

#include "platform/base/byte_reader.h"

namespace pvword {
namespace {

bool CompressionSuits(DibCompression compression, u16 bitCount) {
    switch (compression) {
        case DibCompression::kRgb: return true;
        case DibCompression::kRle8: return bitCount == 8;
        case DibCompression::kRle4: return bitCount == 4;
        case DibCompression::kBitFields: return bitCount == 16 || bitCount == 32;
    }
    // Any compression value not listed ends here, so ParseDib refuses it.
    return false;
}

bool IsBitCount(u16 bitCount) {
    return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 || bitCount == 32;
}

// [MS-WMF] 2.2.2.3: a colour table of colorsUsed entries, or of all the bit count allows when that is 0; bitmaps
// of more than 8 bits have one only when colorsUsed asks for it.
u64 ColorCount(const BitmapInfoHeader& header) {
    if (header.colorsUsed != 0) return header.colorsUsed;
    return header.bitCount <= 8 ? u64{1} << header.bitCount : 0;
}

}  // namespace

std::optional<u32> DibStride(u32 width, u32 bitCount) {
    // Rows are rounded up to whole 32-bit units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32
    // = 4 units, 16 bytes.
    const u64 stride = (u64{width} * bitCount + 31) / 32 * 4;
    if (stride > 0xFFFFFFFF) return std::nullopt;
    return static_cast<u32>(stride);
}

std::optional<DibView> ParseDib(ByteSpan packed) {
    ByteReader reader(packed);
    if (!reader.Has(sizeof(BitmapInfoHeader))) return std::nullopt;
    DibView dib;
    dib.header = reader.Peek<BitmapInfoHeader>();
    const BitmapInfoHeader& header = dib.header;
    const auto compression = static_cast<DibCompression>(header.compression.get());
    if (header.size < sizeof(BitmapInfoHeader) || !reader.Has(header.size)) return std::nullopt;
    // INT32_MIN is refused because its negation below would overflow; a height other than 0 also
    // keeps the division by dib.height valid.
    if (header.width < 1 || header.height == 0 || header.height == INT32_MIN || header.planes != 1) return std::nullopt;
    if (!IsBitCount(header.bitCount) || !CompressionSuits(compression, header.bitCount)) return std::nullopt;
    reader.Skip(header.size);
    dib.width = static_cast<u32>(header.width);
    const i32 height = header.height;
    dib.height = static_cast<u32>(height < 0 ? -height : height);
    // With a longer header the masks stay empty, as only its own size is skipped.
    if (compression == DibCompression::kBitFields && header.size == sizeof(BitmapInfoHeader)) {
        if (!reader.Has(12)) return std::nullopt;
        dib.masks = reader.Take(12);
    }
    const u64 colors = ColorCount(header);
    if (colors > 256 && header.bitCount <= 8) return std::nullopt;
    if (colors > reader.Remaining() / 4) return std::nullopt;
    dib.colors = reader.Take(colors * 4);
    // Run-length rows have no fixed stride, so their size can only come from the header, and 0 is
    // refused below.
    u64 bitsSize = header.imageSize;
    if (compression == DibCompression::kRgb || compression == DibCompression::kBitFields) {
        const auto stride = DibStride(dib.width, header.bitCount);
        // Dividing the remaining bytes avoids a product that might overflow.
        if (!stride || *stride > reader.Remaining() / dib.height) return std::nullopt;
        dib.stride = *stride;
        bitsSize = u64{*stride} * dib.height;
    }
    if (bitsSize == 0 || !reader.Has(bitsSize)) return std::nullopt;
    // Must be taken before the bits, while the reader still stands at their start.
    dib.info = packed.first(reader.Position());
    dib.bits = reader.Take(bitsSize);
    dib.whole = packed.first(reader.Position());
    return dib;
}

}  // namespace pvword
