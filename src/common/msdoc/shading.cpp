/*
 * Converts between the 16-bit and full shading records and plain colours, in which red is the low
 * byte and a value above 0xFFFFFF is no real colour.
 */
#include "common/msdoc/shading.h"

#include <algorithm>

namespace pvword {

Shd ConvertShd80(u16 shading, bool nilIsClear) {
    // Nil is tested before the fields are taken apart, since 0xFFFF would otherwise decode as
    // pattern 63 with ico 31 for both colours.
    if (shading == kShd80Nil) return nilIsClear ? Shd{} : Shd::Nil();
    if (shading == 0) return {};
    const u32 pattern = std::min(kShd80Pattern.Of(shading), kIpatCount - 1);
    return {ColorOfIco(kShd80Fore.Of(shading)), ColorOfIco(kShd80Back.Of(shading)), static_cast<u16>(pattern)};
}

Colorref ShadingColour(const Shd& shading, Colorref windowText) {
    constexpr Colorref kWhite = 0xFFFFFF;
    const Colorref fore = shading.cvFore == kAutoColor ? windowText : Colorref{shading.cvFore};
    Colorref colour = shading.cvBack;
    if (shading.ipat == 1) {
        colour = fore;
    } else if (shading.ipat != 0) {
        Colorref mixed = fore;
        const Colorref back = shading.cvBack == kAutoColor ? kWhite : Colorref{shading.cvBack};
        colour = MixShadingColor(mixed, back, shading.ipat) ? mixed : Colorref{shading.cvBack};
    }
    return colour > kWhite ? kAutoColor : colour;
}

bool IsDarkColour(Colorref colour) {
    constexpr u64 kDarkLuminance = 60;
    if (colour > 0xFFFFFF) return false;
    const u64 red = colour & 0xFF, green = (colour >> 8) & 0xFF, blue = (colour >> 16) & 0xFF;
    // The weights add up to 0x01010101, so white gives 0xFFFFFFFF and shifts down to 255. Pure
    // blue comes to 29 and counts as dark; pure red comes to 76 and does not.
    return ((red * 5036060 + green * 9886846 + blue * 1920103) >> 24) <= kDarkLuminance;
}

ShadingOperands RgbToIco(Colorref color) {
    ShadingOperands operands;
    if (color > 0xFFFFFF) return operands;
    operands.shd80 = static_cast<u16>(kShd80Back.Holding(NearestIco(color)));
    operands.shd.cvBack = color;
    return operands;
}

}  // namespace pvword
