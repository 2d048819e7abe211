#pragma once

#include <span>

#include "common/msdoc/border.h"

// The table cells of a row definition, as the formatting state keeps them.
namespace pvword {

// [MS-DOC] TCGRF, the flag word of a Tc.
namespace tcgrf {
constexpr u16 kFirstMerged = 0x0001;  // the first cell of a horizontally merged range
constexpr u16 kMerged = 0x0002;       // merged with the cell before it
constexpr u16 kVertMerge = 0x0020;    // part of a vertically merged range
constexpr u16 kVertRestart = 0x0040;  // the first cell of a vertically merged range
constexpr BitField kVertAlign{7, 2};
}  // namespace tcgrf

// [MS-DOC] Tc, with borders in the Brc form.
struct Tc {
    le16 tcgrf = 0;
    le16 wWidth = 0;
    Brc brcTop;
    Brc brcLeft;
    Brc brcBottom;
    Brc brcRight;
};
static_assert(sizeof(Tc) == 36);

// Each fills every cell of `cells` from the stored ones; cells that the bytes do not reach read as zeros.
// [MS-DOC] Tc80: 20 bytes, Brc80 borders.
void ConvertTc80Array(std::span<Tc> cells, ByteSpan stored);
// Word 6/95: 10 bytes, 16-bit borders, no width.
void ConvertTc6Array(std::span<Tc> cells, ByteSpan stored);
// WinWord 2: as Word 6/95, the borders in pixels of the screen's vertical and horizontal resolution.
void ConvertTc2Array(std::span<Tc> cells, ByteSpan stored, i32 pixelsPerInchX, i32 pixelsPerInchY);

}  // namespace pvword
