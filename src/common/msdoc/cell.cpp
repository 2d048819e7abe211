/*
 * Turns the stored cells of a table row into Tc records with Brc borders. The three public
 * functions differ only in the stored record and the border conversion; each hands both to
 * ConvertCells, which walks the bytes once. The number of cells comes from the caller's span, not
 * from the stored length, so surplus bytes are ignored.
 */
#include "common/msdoc/cell.h"

#include <array>

namespace pvword {
namespace {

struct Tc80 {
    le16 tcgrf;
    le16 wWidth;
    Brc80 brcTop, brcLeft, brcBottom, brcRight;
};
// The records are read straight from the stored bytes, so padding would shift every cell after the
// first.
static_assert(sizeof(Tc80) == 20);

// The cell of Word 6/95 and WinWord 2.
struct ShortTc {
    le16 tcgrf;
    le16 brcTop, brcLeft, brcBottom, brcRight;
};
static_assert(sizeof(ShortTc) == 10);

// The stored cell, or zeros where the bytes end.
template <Record T>
T ReadCell(ByteReader& reader) {
    // A cell cut short keeps the fields that were stored. With 25 bytes of Tc80, the second cell
    // gets its flags, its width and the first byte of its top border. A cell of zeros converts to
    // empty borders, not to nil ones.
    return reader.ReadPrefix<T>(std::min<u64>(sizeof(T), reader.Remaining()));
}

template <Record T, class Convert>
void ConvertCells(std::span<Tc> cells, ByteSpan stored, Convert convert) {
    ByteReader reader(stored);
    for (Tc& cell : cells) cell = convert(ReadCell<T>(reader));
}

}  // namespace

void ConvertTc80Array(std::span<Tc> cells, ByteSpan stored) {
    ConvertCells<Tc80>(cells, stored, [](const Tc80& cell) {
        return Tc{cell.tcgrf,
                  cell.wWidth,
                  ConvertBrc80(cell.brcTop),
                  ConvertBrc80(cell.brcLeft),
                  ConvertBrc80(cell.brcBottom),
                  ConvertBrc80(cell.brcRight)};
    });
}

void ConvertTc6Array(std::span<Tc> cells, ByteSpan stored) {
    ConvertCells<ShortTc>(cells, stored, [](const ShortTc& cell) {
        return Tc{cell.tcgrf,
                  0,
                  ConvertBrc6(cell.brcTop),
                  ConvertBrc6(cell.brcLeft),
                  ConvertBrc6(cell.brcBottom),
                  ConvertBrc6(cell.brcRight)};
    });
}

// Top and bottom borders are measured down the screen and take the vertical resolution, left and
// right ones the horizontal.
void ConvertTc2Array(std::span<Tc> cells, ByteSpan stored, i32 pixelsPerInchX, i32 pixelsPerInchY) {
    ConvertCells<ShortTc>(cells, stored, [&](const ShortTc& cell) {
        return Tc{cell.tcgrf,
                  0,
                  ConvertBrc2(cell.brcTop, pixelsPerInchY),
                  ConvertBrc2(cell.brcLeft, pixelsPerInchX),
                  ConvertBrc2(cell.brcBottom, pixelsPerInchY),
                  ConvertBrc2(cell.brcRight, pixelsPerInchX)};
    });
}

}  // namespace pvword
