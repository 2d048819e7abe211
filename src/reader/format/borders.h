#pragma once

#include <span>

#include "platform/base/record.h"

// The border, cell and shading records of the formatting state ([MS-DOC] Brc, Brc80, Tc, Shd).
namespace pvword {

constexpr u32 kAutoColor = 0xFF000000;

// [MS-DOC] Brc: a border with a full colour.
struct Brc {
    le32 cv;
    u8 dptLineWidth = 0;  // eighths of a point
    u8 brcType = 0;
    le16 flags;

    // No border, and no change.
    static constexpr Brc Empty() { return {kAutoColor, 0, 0, 0}; }
    static constexpr Brc Nil() { return {kAutoColor, 0xFF, 0xFF, 0xFFFF}; }

    static constexpr BitField kDptSpace{0, 5};  // points
    static constexpr u16 kShadow = 0x20;
    static constexpr u16 kFrame = 0x40;
};
static_assert(sizeof(Brc) == 8);

// [MS-DOC] Brc80: a border with a Word colour index; 0xFFFFFFFF is nil, 0 none.
struct Brc80 {
    u8 dptLineWidth = 0;
    u8 brcType = 0;
    u8 ico = 0;
    u8 flags = 0;  // dptSpace, fShadow and fFrame as in Brc

    static constexpr u32 kNil = 0xFFFFFFFF;
};
static_assert(sizeof(Brc80) == 4);

// [MS-DOC] Tc: one table cell of a row.
struct Tc {
    le16 tcgrf;
    le16 wWidth;
    Brc brcTop;
    Brc brcLeft;
    Brc brcBottom;
    Brc brcRight;

    static constexpr u16 kFirstMerged = 0x1;
    static constexpr u16 kMerged = 0x2;
    static constexpr BitField kTextFlow{2, 3};
    static constexpr BitField kVertMerge{5, 2};
    static constexpr BitField kVertAlign{7, 2};
};
static_assert(sizeof(Tc) == 36);

// [MS-DOC] Shd: a shading as two colours and a pattern.
struct CWShading {
    le32 cvFore;
    le32 cvBack;
    le16 ipat;

    static constexpr CWShading Automatic() { return {kAutoColor, kAutoColor, 0}; }
};
static_assert(sizeof(CWShading) == 10);

// The Word colour of an index 0 to 16; an index above 16 counts as 0 (automatic).
u32 IcoToRgb(u32 ico);
// The nearest Word colour index of a COLORREF: exact match first, then the least squared distance.
u8 RgbToIco(u32 rgb);

Brc ConvertBrc80(u32 brc80);
// BRC10 of the oldest formats, measured in screen pixels of the given resolution.
u32 ConvertBrc2ToBrc80(u16 brc10, u32 dpi);
// An SHD80 word; a nil word (0xFFFF) gives automatic colours with nilAsAutomatic, else all ones.
CWShading ConvertShd80(u16 shd80, bool nilAsAutomatic);
// [MS-DOC] Tc80 cells; cells that the bytes do not hold read as zeros.
void ConvertTc80Array(std::span<Tc> cells, ByteSpan tc80s);

}  // namespace pvword
