#pragma once

#include <optional>

#include "platform/base/containers.h"
#include "platform/graphics/dib.h"

// What the chunk walk learns of a PNG image ([RFC 2083]), and the decoding of its rows into a DIB.
namespace pvword {

enum class PngColorType : u8 { kGreyscale = 0, kTruecolour = 2, kPalette = 3 };

// The IHDR values of an image within the decoder's subset.
struct PngHeader {
    u32 width = 0;
    u32 height = 0;
    u8 depth = 0;
    PngColorType colorType = PngColorType::kGreyscale;
    u16 dibBitCount = 0;   // 1, 4, 8 or 24
    u8 filterBytes = 1;    // bytes per pixel as the filters count them
    bool widened = false;  // 2-bit samples become 4-bit pixels

    // Bytes of one row in the PNG, without its filter byte.
    u64 RowLength() const;
};

// The decoder's form of an IHDR body; none outside the subset.
std::optional<PngHeader> ReadPngHeader(ByteSpan body);

// The filtered rows, inflated, turned into the bottom-up rows of the DIB: filters undone, 2-bit pixels widened and
// truecolour pixels stored blue first. False for a filter type that PNG does not have.
bool UnfilterRows(const PngHeader& header, ByteSpan filtered, MutableByteSpan dibRows, u32 dibStride);

}  // namespace pvword
