#include "reader/content/png_picture.h"

#include "common/inflate.h"
#include "common/limits.h"
#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "reader/content/png_format.h"

namespace pvword {
namespace {

constexpr std::array<u8, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// A chunk's length, type and CRC, which is not checked.
constexpr size_t kChunkOverhead = 12;
constexpr size_t kIhdrLength = 13;

constexpr u32 ChunkType(const char (&name)[5]) {
    return u32{u8(name[0])} << 24 | u32{u8(name[1])} << 16 | u32{u8(name[2])} << 8 | u8(name[3]);
}
constexpr u32 kIhdr = ChunkType("IHDR");
constexpr u32 kPlte = ChunkType("PLTE");
constexpr u32 kIdat = ChunkType("IDAT");
constexpr u32 kIend = ChunkType("IEND");
constexpr u32 kPhys = ChunkType("pHYs");

// [RFC 2083] 3.3: bit 5 of the first letter (lower case) marks a chunk that a decoder may skip.
constexpr bool IsAncillary(u32 type) { return (type >> 24 & 0x20) != 0; }

// [RFC 1950] 2.2: deflate (method 8) without a preset dictionary.
bool IsUsableZlibHeader(u8 method, u8 flags) { return (method & 0x0F) == 8 && (flags & 0x20) == 0; }

constexpr u8 kPhysUnitMetre = 1;

// What the chunks before IEND say.
struct PngChunks {
    PngHeader header;
    Vector<PaletteEntry> palette;  // 1 << dibBitCount entries for images of 8 bits or less
    bool hasPalette = false;
    bool seenImageData = false;
    Bytes imageData;  // the IDAT bodies, one after the other
    u32 pixelsPerMetreX = 0;
    u32 pixelsPerMetreY = 0;
};

bool TakePalette(PngChunks& chunks, ByteSpan body) {
    if (chunks.hasPalette || chunks.seenImageData || chunks.header.colorType == PngColorType::kTruecolour) return true;
    if (body.size() % 3 != 0) return false;
    const size_t count = std::min<size_t>(body.size() / 3, chunks.palette.size());
    if (count == 0) return false;
    for (size_t i = 0; i < count; ++i) chunks.palette[i] = {body[3 * i], body[3 * i + 1], body[3 * i + 2], 0};
    chunks.hasPalette = true;
    return true;
}

bool TakeImageData(PngChunks& chunks, ByteSpan body) {
    const bool hadHeader = chunks.imageData.size() >= 2;
    chunks.imageData.insert(chunks.imageData.end(), body.begin(), body.end());
    chunks.seenImageData = true;
    return hadHeader || chunks.imageData.size() < 2 || IsUsableZlibHeader(chunks.imageData[0], chunks.imageData[1]);
}

void TakeResolution(PngChunks& chunks, ByteSpan body) {
    if (chunks.seenImageData || body.size() < 9) return;
    ByteReader reader(body);
    const u32 x = reader.U32BigEndian(), y = reader.U32BigEndian();
    if (reader.U8() != kPhysUnitMetre) return;
    chunks.pixelsPerMetreX = x;
    chunks.pixelsPerMetreY = y;
}

// A greyscale image without palette gets the ramp of its depth.
void FillGreyRamp(PngChunks& chunks) {
    const u32 levels = 1u << chunks.header.depth;
    for (u32 k = 0; k < levels; ++k) {
        const auto grey = static_cast<u8>(k * 255 / (levels - 1));
        chunks.palette[k] = {grey, grey, grey, 0};
    }
}

// A chunk after the header; false when it cannot be taken, or when it is critical and not known.
bool TakeChunk(u32 type, ByteSpan body, PngChunks& chunks) {
    switch (type) {
        case kPlte: return TakePalette(chunks, body);
        case kIdat: return TakeImageData(chunks, body);
        case kPhys: TakeResolution(chunks, body); return true;
        default: return IsAncillary(type);
    }
}

enum class Walk { kFailed, kHeaderOnly, kComplete };

Walk WalkChunks(ByteReader& reader, bool decode, PngChunks& chunks, bool& headerFirst) {
    bool seenHeader = false;
    for (;;) {
        const u32 length = reader.U32BigEndian();
        const u32 type = reader.U32BigEndian();
        if (u64{length} + 4 > reader.Remaining()) return Walk::kFailed;
        const ByteSpan body = reader.Take(length);
        reader.Skip(4);
        if (type == kIhdr) {
            if (seenHeader || length < kIhdrLength) return Walk::kFailed;
            seenHeader = headerFirst = true;
            if (!decode) return Walk::kHeaderOnly;
            const auto header = ReadPngHeader(body.first(kIhdrLength));
            if (!header) return Walk::kFailed;
            chunks.header = *header;
            if (header->dibBitCount <= 8) chunks.palette.resize(size_t{1} << header->dibBitCount);
        } else if (type == kIend) {
            return chunks.imageData.size() >= 3 ? Walk::kComplete : Walk::kFailed;
        } else if (!seenHeader || !TakeChunk(type, body, chunks)) {
            return Walk::kFailed;
        }
        if (!reader.Has(kChunkOverhead)) return Walk::kFailed;
    }
}

BitmapInfoHeader DibHeader(const PngChunks& chunks) {
    return {.width = static_cast<i32>(chunks.header.width),
            .height = static_cast<i32>(chunks.header.height),
            .bitCount = chunks.header.dibBitCount,
            .xPelsPerMeter = static_cast<i32>(chunks.pixelsPerMetreX),
            .yPelsPerMeter = static_cast<i32>(chunks.pixelsPerMetreY)};
}

std::optional<Bytes> Inflate(const PngChunks& chunks, u64 expectedSize, CFThreadRecord* threadRecord) {
    // The two bytes of the zlib header are stepped over; the Adler-32 check value is never read.
    SpanInflateSource source(ByteSpan(chunks.imageData).subspan(2));
    CFInflate inflate(source, chunks.imageData.size() - 2, static_cast<u32>(expectedSize), threadRecord);
    // Image data that ends inside a block is a damaged picture, like any other bad data: the object goes without
    // it, and the document is read on.
    try {
        if (!inflate.Inflate() || inflate.Output().size() > expectedSize) return std::nullopt;
    } catch (const CFError& error) {
        if (error.code != ErrorCode::kRead) throw;
        return std::nullopt;
    }
    Bytes filtered = inflate.TakeOutput();
    // Rows that the data does not reach stay zero, as in a buffer sized from the header.
    filtered.resize(expectedSize);
    return filtered;
}

std::optional<PngImage> Decode(const PngChunks& chunks, CFThreadRecord* threadRecord) {
    const PngHeader& header = chunks.header;
    const u64 expectedSize = (header.RowLength() + 1) * header.height;
    const auto stride = DibStride(header.width, header.dibBitCount);
    // The image cannot be larger than its compressed data can hold, nor larger than a DIB's sizes reach.
    if (expectedSize > chunks.imageData.size() * kMaxDeflateExpansion || expectedSize > UINT32_MAX) return {};
    if (!stride || u64{*stride} * header.height > INT32_MAX || header.width > INT32_MAX) return {};
    const auto filtered = Inflate(chunks, expectedSize, threadRecord);
    if (!filtered) return {};
    PngImage image{.palette = chunks.palette,
                   .pixelsPerMetreX = chunks.pixelsPerMetreX,
                   .pixelsPerMetreY = chunks.pixelsPerMetreY};
    ByteWriter writer(image.dib);
    writer.Write(DibHeader(chunks));
    for (const PaletteEntry& entry : chunks.palette) writer.Write(RgbQuad{entry.blue, entry.green, entry.red, 0});
    const size_t infoSize = image.dib.size();
    writer.Zeros(size_t{*stride} * header.height);
    if (!UnfilterRows(header, *filtered, MutableByteSpan(image.dib).subspan(infoSize), *stride)) return {};
    return image;
}

}  // namespace

PngReading ReadPng(ByteSpan data, bool decode, CFThreadRecord* threadRecord) {
    PngReading reading;
    ByteReader reader(data);
    if (data.size() < 9 || !SameBytes(reader.Take(kSignature.size()), kSignature)) return reading;
    if (!reader.Has(kChunkOverhead)) return reading;
    PngChunks chunks;
    if (WalkChunks(reader, decode, chunks, reading.headerFirst) != Walk::kComplete) return reading;
    if (chunks.header.colorType == PngColorType::kPalette && !chunks.hasPalette) return reading;
    if (chunks.header.colorType == PngColorType::kGreyscale && !chunks.hasPalette) FillGreyRamp(chunks);
    reading.image = Decode(chunks, threadRecord);
    return reading;
}

}  // namespace pvword
