#include "platform/graphics/dib.h"
#include "platform/graphics/emf_records.h"
#include "platform/graphics/emf_translator.h"

// Bitmaps blended with what lies under them. A WMF can only copy a bitmap, so the blend is made beforehand against
// white, the page that such pictures are mostly drawn on.
namespace pvword {
namespace {

constexpr u8 kSourceAlpha = 1;
constexpr u32 kPixelBytes = 4;

// Over white, a premultiplied colour c of alpha a becomes c + (255 - a), and the constant alpha k then takes
// (255 - value) * k / 255 off white.
u8 OverWhite(u8 colour, u8 alpha, u8 constantAlpha, bool perPixel) {
    const u32 premultiplied = perPixel ? std::min<u32>(255, u32{colour} + 255 - alpha) : colour;
    return static_cast<u8>(255 - (255 - premultiplied) * constantAlpha / 255);
}

// The bitmap's rows blended in place; only 32-bit bitmaps carry an alpha of their own, and only uncompressed
// bitmaps can be changed pixel by pixel.
void BlendOverWhite(MutableByteSpan dib, const EmfBlendFunction& blend) {
    const auto view = ParseDib(dib);
    const bool perPixel = (blend.alphaFormat & kSourceAlpha) != 0 && view && view->header.bitCount == 32;
    if (!view || view->header.compression != static_cast<u32>(DibCompression::kRgb)) return;
    if (!perPixel && (blend.constantAlpha == 255 || view->header.bitCount < 24)) return;
    const size_t start = view->bits.data() - dib.data(), pixelBytes = view->header.bitCount / 8;
    for (u32 row = 0; row < view->height; ++row) {
        const MutableByteSpan bits = dib.subspan(start + size_t{row} * view->stride, size_t{view->width} * pixelBytes);
        for (size_t at = 0; at + pixelBytes <= bits.size(); at += pixelBytes) {
            const u8 alpha = perPixel ? bits[at + 3] : 255;
            for (size_t channel = 0; channel < 3; ++channel) {
                bits[at + channel] = OverWhite(bits[at + channel], alpha, blend.constantAlpha, perPixel);
            }
            if (pixelBytes == kPixelBytes) bits[at + 3] = 0;
        }
    }
}

}  // namespace

// [MS-EMF] 2.3.1.1 EMR_ALPHABLEND, laid out as EMR_STRETCHBLT.
void EmfTranslator::AlphaBlend(ByteReader body, ByteSpan record) {
    const auto blit = body.Read<EmfBitBlt>();
    const i32 cxSrc = body.I32(), cySrc = body.I32();
    auto dib = RecordDib(record, blit.bitmap);
    if (!dib) return;
    BlendOverWhite(*dib, std::bit_cast<EmfBlendFunction>(blit.rop.get()));
    const Point2 a = m_mapping.Map(PointL{blit.xDest, blit.yDest});
    const Point2 b = m_mapping.Map(Point2{double(blit.xDest) + blit.cxDest, double(blit.yDest) + blit.cyDest});
    StretchDib(*dib, kRopSourceCopy, u16(blit.usage), {blit.xSrc, blit.ySrc, cxSrc, cySrc}, a, b);
}

}  // namespace pvword
