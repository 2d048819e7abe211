#pragma once

#include "common/limits.h"
#include "common/msdoc/border.h"
#include "common/msdoc/shading.h"
#include "platform/base/byte_writer.h"

// The properties of a table row, as the table writer prepares them for the row's end mark, and their sprms.
namespace pvword::fltexp {

// [MS-DOC] 2.9.322 TC80.
struct Tc80 {
    le16 tcgrf;
    le16 wWidth;
    Brc80 brcTop;
    Brc80 brcLeft;
    Brc80 brcBottom;
    Brc80 brcRight;
};
static_assert(sizeof(Tc80) == 20);

// A cell's distances from its text, each side as [MS-DOC] ftsWidth 3 (twips) and a width.
struct CellMargins {
    struct Side {
        u8 type = kTwips;
        u16 width = 0;
        friend bool operator==(const Side&, const Side&) = default;
    };
    static constexpr u8 kTwips = 3;
    std::array<Side, 4> sides;  // top, left, bottom, right

    friend bool operator==(const CellMargins&, const CellMargins&) = default;
};

// The six borders of a table in [MS-DOC] order.
enum TableBorder : u8 { kTableTop, kTableLeft, kTableBottom, kTableRight, kTableInsideH, kTableInsideV };
constexpr size_t kTableBorderCount = 6;

// The row of a table whose end mark is being written.
struct TableRowProperties {
    u16 gapHalf = 0;
    i16 height = 0;  // dyaRowHeight, 0 automatic
    bool cantSplit = false;
    bool headerRow = false;
    bool bordersPresent = false;                    // the table has borders of its own
    bool inexactShading = false;                    // a shading is not exactly one of Word's colour indices
    Vector<i16> centres;                            // rgdxaCenter: one more than the cells
    Vector<Tc80> cells;                             // at most kMaxCellsPerRow
    Vector<std::array<Colorref, 4>> borderColours;  // of each cell: top, left, bottom, right
    std::array<Brc80, kTableBorderCount> borders80{};
    std::array<Brc, kTableBorderCount> borders{};
    Vector<u16> shd80;  // of the first shadedCells cells
    Vector<Shd> shd;
    CellMargins defaultMargins;
    Vector<CellMargins> margins;  // of each cell
};

// The row's sprms after sprmPFTtp or sprmPFInnerTtp, in the order that Word writes them.
void WriteRowProperties(ByteWriter& out, const TableRowProperties& row);

}  // namespace pvword::fltexp
