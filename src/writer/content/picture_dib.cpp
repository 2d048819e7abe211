/*
 * Rewrites a 32-bit DIB as a 24-bit one, pixel by pixel. Dib32To24 turns down other formats first,
 * then writes a new header and reads each source pixel as a 32-bit number, from which Channel
 * picks blue, green and red by mask. Bits outside the three masks are dropped.
 */
#include "writer/content/picture_dib.h"

#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"

namespace pvword::fltexp {
namespace {

// The defaults are the layout of an uncompressed 32-bit DIB.
struct ChannelMasks {
    u32 red = 0xFF0000;
    u32 green = 0xFF00;
    u32 blue = 0xFF;
};

ChannelMasks MasksOf(const DibView& dib) {
    ChannelMasks masks;
    if (dib.header.compression != static_cast<u32>(DibCompression::kBitFields) || dib.masks.size() < 12) return masks;
    ByteReader reader(dib.masks);
    masks.red = reader.Read<le32>();
    masks.green = reader.Read<le32>();
    masks.blue = reader.Read<le32>();
    return masks;
}

// A channel scaled to 0..255; a mask of none gives 0.
u8 Channel(u32 pixel, u32 mask) {
    if (mask == 0) return 0;
    // Dividing by the mask needs no shift: with mask 0xF800, a pixel of 0x8000 gives 131. The
    // product needs 64 bits for masks in the high byte.
    return static_cast<u8>(u64{255} * (pixel & mask) / mask);
}

}  // namespace

std::optional<Bytes> Dib32To24(const DibView& dib) {
    const bool bitFields = dib.header.compression == static_cast<u32>(DibCompression::kBitFields);
    if (dib.header.bitCount != 32 || (dib.header.compression != 0 && !bitFields)) return std::nullopt;
    const std::optional<u32> stride = DibStride(dib.width, 24);
    // Keeps imageSize within a signed 32-bit value.
    if (!stride || u64{*stride} * dib.height > 0x7FFFFFFF) return std::nullopt;
    BitmapInfoHeader header{};
    header.width = dib.header.width;
    // Copied with its sign, since the rows keep their stored order.
    header.height = dib.header.height;
    header.bitCount = 24;
    header.imageSize = *stride * dib.height;
    header.xPelsPerMeter = dib.header.xPelsPerMeter;
    header.yPelsPerMeter = dib.header.yPelsPerMeter;
    Bytes out;
    ByteWriter writer(out);
    writer.Write(header);
    const ChannelMasks masks = MasksOf(dib);
    ByteReader bits(dib.bits);
    for (u32 row = 0; row < dib.height; ++row) {
        ByteReader pixels(bits.Take(dib.stride));
        for (u32 column = 0; column < dib.width; ++column) {
            const u32 pixel = pixels.Read<le32>();
            const u8 bgr[3] = {Channel(pixel, masks.blue), Channel(pixel, masks.green), Channel(pixel, masks.red)};
            writer.Append(bgr);
        }
        // Three pixels take 9 bytes of a 12-byte row, so 3 zeros follow.
        writer.Zeros(*stride - dib.width * 3);
    }
    return out;
}

}  // namespace pvword::fltexp
