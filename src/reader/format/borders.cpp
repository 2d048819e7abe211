/*
 * Turns packed border, shading and table-cell records into the wider ones that carry full colours,
 * and maps colours to and from a palette of seventeen. The oldest border word becomes a Brc80
 * word, which ConvertBrc80 can take further; ConvertTc80Array sends the four borders of each cell
 * through that same function.
 */
#include "reader/format/borders.h"

#include <algorithm>

#include "platform/base/arithmetic.h"
#include "platform/base/byte_reader.h"

namespace pvword {
namespace {

constexpr std::array<u32, 17> kIcoColors{
    kAutoColor, 0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0xFF00FF, 0x0000FF, 0x00FFFF, 0xFFFFFF,
    0x800000,   0x808000, 0x008000, 0x800080, 0x000080, 0x008080, 0x808080, 0xC0C0C0,
};

constexpr u8 kFlagBits = 0x7F;  // dptSpace, fShadow and fFrame, the same bits in Brc80 and Brc

u32 Channel(u32 rgb, unsigned shift) { return (rgb >> shift) & 0xFF; }

u32 Distance(u32 a, u32 b) {
    u32 sum = 0;
    for (unsigned shift : {0u, 8u, 16u}) {
        const i32 difference = static_cast<i32>(Channel(a, shift)) - static_cast<i32>(Channel(b, shift));
        sum += static_cast<u32>(difference * difference);
    }
    return sum;
}

}  // namespace

u32 IcoToRgb(u32 ico) { return ico < kIcoColors.size() ? kIcoColors[ico] : kIcoColors[0]; }

u8 RgbToIco(u32 rgb) {
    // Starts at 1, so the automatic index is never returned; kAutoColor itself has three zero
    // channels and ends at 1, black.
    for (u8 ico = 1; ico < kIcoColors.size(); ++ico) {
        if (kIcoColors[ico] == rgb) return ico;
    }
    u8 best = 1;
    for (u8 ico = 2; ico < kIcoColors.size(); ++ico) {
        // A tie keeps the lower index.
        if (Distance(kIcoColors[ico], rgb) < Distance(kIcoColors[best], rgb)) best = ico;
    }
    return best;
}

Brc ConvertBrc80(u32 brc80) {
    // Without this test nil would lose its mark: the flags would be cut to 0x7F, not the 0xFFFF of
    // Brc::Nil.
    if (brc80 == Brc80::kNil) return Brc::Nil();
    if (brc80 == 0) return Brc::Empty();
    const auto [width, type, ico, flags] = std::bit_cast<Brc80>(brc80);
    return {IcoToRgb(ico), width, type, static_cast<u16>(flags & kFlagBits)};
}

u32 ConvertBrc2ToBrc80(u16 brc10, u32 dpi) {
    constexpr BitField kSecondWidth{0, 3}, kBetween{3, 3}, kFirstWidth{6, 3}, kSpace{9, 5};
    constexpr u16 kShadow10 = 0x4000;
    const u32 first = kFirstWidth.Of(brc10);
    if (first == 0) return Brc80::kNil;
    const i32 divisor = static_cast<i32>(dpi);
    Brc80 brc;
    // Pixels become eighths of a point: 2 pixels at 96 dpi give 576 * 2 / 96 = 12. The lower bound
    // keeps a thin line from vanishing at a high resolution.
    brc.dptLineWidth = static_cast<u8>(std::clamp(MulDiv(576, static_cast<i32>(first), divisor), 1, 255));
    brc.brcType = kSecondWidth.Of(brc10) != 0 && kBetween.Of(brc10) != 0 ? 3 : 1;
    // The mask keeps the spacing out of the shadow bit, 0x20, which is set below.
    brc.flags = static_cast<u8>(MulDiv(72, static_cast<i32>(kSpace.Of(brc10)), divisor) & 31);
    if (brc10 & kShadow10) brc.flags |= Brc::kShadow;
    return std::bit_cast<u32>(brc);
}

CWShading ConvertShd80(u16 shd80, bool nilAsAutomatic) {
    constexpr BitField kFore{0, 5}, kBack{5, 5}, kPattern{10, 6};
    constexpr u16 kNil = 0xFFFF;
    constexpr u16 kMaxPattern = 61;
    if (shd80 == kNil) return nilAsAutomatic ? CWShading::Automatic() : CWShading{~0u, ~0u, kNil};
    if (shd80 == 0) return CWShading::Automatic();
    // 0x0C41 reads as fore 1, back 2 and pattern 3. Patterns 62 and 63 fit the six bits but become
    // 61.
    return {IcoToRgb(kFore.Of(shd80)), IcoToRgb(kBack.Of(shd80)),
            static_cast<u16>(std::min<u32>(kPattern.Of(shd80), kMaxPattern))};
}

void ConvertTc80Array(std::span<Tc> cells, ByteSpan tc80s) {
    constexpr size_t kTc80Size = 20;
    for (size_t i = 0; i < cells.size(); ++i) {
        std::array<u8, kTc80Size> stored{};
        // The test keeps the offset inside the bytes; a cell past them stays zero and gets
        // Brc::Empty borders, not nil ones.
        if (i * kTc80Size < tc80s.size()) CopyBytes(stored, tc80s.subspan(i * kTc80Size));
        ByteReader reader(stored);
        Tc& cell = cells[i];
        cell.tcgrf = reader.U16();
        cell.wWidth = reader.U16();
        for (Brc* border : {&cell.brcTop, &cell.brcLeft, &cell.brcBottom, &cell.brcRight}) {
            *border = ConvertBrc80(reader.U32());
        }
    }
}

}  // namespace pvword
