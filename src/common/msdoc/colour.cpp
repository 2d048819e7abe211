/*
 * Finds the palette index nearest to a colour and blends two colours by a shading pattern. Both
 * work channel by channel on the 0x00BBGGRR layout, through the helpers that split a colour and
 * put it together again.
 */
#include "common/msdoc/colour.h"

namespace pvword {
namespace {

// Per mille of foreground: the solid and percentage patterns of [MS-DOC] Ipat, in their order.
constexpr std::array<u16, kIpatCount> kShadingShares = {
    0,   1000, 50,  100, 200, 250, 300, 400, 500, 600, 700, 750, 800, 900, 0,   0,   0,   0,   0,   0,   0,
    0,   0,    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   25,  75,  125, 150, 175, 225, 275,
    325, 350,  375, 425, 450, 475, 525, 550, 575, 625, 650, 675, 725, 775, 825, 850, 875, 925, 950, 975,
};

constexpr u32 Red(Colorref color) { return color & 0xFF; }
constexpr u32 Green(Colorref color) { return (color >> 8) & 0xFF; }
constexpr u32 Blue(Colorref color) { return (color >> 16) & 0xFF; }
constexpr Colorref Rgb(u32 red, u32 green, u32 blue) { return red | green << 8 | blue << 16; }

constexpr u32 Distance(Colorref a, Colorref b) {
    const auto square = [](i32 difference) { return static_cast<u32>(difference * difference); };
    // The unsigned subtraction may wrap, but the cast brings back the signed difference: 0 minus
    // 255 becomes -255, whose square is 65025.
    return square(static_cast<i32>(Red(a) - Red(b))) + square(static_cast<i32>(Green(a) - Green(b))) +
           square(static_cast<i32>(Blue(a) - Blue(b)));
}

}  // namespace

u32 NearestIco(Colorref color) {
    if (color > 0xFFFFFF) return 0;
    // A colour of the table itself, as most documents use, is its own nearest: the first at distance 0.
    for (u32 ico = 1; ico < kIcoCount; ++ico) {
        if (kIcoColors[ico] == color) return ico;
    }
    u32 nearest = 1;
    for (u32 ico = 2; ico < kIcoCount; ++ico) {
        // Strictly less, so the earlier index wins a tie: 0x404040 is equally far from black and
        // from 0x808080, and stays with black, index 1.
        if (Distance(color, kIcoColors[ico]) < Distance(color, kIcoColors[nearest])) nearest = ico;
    }
    return nearest;
}

u32 ShadingShare(u32 ipat) { return ipat < kIpatCount ? kShadingShares[ipat] : 0; }

bool MixShadingColor(Colorref& foreground, Colorref background, i32 pattern) {
    const u32 share = pattern < 0 ? 0 : ShadingShare(static_cast<u32>(pattern));
    if (share == 0) return false;
    const auto mix = [&](u32 (*channel)(Colorref)) {
        // The weights add up to 1000, so a channel cannot exceed 255; the division rounds down.
        // Pattern 5 has share 250: black over white gives 255 * 750 / 1000 = 191 in each channel.
        return (channel(background) * (1000 - share) + channel(foreground) * share) / 1000;
    };
    // The top byte is dropped, so kAutoColor mixes as black, and callers wanting another colour
    // for it must replace it first.
    foreground = Rgb(mix(Red), mix(Green), mix(Blue));
    return true;
}

}  // namespace pvword
