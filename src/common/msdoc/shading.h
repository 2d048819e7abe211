#pragma once

#include "common/msdoc/colour.h"
#include "platform/base/byte_reader.h"
#include "platform/base/record.h"

// Shading: the [MS-DOC] Shd that the formatting state keeps for cells and paragraphs, and the 16-bit Shd80.
namespace pvword {

// [MS-DOC] Shd80.
constexpr BitField kShd80Fore{0, 5};
constexpr BitField kShd80Back{5, 5};
constexpr BitField kShd80Pattern{10, 6};
constexpr u16 kShd80Nil = 0xFFFF;

// [MS-DOC] Shd.
struct Shd {
    le32 cvFore = kAutoColor;
    le32 cvBack = kAutoColor;
    le16 ipat = 0;

    static Shd Read(ByteReader& reader) { return reader.Read<Shd>(); }
    // "No change", as the formatting state keeps it.
    static Shd Nil() { return {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFF}; }
};
static_assert(sizeof(Shd) == 10);

// With `nilIsClear`, a nil Shd80 becomes clear shading; without, a nil Shd. Patterns past the table become the last.
Shd ConvertShd80(u16 shading, bool nilIsClear);

// The operands of a paragraph shading in both forms, with the colour as background and no pattern.
struct ShadingOperands {
    le16 shd80 = 0;
    Shd shd;
};
static_assert(sizeof(ShadingOperands) == 12);

// The colour that a shading shows: its pattern mixes the foreground (automatic: the window-text colour) into the
// background (automatic: white). kAutoColor when it has no colour of its own.
Colorref ShadingColour(const Shd& shading, Colorref windowText);

// Automatic text is shown white on a colour whose luminance, (R x 5036060 + G x 9886846 + B x 1920103) >> 24, is
// at most 60.
bool IsDarkColour(Colorref colour);

// The background of the Shd80 is the nearest ico; a colour above 0xFFFFFF leaves both automatic.
ShadingOperands RgbToIco(Colorref color);

}  // namespace pvword
