#include "common/limits.h"
#include "common/msdoc/cell.h"
#include "writer/content/table_writer.h"

// Writing the marks of the tables while the text of a block is written: Word ends a cell of a table of the
// outermost level with 7 and its row with a second 7; nested tables use paragraph marks with inner-cell flags.
namespace pvword::fltexp {
namespace {

constexpr char16_t kCellMark = 7;
constexpr char16_t kParagraphMark = 13;

bool HasNoOwnText(const TableCell& cell) { return !cell.HasText() || cell.Has(cell_merge::kNoOwnText); }

TableMark CellMark(u32 depth) {
    TableMark mark;
    mark.depth = depth;
    mark.character = depth == 1 ? kCellMark : kParagraphMark;
    mark.innerCell = depth > 1;
    return mark;
}

}  // namespace

void CFTableWriter::UpdateNextStart() {
    if (m_depth == 0) {
        m_current = kNoTable;
        const u32 next = m_stack.size() > 1 ? m_stack[1] : kNoTable;
        m_nextStart = next == kNoTable ? 0 : m_pool[next].first;
        return;
    }
    m_current = m_stack[m_depth];
    const FE_TABLE& table = m_pool[m_current];
    const TableCell& cell = table.Current();
    m_cellEnd = cell.last;
    m_nextStart = 0;
    const u32 below = m_depth + 1 < m_stack.size() ? m_stack[m_depth + 1] : kNoTable;
    if (below != kNoTable && cell.HasText() && m_pool[below].first >= cell.first && m_pool[below].first <= cell.last)
        m_nextStart = m_pool[below].first;
}

void CFTableWriter::EnterTables(u32 position) {
    while (m_nextStart != 0 && m_nextStart == position && m_depth + 1 < m_stack.size() &&
           m_stack[m_depth + 1] != kNoTable) {
        ++m_depth;
        UpdateNextStart();
    }
}

bool CFTableWriter::CurrentCellEmpty() const { return m_depth != 0 && HasNoOwnText(m_pool[m_current].Current()); }

void CFTableWriter::NextCell(TableMarkSink& sink, u32 paragraphLast) {
    for (bool again = true; again && m_depth != 0;) {
        FE_TABLE& table = m_pool[m_current];
        if (table.column + 1 < table.columns) {
            WriteCellMark(sink, table);
            ++table.column;
            again = HasNoOwnText(table.Current());
            if (again) UnmergeFoldingCell(table);
        } else {
            again = EndRow(sink, table, paragraphLast);
        }
        if (m_depth != 0) UpdateNextStart();
    }
}

// Cells past the last that a row definition holds fold into it, their texts as paragraphs of their own.
void CFTableWriter::WriteCellMark(TableMarkSink& sink, FE_TABLE& table) {
    if (table.column + 1 < kMaxCellsPerRow) return sink.PutTableMark(CellMark(m_depth));
    if (HasNoOwnText(table.Current())) return;
    TableMark mark;
    mark.character = kParagraphMark;
    mark.depth = m_depth;
    sink.PutTableMark(mark);
}

// The row definition's last cell takes the texts of the cells beyond it: when it is merged but one of those has
// text, the merge is undone, so that the text has a cell of its own to show in.
void CFTableWriter::UnmergeFoldingCell(FE_TABLE& table) {
    const u32 last = kMaxCellsPerRow - 1;
    if (table.column != last || table.columns < kMaxCellsPerRow) return;
    bool laterText = false;
    for (u32 c = table.column + 1; c < table.columns; ++c)
        laterText = laterText || !HasNoOwnText(table.Cell(table.row, c));
    if (!laterText) return;
    constexpr u16 kMergeBits = tcgrf::kFirstMerged | tcgrf::kMerged | tcgrf::kVertMerge | tcgrf::kVertRestart;
    Tc80& folding = table.tap.cells[last];
    Tc80& before = table.tap.cells[last - 1];
    if ((folding.tcgrf & tcgrf::kMerged) && (before.tcgrf & tcgrf::kFirstMerged)) before.tcgrf &= ~tcgrf::kFirstMerged;
    folding.tcgrf &= static_cast<u16>(~kMergeBits);
}

// Writes the row's end; true when the marks go on, at the next row's first cell or the parent's cell.
bool CFTableWriter::EndRow(TableMarkSink& sink, FE_TABLE& table, u32 paragraphLast) {
    sink.PutTableMark(CellMark(m_depth));
    TableMark end = CellMark(m_depth);
    end.rowEnd = m_depth == 1;
    end.innerRowEnd = m_depth > 1;
    end.row = &table.tap;
    sink.PutTableMark(end);
    if (table.row + 1 < table.rows) {
        ++table.row;
        table.column = 0;
        BuildRowTap(table);
        return HasNoOwnText(table.Current());
    }
    return LeaveTable(paragraphLast);
}

// The table is done: its next sibling takes its place on the stack, and the cell that held it may end too.
bool CFTableWriter::LeaveTable(u32 paragraphLast) {
    PushChain(m_depth, m_pool[m_current].next);
    --m_depth;
    UpdateNextStart();
    return m_depth != 0 && m_cellEnd <= paragraphLast;
}

}  // namespace pvword::fltexp
