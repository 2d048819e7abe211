/*
 * Turns the header and rows of a PNG into the layout of a DIB. ReadPngHeader decides which images
 * are accepted and sets the DIB depth and filter distance that the row code relies on.
 * UnfilterRows then goes through the rows top to bottom, since a filter may refer to the row
 * above. It undoes each filter in PNG layout first, and only then does StoreRow convert the
 * result, so the next row is predicted from unconverted bytes.
 */
#include "reader/content/png_format.h"

#include <cstdlib>

#include "platform/base/byte_reader.h"

namespace pvword {
namespace {

// [RFC 2083] 4.1.1 IHDR.
struct IhdrBody {
    le32 width;  // big-endian, as every number of PNG
    le32 height;
    u8 depth;
    u8 colorType;
    u8 compression;
    u8 filter;
    u8 interlace;
};
static_assert(sizeof(IhdrBody) == 13);

// [RFC 2083] 6: the filter types of method 0.
enum class RowFilter : u8 { kNone = 0, kSub = 1, kUp = 2, kAverage = 3, kPaeth = 4 };

// Picks the neighbour (left, above, upper left) nearest to a + b - c. Ties must go to a, then b,
// as the encoder did. With a=10, b=20, c=12 the estimate is 18, the distances are 8, 2 and 6, and
// b is returned.
u8 Paeth(u8 a, u8 b, u8 c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// Undoes one row's filter in place; `above` is the previous row after its own filter was undone, or empty.
bool Unfilter(u8 filter, MutableByteSpan row, ByteSpan above, size_t bpp) {
    if (filter > static_cast<u8>(RowFilter::kPaeth)) return false;
    const auto kind = static_cast<RowFilter>(filter);
    for (size_t i = 0; i < row.size() && kind != RowFilter::kNone; ++i) {
        // Neighbours outside the image count as zero. Left ones are already restored, because the
        // row is rewritten from left to right.
        const u8 a = i >= bpp ? row[i - bpp] : 0;
        const u8 b = above.empty() ? 0 : above[i];
        const u8 c = i >= bpp && !above.empty() ? above[i - bpp] : 0;
        switch (kind) {
            case RowFilter::kSub: row[i] += a; break;
            case RowFilter::kUp: row[i] += b; break;
            // The sum is formed as int, so its carry survives the halving; the additions to row[i]
            // wrap modulo 256, as PNG filters require.
            case RowFilter::kAverage: row[i] += static_cast<u8>((a + b) / 2); break;
            case RowFilter::kPaeth: row[i] += Paeth(a, b, c); break;
            case RowFilter::kNone: break;
        }
    }
    return true;
}

// Pixels p0 p1 p2 p3 of a byte, most significant first, become the bytes p0 p1 and p2 p3 of 4-bit pixels.
void WidenRow(ByteSpan row, MutableByteSpan into, u32 width) {
    for (u32 pixel = 0; pixel < width; ++pixel) {
        const u8 value = (row[pixel / 4] >> (6 - 2 * (pixel % 4))) & 3;
        // Pixels are ORed in, so the target row must start zeroed. The byte 0x1B (pixels 0, 1, 2,
        // 3) becomes 0x01 0x23.
        into[pixel / 2] |= static_cast<u8>(pixel % 2 == 0 ? value << 4 : value);
    }
}

void StoreRow(const PngHeader& header, ByteSpan row, MutableByteSpan into) {
    if (header.widened) {
        WidenRow(row, into, header.width);
        return;
    }
    CopyBytes(into, row);
    if (header.colorType != PngColorType::kTruecolour) return;
    for (size_t i = 0; i + 2 < row.size(); i += 3) std::swap(into[i], into[i + 2]);
}

}  // namespace

u64 PngHeader::RowLength() const {
    if (colorType == PngColorType::kTruecolour) return u64{width} * 3;
    // Rounds up to whole bytes: 5 pixels of 2 bits take (10 + 7) / 8 = 2.
    return (u64{depth} * width + 7) / 8;
}

std::optional<PngHeader> ReadPngHeader(ByteSpan body) {
    const auto ihdr = ByteReader(body).Read<IhdrBody>();
    PngHeader header{.width = __builtin_bswap32(ihdr.width),
                     .height = __builtin_bswap32(ihdr.height),
                     .depth = ihdr.depth,
                     .colorType = static_cast<PngColorType>(ihdr.colorType)};
    if (header.width == 0 || header.height == 0) return std::nullopt;
    if (ihdr.compression != 0 || ihdr.filter != 0 || ihdr.interlace != 0) return std::nullopt;
    const bool indexed = header.colorType == PngColorType::kGreyscale || header.colorType == PngColorType::kPalette;
    if (indexed && (header.depth == 1 || header.depth == 4 || header.depth == 8)) {
        header.dibBitCount = header.depth;
    } else if (indexed && header.depth == 2) {
        header.dibBitCount = 4;
        header.widened = true;
    } else if (header.colorType == PngColorType::kTruecolour && header.depth == 8) {
        header.dibBitCount = 24;
        header.filterBytes = 3;
    } else {
        return std::nullopt;
    }
    return header;
}

bool UnfilterRows(const PngHeader& header, ByteSpan filtered, MutableByteSpan dibRows, u32 dibStride) {
    const size_t rowLength = header.RowLength();
    Bytes previous, current(rowLength);
    for (u32 y = 0; y < header.height; ++y) {
        const ByteSpan source = filtered.subspan(y * (rowLength + 1), rowLength + 1);
        CopyBytes(current, source.subspan(1));
        if (!Unfilter(source[0], current, previous, header.filterBytes)) return false;
        StoreRow(header, current, dibRows.subspan(size_t{header.height - 1 - y} * dibStride, dibStride));
        previous.swap(current);
        // After the first swap `current` holds the empty initial `previous`, so it needs its
        // length back.
        current.resize(rowLength);
    }
    return true;
}

}  // namespace pvword
