#pragma once

#include <array>

#include "platform/base/types.h"

// Colours as Word stores them: COLORREF values 0x00BBGGRR, the 16 colour indices ([MS-DOC] Ico) of the older
// formats, and the mixtures that shading patterns ([MS-DOC] Ipat) make of two colours.
namespace pvword {

using Colorref = u32;

// The "automatic" COLORREF of [MS-DOC]: its top byte fAuto is 0xFF.
constexpr Colorref kAutoColor = 0xFF000000;

constexpr u32 kIcoCount = 17;

// Indexed by ico; ico 0 is automatic.
constexpr std::array<Colorref, kIcoCount> kIcoColors = {
    kAutoColor, 0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0xFF00FF, 0x0000FF, 0x00FFFF, 0xFFFFFF,
    0x800000,   0x808000, 0x008000, 0x800080, 0x000080, 0x008080, 0x808080, 0xC0C0C0,
};

// The colour of an ico; one past the table counts as automatic.
constexpr Colorref ColorOfIco(u32 ico) { return ico < kIcoCount ? kIcoColors[ico] : kAutoColor; }

// The ico (1 to 16) of the nearest colour by the sum of squared differences of red, green and blue; the first of
// equally near ones wins. 0 for automatic and the special values above 0xFFFFFF.
u32 NearestIco(Colorref color);

constexpr u32 kIpatCount = 62;

// The share of the foreground colour in per mille for each pattern; the clear and the hatched patterns have none.
u32 ShadingShare(u32 ipat);

// Mixes the background into the foreground by the pattern's share; false, leaving the foreground, for a pattern
// outside the table or one without a share.
bool MixShadingColor(Colorref& foreground, Colorref background, i32 pattern);

}  // namespace pvword
