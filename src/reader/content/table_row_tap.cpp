/*
 * Turns the row properties of a finished row into the geometry and format of the cells collected
 * in the current level's template row. RowFromTap first brings the number of cell marks down to
 * the cell count of the properties, then sets the row values and last fills each cell. That order
 * matters: the first-row and table-break marks from SetRowValues decide which table borders
 * FillCell uses, and the row's merge flags are cleared before FillCell gathers them.
 */
#include <cstdlib>

#include "common/desktop.h"
#include "common/msdoc/shading.h"
#include "platform/base/error.h"
#include "reader/content/table_builder.h"

// A finished row takes its geometry, borders, shading and padding from the row properties of its end mark.
namespace pvword {
namespace {

// The table borders of CWTap, in [MS-DOC] order.
enum TableSide : u8 { kTableTop, kTableLeft, kTableBottom, kTableRight, kInsideH, kInsideV };
// CWTap keeps paddings top, left, bottom, right; the host left, top, right, bottom.
constexpr std::array<HostSide, 4> kPaddingSides = {kTopSide, kLeftSide, kBottomSide, kRightSide};

constexpr u32 kColourFlags = 0xFF000000;

// When both bits of a pair are set, the starting one wins, so a cell never gets both marks of one
// direction.
u32 MergeFlagsOf(u16 tcgrf) {
    u32 flags = 0;
    if (tcgrf & tcgrf::kFirstMerged) {
        flags |= tc_merge::kFirstMerged;
    } else if (tcgrf & tcgrf::kMerged) {
        flags |= tc_merge::kMerged;
    }
    if (tcgrf & tcgrf::kVertRestart) {
        flags |= tc_merge::kVertRestart;
    } else if (tcgrf & tcgrf::kVertMerge) {
        flags |= tc_merge::kVertMerge;
    }
    return flags;
}

// Spacing alone makes a border the cell's own, so the table's is not taken even with type and
// width 0.
bool HasNoBorder(const Brc& brc) { return brc.brcType == 0 && brc.dptLineWidth == 0 && kBrcSpace.Of(brc.flags) == 0; }

bool IsAutomatic(Colorref colour) { return (colour & kColourFlags) != 0; }

u32 CellShading(const Shd& shd) {
    const Colorref colour = ShadingColour(shd, kWindowTextColor);
    return colour == kAutoColor ? HostCellFormat::kNoShading : colour;
}

// With width 0 or an automatic colour, the colour already in the format stays.
void SetBorder(HostCellFormat& format, HostSide side, const Brc& brc) {
    const u32 width = BrcWidthTwips(brc, true);
    format.borderWidth[side] = static_cast<u16>(std::min<u32>(width, 0xFFFF));
    if (width != 0 && !IsAutomatic(brc.cv)) format.borderColor[side] = brc.cv;
}

// Sides of the cell without a border of their own take the table's border of that side, or the inside one.
void FillBorders(HostCellFormat& format, const CWTap& tap, const Tc& tc, bool firstRow, bool lastRow, bool firstCell,
                 bool lastCell) {
    const auto& table = tap.rgbrcTable;
    // In a middle row, the first of several cells without own borders takes kInsideH above and
    // below, kTableLeft on its left and kInsideV on its right.
    const Brc& top = HasNoBorder(tc.brcTop) ? table[firstRow ? kTableTop : kInsideH] : tc.brcTop;
    const Brc& bottom = HasNoBorder(tc.brcBottom) ? table[lastRow ? kTableBottom : kInsideH] : tc.brcBottom;
    const Brc& left = HasNoBorder(tc.brcLeft) ? table[firstCell ? kTableLeft : kInsideV] : tc.brcLeft;
    const Brc& right = HasNoBorder(tc.brcRight) ? table[lastCell ? kTableRight : kInsideV] : tc.brcRight;
    SetBorder(format, kTopSide, top);
    SetBorder(format, kBottomSide, bottom);
    SetBorder(format, kLeftSide, left);
    SetBorder(format, kRightSide, right);
}

void FillPadding(HostCellFormat& format, const CWTap& tap, u32 index) {
    for (size_t side = 0; side < 4; ++side) {
        const CWPadding& own = tap.rgpad[index][side];
        const CWPadding& row = tap.padDefault[side];
        // Only paddings in twips count. The cell's own replaces the row's even when it is 0: a row
        // default of 108 and an own value of 0 give 0.
        u16 width = row.fts == CWPadding::kPaddingTwips ? row.w : 0;
        if (own.fts == CWPadding::kPaddingTwips) width = own.w;
        format.padding[kPaddingSides[side]] = width;
    }
}

void FillRowFlags(HostCellFormat& format, const CWTap& tap, u16 tcgrf) {
    format.verticalAlignment = static_cast<u8>(std::min<u32>(tcgrf::kVertAlign.Of(tcgrf), HostCellFormat::kBottom));
    if (tap.rowFlags != 0) {
        format.rowFlags =
            static_cast<u8>((format.rowFlags & ~HostCellFormat::kRowMayBreak) | HostCellFormat::kRowMayNotBreak);
    }
    // The sign is dropped, so -300 gives 300; a height of 0 keeps the default format's.
    if (tap.dyaRowHeight != 0) format.rowHeight = static_cast<u16>(std::min(std::abs(tap.dyaRowHeight), 0xFFFF));
    if (tap.fTableHeader) {
        format.rowFlags =
            static_cast<u8>((format.rowFlags & ~HostCellFormat::kNotHeaderRow) | HostCellFormat::kRepeatedHeaderRow);
    }
}

}  // namespace

void FI_TABLE::RowFromTap() {
    FI_TABLELEVEL& level = Current();
    if (level.curCell == 0) return;
    const CWTap& tap = m_rowTap;
    const u32 cells = tap.itcMac;
    if (cells != level.curCell) FoldSurplusMarks(level, cells);
    SetRowValues(level, tap);
    for (u32 i = 0; i < cells; ++i) FillCell(level.templateRow, i, tap, cells);
}

// More cell marks than cells: the marks beyond the last cell fold into it.
void FI_TABLE::FoldSurplusMarks(FI_TABLELEVEL& level, u32 cellCount) {
    // Fewer marks than cells, or a row without cells, fails as damaged.
    Require(cellCount != 0 && cellCount < level.curCell, ErrorCode::kDamaged);
    Vector<FI_CELL>& cells = level.templateRow.cells;
    // With 5 marks and 3 cells, the third cell now ends at the fifth mark, and the last two
    // entries are reset.
    cells[cellCount - 1].lastChar = cells[level.curCell - 1].lastChar;
    for (u32 i = cellCount; i < level.curCell; ++i) cells[i] = FI_CELL{};
    level.curCell = cellCount;
}

void FI_TABLE::SetRowValues(FI_TABLELEVEL& level, const CWTap& tap) {
    FI_ROW& row = level.templateRow;
    row.left = tap.rgdxaCenter[0];
    row.gapHalf = tap.dxaGapHalf;
    row.jc = tap.jc < 3 ? tap.jc : 0;
    row.linkFlags &= ~(row_link::kFirstRow | row_link::kTableBreak);
    row.mergeFlags = 0;
    if (level.flags & FI_TABLELEVEL::kTableStarts) {
        level.flags &= ~FI_TABLELEVEL::kTableStarts;
        row.linkFlags |= row_link::kFirstRow;
    }
    // The end of a table arms the start for the next row. This comes after the start test, or the
    // ending row would itself be marked as first; a table of one row gets both marks.
    if (level.flags & FI_TABLELEVEL::kTableEnded) {
        level.flags = (level.flags & ~FI_TABLELEVEL::kTableEnded) | FI_TABLELEVEL::kTableStarts;
        row.linkFlags |= row_link::kTableBreak;
    }
}

void FI_TABLE::FillCell(FI_ROW& row, u32 index, const CWTap& tap, u32 cellCount) {
    FI_CELL& cell = row.cells[index];
    const Tc& tc = tap.rgtc[index];
    cell.left = tap.rgdxaCenter[index];
    // Cell i lies between edges i and i + 1, so n cells need n + 1 edges: -108, 2000, 5000 give
    // widths 2108 and 3000. Edges that run backwards give a negative width.
    cell.width = tap.rgdxaCenter[index + 1] - tap.rgdxaCenter[index];
    cell.mergeFlags = MergeFlagsOf(tc.tcgrf);
    row.mergeFlags |= cell.mergeFlags;
    m_mergeFlags |= cell.mergeFlags;
    // Must precede the fill helpers, which change only parts of the format and rely on the
    // defaults for the rest.
    cell.format = m_defaultFormat;
    FillRowFlags(cell.format, tap, tc.tcgrf);
    FillPadding(cell.format, tap, index);
    const bool firstRow = (row.linkFlags & row_link::kFirstRow) != 0;
    const bool lastRow = (row.linkFlags & row_link::kTableBreak) != 0;
    FillBorders(cell.format, tap, tc, firstRow, lastRow, index == 0, index + 1 == cellCount);
    cell.format.shading = CellShading(tap.rgshd[index]);
    // HasText is also true when both positions are 0, so firstChar is tested too: 0 means that no
    // paragraph was added.
    if (IsDarkColour(cell.format.shading) && cell.HasText() && cell.firstChar != 0) {
        m_builder.WhitenRunRange(cell.firstChar, cell.lastChar);
    }
}

}  // namespace pvword
