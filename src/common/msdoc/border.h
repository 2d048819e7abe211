#pragma once

#include "common/msdoc/colour.h"
#include "platform/base/byte_reader.h"
#include "platform/base/record.h"

// Borders: the [MS-DOC] Brc that the formatting state keeps, the Brc80 of Word 97, and the 16-bit borders of Word 6/95
// and of WinWord 1.x/2.0 that are converted into them.
namespace pvword {

// The flag word shared by Brc and the last byte of Brc80.
constexpr BitField kBrcSpace{0, 5};  // dptSpace: the distance to the text in points
constexpr BitField kBrcShadow{5, 1};
constexpr BitField kBrcFrame{6, 1};

// [MS-DOC] Brc.
struct Brc {
    le32 cv = kAutoColor;
    u8 dptLineWidth = 0;  // eighths of a point
    u8 brcType = 0;
    le16 flags = 0;

    static Brc Read(ByteReader& reader) { return reader.Read<Brc>(); }
    // "No change": every byte after the colour 0xFF.
    static Brc Nil() { return {kAutoColor, 0xFF, 0xFF, 0xFFFF}; }
    // No border.
    static Brc Empty() { return {}; }
    bool IsNil() const { return dptLineWidth == 0xFF && brcType == 0xFF && flags == 0xFFFF; }
};
static_assert(sizeof(Brc) == 8);

// [MS-DOC] Brc80: the colour is an ico.
struct Brc80 {
    u8 dptLineWidth = 0;
    u8 brcType = 0;
    u8 ico = 0;
    u8 flags = 0;

    static Brc80 Read(ByteReader& reader) { return reader.Read<Brc80>(); }
    static Brc80 Nil() { return {0xFF, 0xFF, 0xFF, 0xFF}; }
    bool IsNil() const { return dptLineWidth == 0xFF && brcType == 0xFF && ico == 0xFF && flags == 0xFF; }
    bool IsEmpty() const { return dptLineWidth == 0 && brcType == 0 && ico == 0 && flags == 0; }
};
static_assert(sizeof(Brc80) == 4);

// The border types that the conversions produce.
constexpr u8 kBrcSingle = 1, kBrcThick = 2, kBrcDouble = 3, kBrcDotted = 6, kBrcDashed = 7, kBrcTriple = 10;
// The art borders, from this type on, measure their width in points.
constexpr u8 kBrcFirstArt = 64;

Brc ConvertBrc80(Brc80 border);

// The Word 6/95 BRC: the width in units of 0.75 point, two of its codes standing for dotted and dashed lines.
Brc ConvertBrc6(u16 border);
Brc80 ConvertBrc6ToBrc80(u16 border);

// The WinWord 1.x/2.0 BRC, measured in screen pixels; `pixelsPerInch` is the screen's resolution across the border.
Brc ConvertBrc2(u16 border, i32 pixelsPerInch);
Brc80 ConvertBrc2ToBrc80(u16 border, i32 pixelsPerInch);

// The border's width in twips; 0 for none. With `artInPoints` the art borders' widths count in points.
u32 BrcWidthTwips(const Brc& border, bool artInPoints);

}  // namespace pvword
