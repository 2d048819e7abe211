/*
 * Converts the 16-bit borders of the older formats, and Brc80, into the Brc form, and measures a
 * Brc in twips. The 16-bit forms are first decoded into a BorderLine, which holds what Brc and
 * Brc80 have in common; a last step adds the colour or its index. Special words for "no change"
 * and "no border" are sorted out before any decoding, since their bits would otherwise read as
 * ordinary lines.
 */
#include "common/msdoc/border.h"

#include <algorithm>

#include "platform/base/arithmetic.h"

namespace pvword {
namespace {

// The Word 6/95 BRC.
constexpr BitField kBrc6Width{0, 3};
constexpr BitField kBrc6Type{3, 2};
constexpr BitField kBrc6Shadow{5, 1};
constexpr BitField kBrc6Ico{6, 5};
constexpr BitField kBrc6Space{11, 5};
constexpr u32 kBrc6WidthDotted = 6, kBrc6WidthDashed = 7;

// The WinWord 1.x/2.0 BRC, in pixels.
constexpr BitField kBrc2SecondLine{0, 3};
constexpr BitField kBrc2Between{3, 3};
constexpr BitField kBrc2FirstLine{6, 3};
constexpr BitField kBrc2Space{9, 5};
constexpr BitField kBrc2Shadow{14, 1};

constexpr u16 kNil16 = 0xFFFF;

// The parts that Brc and Brc80 share.
struct BorderLine {
    u8 width;
    u8 type;
    u16 flags;
};

u16 Flags(u32 space, u32 shadow) { return static_cast<u16>(kBrcSpace.Holding(space) | kBrcShadow.Holding(shadow)); }

// Width codes 0 to 5 count units of 0.75 point, which is 6 eighths, so code 2 gives 12. Codes 6
// and 7 are line styles instead: they override the type field and get the thinnest width, 1.
BorderLine LineOfBrc6(u16 border) {
    const u32 width = kBrc6Width.Of(border);
    const u16 flags = Flags(kBrc6Space.Of(border), kBrc6Shadow.Of(border));
    if (width == kBrc6WidthDotted) return {1, kBrcDotted, flags};
    if (width == kBrc6WidthDashed) return {1, kBrcDashed, flags};
    return {static_cast<u8>(6 * width), static_cast<u8>(kBrc6Type.Of(border)), flags};
}

// Eighths of a point from pixels: 576 of them to the inch.
BorderLine LineOfBrc2(u16 border, i32 pixelsPerInch) {
    // One pixel at 96 per inch gives 6 eighths. The lower bound keeps a line visible on a fine
    // screen, the upper one lets the width fit its byte.
    const i32 width = std::clamp(MulDiv(576, static_cast<i32>(kBrc2FirstLine.Of(border)), pixelsPerInch), 1, 255);
    // A double line needs both a second line and a gap; the width comes from the first line alone.
    const bool twoLines = kBrc2SecondLine.Of(border) != 0 && kBrc2Between.Of(border) != 0;
    const u32 space = static_cast<u32>(MulDiv(72, static_cast<i32>(kBrc2Space.Of(border)), pixelsPerInch)) & 31;
    return {static_cast<u8>(width), twoLines ? kBrcDouble : kBrcSingle, Flags(space, kBrc2Shadow.Of(border))};
}

Brc ToBrc(const BorderLine& line, Colorref color) { return {color, line.width, line.type, line.flags}; }
Brc80 ToBrc80(const BorderLine& line, u32 ico) {
    // Narrowing the flags loses nothing, as space and shadow take up only the low six bits.
    return {line.width, line.type, static_cast<u8>(ico), static_cast<u8>(line.flags)};
}

bool HasFirstLine(u16 border) { return kBrc2FirstLine.Of(border) != 0; }

}  // namespace

Brc ConvertBrc80(Brc80 border) {
    // The mask below would clear the top flag bit of a nil border, and Brc::IsNil would no longer
    // recognise it.
    if (border.IsNil()) return Brc::Nil();
    if (border.IsEmpty()) return Brc::Empty();
    const u16 flags = static_cast<u16>(border.flags & (kBrcSpace.Mask() | kBrcShadow.Mask() | kBrcFrame.Mask()));
    return {ColorOfIco(border.ico), border.dptLineWidth, border.brcType, flags};
}

Brc ConvertBrc6(u16 border) {
    // Decoded as a line, 0xFFFF would have width code 7 and come out dashed.
    if (border == kNil16) return Brc::Nil();
    if (border == 0) return Brc::Empty();
    return ToBrc(LineOfBrc6(border), ColorOfIco(kBrc6Ico.Of(border)));
}

Brc80 ConvertBrc6ToBrc80(u16 border) {
    if (border == kNil16) return Brc80::Nil();
    if (border == 0) return {};
    return ToBrc80(LineOfBrc6(border), kBrc6Ico.Of(border));
}

Brc ConvertBrc2(u16 border, i32 pixelsPerInch) {
    if (border == 0) return Brc::Empty();
    return HasFirstLine(border) ? ToBrc(LineOfBrc2(border, pixelsPerInch), kAutoColor) : Brc::Nil();
}

// A zero word has no first line either, so it gives Nil here, while ConvertBrc2 gives Empty for
// it.
Brc80 ConvertBrc2ToBrc80(u16 border, i32 pixelsPerInch) {
    return HasFirstLine(border) ? ToBrc80(LineOfBrc2(border, pixelsPerInch), 0) : Brc80::Nil();
}

// An eighth of a point is 2.5 twips, and adding 4 before dividing by 8 rounds to the nearest.
// Thick and double borders count the stored width twice, triple ones three times: width 6 gives 15
// for a single line, 30 for a double and 45 for a triple. A stored width of 0 still gets a default
// for its type.
u32 BrcWidthTwips(const Brc& border, bool artInPoints) {
    if (border.IsNil() || border.brcType == 0) return 0;
    const u32 width = border.dptLineWidth;
    switch (border.brcType) {
        case kBrcThick: return width == 0 ? 15 : (width * 40 + 4) / 8;
        case kBrcDouble: return width == 0 ? 30 : (width * 40 + 4) / 8;
        case kBrcTriple: return width == 0 ? 45 : (width * 60 + 4) / 8;
        default:
            if (width == 0) return 15;
            if (artInPoints && border.brcType >= kBrcFirstArt) return width * 20;
            return (width * 20 + 4) / 8;
    }
}

}  // namespace pvword
