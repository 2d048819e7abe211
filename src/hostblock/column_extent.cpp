/*
 * Finds the paragraph run, character run and table cells that hold one text position, and from
 * them the left and right bounds of its text. GetColumnExtentAt resets the answer, starts with the
 * page's width between its margins, and lets each cell entered replace those bounds. The steps
 * share one FE_COLUMNEXTENT, in which depth, cellLeft and cellWidths build up from the outer cell
 * to the inner one.
 */
#include "hostblock/column_extent.h"

namespace pvword {

namespace {

// Copies the question into a fresh object, so every answer field falls back to its default. A
// field added to the question must be copied here too, or it is lost.
void ClearAnswer(FE_COLUMNEXTENT& extent) {
    FE_COLUMNEXTENT question;
    question.pageWidth = extent.pageWidth;
    question.pageHeight = extent.pageHeight;
    question.leftMargin = extent.leftMargin;
    question.topMargin = extent.topMargin;
    question.rightMargin = extent.rightMargin;
    question.bottomMargin = extent.bottomMargin;
    question.position = extent.position;
    extent = question;
}

bool FindParagraph(FE_COLUMNEXTENT& extent, const CFTextBlock& block) {
    for (u32 i = 0; i < block.Count(BlockTable::kParaRuns); ++i) {
        const FI_PARARUN run = block.ParaRun(i);
        // The first run that ends at or after the position wins, so position 0 gets the first run
        // although the caller then reports it as outside.
        if (extent.position > run.last) continue;
        const FI_PARAFORMAT format = block.ParaFormat(run.format - 1);
        extent.paraRun = run;
        extent.paraFormat = format;
        extent.leftIndent = static_cast<i16>(format.leftIndent.get());
        extent.spaceBefore = static_cast<i16>(format.spaceBefore.get());
        extent.rightIndent = static_cast<i16>(format.rightIndent.get());
        extent.spaceAfter = static_cast<i16>(format.spaceAfter.get());
        return true;
    }
    return false;
}

// The last run is taken when no earlier one reaches the position.
void FindCharRun(FE_COLUMNEXTENT& extent, const CFTextBlock& block) {
    const u32 runs = block.Count(BlockTable::kCharRuns);
    u32 chosen = runs - 1;
    for (u32 i = 0; i + 1 < runs; ++i) {
        const FI_CHARRUN run = block.CharRun(i);
        // A run with first 5 and count 3 covers 5 to 7: position 7 selects it, position 8 goes on
        // to the next.
        if (run.count != 0 && run.first + run.count > extent.position) {
            chosen = i;
            break;
        }
    }
    extent.charRun = block.CharRun(chosen);
    extent.charFormat = block.CharFormat(extent.charRun->format - 1);
}

// A cell's content lies within its borders and padding; widths left unset by an inner cell keep the outer one's.
void EnterCell(FE_COLUMNEXTENT& extent, const CFTextBlock& block, const HostTableView& table, const HostCell& cell) {
    extent.cellLeft += cell.left;
    extent.cell = cell;
    if (cell.format != 0) {
        const HostCellFormat format = block.CellFormat(cell.format - 1);
        extent.cellFormat = format;
        for (size_t side = 0; side < 4; ++side) {
            const i16 border = static_cast<i16>(format.borderWidth[side].get());
            const i16 padding = static_cast<i16>(format.padding[side].get());
            if (border > 0) extent.cellWidths[side] = border;
            if (padding > 0) extent.cellWidths[4 + side] = padding;
        }
    }
    // With cellLeft 100, width 2000, and a padding of 80 and a border of 10 on either side, left
    // is 190 and right is 2010. Where borders and padding exceed the width, right is held at left.
    const auto& widths = extent.cellWidths;
    extent.left = extent.cellLeft + widths[4 + kLeftSide] + widths[kLeftSide];
    extent.right = std::max(extent.left, cell.width - widths[4 + kRightSide] - widths[kRightSide] + extent.cellLeft);
    // These pointers refer to elements of the block's table lists, so they hold no longer than
    // those lists stay unchanged.
    if (extent.depth++ == 0) extent.outerTable = &table;
    extent.innerTable = &table;
}

// Walks one list of tables in text order; true when the position lies in one of them. Within the first table found,
// the list of nested tables takes over from the main list.
bool FindInTables(FE_COLUMNEXTENT& extent, const CFTextBlock& block, const Vector<HostTableView>& tables) {
    bool found = false;
    for (const HostTableView& table : tables) {
        if (table.CellCount() == 0) continue;
        if (table.Cell(0).first > extent.position) break;
        if (extent.position > table.Cell(table.CellCount() - 1).last) continue;
        for (u32 c = 0; c < table.CellCount(); ++c) {
            const HostCell cell = table.Cell(c);
            if (cell.last < extent.position) continue;
            EnterCell(extent, block, table, cell);
            break;
        }
        found = true;
        // With nested tables present, the main list supplies just the outermost cell. Without them
        // the walk goes on, and a later table of the same list that also holds the position is
        // entered as a deeper level.
        if (&tables == &block.Tables() && extent.depth == 1 && !block.NestedTables().empty()) break;
    }
    return found;
}

void FindCells(FE_COLUMNEXTENT& extent, const CFTextBlock& block) {
    if (FindInTables(extent, block, block.Tables()) && extent.depth == 1)
        FindInTables(extent, block, block.NestedTables());
}

}  // namespace

bool GetColumnExtentAt(FE_COLUMNEXTENT& extent, const CFTextBlock& block) {
    ClearAnswer(extent);
    // A signed difference: a page 1000 wide with margins of 600 each gives -200. It stands, with
    // left at 0, when no cell is entered.
    extent.right = static_cast<i32>(i64{extent.pageWidth} - extent.rightMargin - extent.leftMargin);
    const u32 paraRuns = block.Count(BlockTable::kParaRuns);
    const bool inside = paraRuns != 0 && block.ParaRun(0).first == 1 && extent.position != 0 &&
                        extent.position <= block.ParaRun(paraRuns - 1).last;
    // Past the last paragraph run the search ends here, leaving the character run and the cells
    // unset.
    if (!FindParagraph(extent, block)) return false;
    FindCharRun(extent, block);
    FindCells(extent, block);
    return inside;
}

}  // namespace pvword
