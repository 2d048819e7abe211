/*
 * Turns the host's merge marks into a consistent set and then into a list of merged areas.
 * NormalizeMerges first settles the marks inside each row, then ties each row to the one above by
 * comparing cell edges, not column numbers. BuildMergeSpans reads those settled marks and appends
 * to the table's spans, so it must run after NormalizeMerges and on a table whose spans are still
 * empty, as Reset leaves them.
 */
#include "platform/base/error.h"
#include "writer/content/table_model.h"

namespace pvword::fltexp {
namespace {

// The last cell of the horizontal group that starts at the column.
u32 GroupEnd(const FE_TABLE& table, u32 row, u32 column) {
    while (column + 1 < table.columns && table.Cell(row, column).Has(cell_merge::kContinuesRight)) ++column;
    return column;
}

// The host's kContinuesRight is dropped and derived again from the right neighbour. With text in
// column 0 and kContinuesLeft on the empty columns 1 and 2, column 0 ends up continuing right,
// column 1 both ways and column 2 left.
void NormalizeHorizontal(FE_TABLE& table, u32 row) {
    Vector<bool> continues(table.columns, false);
    for (u32 c = 1; c < table.columns; ++c) {
        const TableCell& cell = table.Cell(row, c);
        continues[c] = cell.Has(cell_merge::kContinuesLeft) && !cell.HasText();
    }
    for (u32 c = 0; c < table.columns; ++c) {
        TableCell& cell = table.Cell(row, c);
        cell.merge &= ~(cell_merge::kContinuesLeft | cell_merge::kContinuesRight);
        if (continues[c]) cell.merge |= cell_merge::kContinuesLeft;
        if (c + 1 < table.columns && continues[c + 1]) cell.merge |= cell_merge::kContinuesRight;
    }
}

void NormalizeVertical(FE_TABLE& table, u32 row) {
    for (u32 c = 0; c < table.columns; ++c) {
        TableCell& cell = table.Cell(row, c);
        if (!cell.Has(cell_merge::kContinuesAbove)) continue;
        // Text makes a cell stand for itself, and row 0 has nothing above it to continue. An empty
        // cell there swaps the mark for kFirstRowAbove, so it still counts among kNoOwnText.
        if (cell.HasText() || row == 0) cell.merge &= ~cell_merge::kContinuesAbove;
        if (!cell.HasText() && row == 0) cell.merge |= cell_merge::kFirstRowAbove;
    }
}

// The cells of the row above that span exactly left..right are continued by the row below.
void MarkContinuedAbove(FE_TABLE& table, u32 row, i64 left, i64 right) {
    // Cells of zero width are passed over, since they can share their left edge with the cell that
    // is wanted.
    u32 c = 0;
    while (c < table.columns && (table.Cell(row, c).left != left || table.Cell(row, c).width == 0)) ++c;
    Require(c < table.columns, ErrorCode::kInternal);
    // One cell may continue several above it: for 0..3000 under 0..1000 and 1000..3000 the edge
    // reached is 1000, then 3000, and both are marked. Stepping past the right edge is kInternal.
    for (;; ++c) {
        Require(c < table.columns, ErrorCode::kInternal);
        const u32 end = GroupEnd(table, row, c);
        for (u32 g = c; g <= end; ++g) table.Cell(row, g).merge |= cell_merge::kContinuedBelow;
        c = end;
        const i64 reached = table.Cell(row, c).Right();
        Require(reached <= right, ErrorCode::kInternal);
        if (reached == right) return;
    }
}

void MarkContinuations(FE_TABLE& table, u32 row) {
    for (u32 c = 0; c < table.columns; ++c) {
        if (!table.Cell(row, c).Has(cell_merge::kContinuesAbove)) continue;
        const u32 end = GroupEnd(table, row, c);
        for (u32 g = c; g <= end; ++g) table.Cell(row, g).merge |= cell_merge::kContinuesAbove;
        MarkContinuedAbove(table, row - 1, table.Cell(row, c).left, table.Cell(row, end).Right());
        c = end;
    }
}

}  // namespace

void NormalizeMerges(FE_TABLE& table) {
    for (u32 r = 0; r < table.rows; ++r) {
        NormalizeHorizontal(table, r);
        NormalizeVertical(table, r);
    }
    for (u32 r = 1; r < table.rows; ++r) MarkContinuations(table, r);
}

void BuildMergeSpans(FE_TABLE& table) {
    Vector<FE_MERGESPAN> open;
    Vector<bool> extended;
    for (u32 r = 0; r < table.rows; ++r) {
        extended.assign(open.size(), false);
        Vector<FE_MERGESPAN> opened;
        for (u32 c = 0; c < table.columns; ++c) {
            const TableCell& cell = table.Cell(r, c);
            const u32 end = cell.Has(cell_merge::kContinuesRight) ? GroupEnd(table, r, c) : c;
            const i64 left = cell.left, right = table.Cell(r, end).Right();
            if (cell.Has(cell_merge::kContinuesAbove) && r > 0) {
                for (size_t s = 0; s < open.size(); ++s) {
                    // Both edges must match, so a cell 0..3000 under areas 0..1000 and 1000..3000
                    // extends neither, and both are dropped as single rows.
                    if (open[s].left != left || open[s].right != right || extended[s]) continue;
                    open[s].lastRow = r;
                    extended[s] = true;
                    break;
                }
            } else if (cell.Has(cell_merge::kContinuedBelow)) {
                opened.push_back({r, r, c, end, left, right, cell.format});
            }
            c = end;
        }
        // An area opened in row 1 and extended in rows 2 and 3 is carried along until row 4 fails
        // to extend it, then stored as rows 1 to 3. The table's last row stores its extended areas
        // at once.
        for (size_t s = 0; s < open.size(); ++s) {
            if (extended[s] && r + 1 < table.rows) {
                opened.push_back(open[s]);
            } else if (open[s].lastRow > open[s].firstRow) {
                table.spans.push_back(open[s]);
            }
        }
        open = std::move(opened);
    }
    for (const FE_MERGESPAN& span : open) {
        if (span.lastRow > span.firstRow) table.spans.push_back(span);
    }
}

void FE_TABLE::Reset() {
    // The two vectors are moved out before the assignment and put back empty, so a pooled table
    // can use their storage again.
    Vector<TableCell> keptCells = std::move(cells);
    Vector<FE_MERGESPAN> keptSpans = std::move(spans);
    *this = FE_TABLE{};
    keptCells.clear();
    keptSpans.clear();
    cells = std::move(keptCells);
    spans = std::move(keptSpans);
}

void FE_TABLE::CopyCells(std::span<const HostCell> from) {
    cells.clear();
    cells.reserve(from.size());
    for (const HostCell& cell : from) {
        cells.push_back({cell.first, cell.last, cell.left, cell.width, cell.format,
                         static_cast<u16>(cell.merge & cell_merge::kHostMarks)});
    }
}

}  // namespace pvword::fltexp
