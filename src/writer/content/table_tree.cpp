#include <algorithm>

#include "common/limits.h"
#include "platform/base/error.h"
#include "writer/content/table_writer.h"

// The tables of a block as one tree by text position: each table lies after its elder siblings and inside a cell
// of its parent. Tables that overlap otherwise are kInternal.
namespace pvword::fltexp {
namespace {

constexpr u32 kRoot = 0;

// The first and last positions of the cells that have text; false for a table without any.
bool TextRange(const FE_TABLE& table, u32 fromRow, u32& first, u32& last) {
    first = 0xFFFFFFFF;
    last = 0;
    for (size_t i = size_t{fromRow} * table.columns; i < table.cells.size(); ++i) {
        const TableCell& cell = table.cells[i];
        if (!cell.HasText()) continue;
        first = std::min<u32>(first, cell.first);
        last = std::max<u32>(last, cell.last);
    }
    return last != 0;
}

// The first position of a row's text, 0 for a row without text.
u32 RowStart(const FE_TABLE& table, u32 row) {
    u32 start = 0;
    for (u32 c = 0; c < table.columns; ++c) {
        const TableCell& cell = table.Cell(row, c);
        if (cell.HasText() && (start == 0 || cell.first < start)) start = cell.first;
    }
    return start;
}

// The row that a break just before it cuts off, or 0 when the break lies inside a row or before a row whose
// cells continue those above: the table is then kept whole, and the break follows it.
u32 RowAfterBreak(const FE_TABLE& table, u32 position) {
    for (u32 row = 1; row < table.rows; ++row) {
        const u32 start = RowStart(table, row);
        if (start == 0 || start < position + 1) continue;
        if (start > position + 1) return 0;
        for (u32 c = 0; c < table.columns; ++c) {
            if (table.Cell(row, c).Has(cell_merge::kContinuesAbove)) return 0;
        }
        return row;
    }
    return 0;
}

// The rows from `row` on become the new table, which begins after the break.
void MoveRows(FE_TABLE& old, FE_TABLE& table, u32 row, u32 position) {
    table.parent = kRoot;
    table.level = 1;
    table.rows = old.rows - row;
    table.columns = old.columns;
    table.cells.assign(old.cells.begin() + ptrdiff_t{row} * old.columns, old.cells.end());
    table.first = position + 1;
    table.last = old.last;
    for (FE_MERGESPAN span : old.spans) {
        if (span.firstRow < row) continue;
        span.firstRow -= row;
        span.lastRow -= row;
        table.spans.push_back(span);
    }
    std::erase_if(old.spans, [&](const FE_MERGESPAN& span) { return span.firstRow >= row; });
    old.rows = row;
    old.cells.resize(size_t{row} * old.columns);
    old.last = position;
}

}  // namespace

u32 CFTableWriter::TakeTable() {
    Require(m_used < m_pool.size(), ErrorCode::kInternal);
    m_pool[m_used].Reset();
    return m_used++;
}

void CFTableWriter::BuildTables(const CFTextBlock& block) {
    m_block = &block;
    m_used = 0;
    m_depth = 0;
    m_current = kNoTable;
    m_nextStart = m_cellEnd = 0;
    m_stack.clear();
    const size_t count = block.Tables().size() + block.NestedTables().size() + block.TableList().size();
    if (count == 0) return;
    // Each break may split a table in two.
    const size_t room = count + 1 + block.Count(BlockTable::kSectionRuns);
    if (m_pool.size() < room) m_pool.resize(room);
    TakeTable();
    u32 maxLevel = 1;
    ReadTableList(block.Tables(), maxLevel);
    ReadTableList(block.NestedTables(), maxLevel);
    ReadTableList(block.TableList(), maxLevel);
    if (m_pool[kRoot].firstChild == kNoTable) return;
    SplitAtBreaks(block);
    FillStack(maxLevel);
}

void CFTableWriter::ReadTableList(const Vector<HostTableView>& list, u32& maxLevel) {
    const u32 formats = m_block->Count(BlockTable::kCellFormats);
    for (const HostTableView& view : list) {
        const u32 index = TakeTable();
        FE_TABLE& table = m_pool[index];
        table.rows = view.head.rows;
        table.columns = view.head.columns;
        Require(table.rows != 0 && table.columns != 0, ErrorCode::kInternal);
        Require(view.CellCount() == table.rows * table.columns, ErrorCode::kInternal);
        Vector<HostCell> cells;
        for (u32 i = 0; i < view.CellCount(); ++i) cells.push_back(view.Cell(i));
        table.CopyCells(cells);
        for (const TableCell& cell : table.cells) Require(cell.format <= formats, ErrorCode::kInternal);
        // A table without any text has nothing to write.
        if (!TextRange(table, 0, table.first, table.last)) {
            --m_used;
            continue;
        }
        NormalizeMerges(table);
        BuildMergeSpans(table);
        Place(index, maxLevel);
        BuildTableBorders(m_pool[index]);
        BuildRowTap(m_pool[index]);
    }
}

void CFTableWriter::AppendChild(u32 parent, u32 child, u32 after) {
    FE_TABLE& p = m_pool[parent];
    FE_TABLE& t = m_pool[child];
    t.parent = parent;
    t.level = parent == kRoot ? 1 : m_pool[parent].level + 1;
    if (after == kNoTable) {
        t.next = p.firstChild;
        p.firstChild = child;
        if (p.lastChild == kNoTable) p.lastChild = child;
        return;
    }
    t.next = m_pool[after].next;
    m_pool[after].next = child;
    if (p.lastChild == after) p.lastChild = child;
}

void CFTableWriter::Place(u32 index, u32& maxLevel) {
    const FE_TABLE& t = m_pool[index];
    u32 parent = kRoot;
    for (u32 level = 1;; ++level) {
        Require(level <= kMaxTableDepth, ErrorCode::kInternal);
        maxLevel = std::max(maxLevel, level);
        const FE_TABLE& p = m_pool[parent];
        if (p.firstChild == kNoTable) return AppendChild(parent, index, kNoTable);
        const FE_TABLE& last = m_pool[p.lastChild];
        if (t.first > last.last) return AppendChild(parent, index, p.lastChild);
        u32 inside = kNoTable;
        if (t.first >= last.first) {
            inside = p.lastChild;
        } else if (t.last < m_pool[p.firstChild].first) {
            return AppendChild(parent, index, kNoTable);
        } else {
            u32 sibling = p.firstChild;
            while (t.last > m_pool[sibling].last) {
                const u32 next = m_pool[sibling].next;
                Require(next != kNoTable, ErrorCode::kInternal);
                if (t.last < m_pool[next].first) {
                    Require(t.first > m_pool[sibling].last, ErrorCode::kInternal);
                    return AppendChild(parent, index, sibling);
                }
                sibling = next;
            }
            inside = sibling;
        }
        const FE_TABLE& host = m_pool[inside];
        Require(t.first >= host.first && t.last <= host.last, ErrorCode::kInternal);
        parent = inside;
    }
}

// A section break inside a table cuts it between two rows.
void CFTableWriter::SplitAtBreaks(const CFTextBlock& block) {
    for (u32 i = 0; i < block.Count(BlockTable::kSectionRuns); ++i) SplitAt(block.SectionRun(i).position);
}

bool CFTableWriter::SplitAt(u32 position) {
    u32 index = m_pool[kRoot].firstChild;
    while (index != kNoTable && !(m_pool[index].first <= position && position <= m_pool[index].last))
        index = m_pool[index].next;
    // A break at a table's end, where a section ends with the table, cuts nothing.
    if (index == kNoTable || m_pool[index].last == position) return false;
    const u32 row = RowAfterBreak(m_pool[index], position);
    if (row == 0) return false;
    const u32 split = TakeTable();
    FE_TABLE& old = m_pool[index];
    MoveRows(old, m_pool[split], row, position);
    m_pool[split].next = old.next;
    old.next = split;
    if (m_pool[kRoot].lastChild == index) m_pool[kRoot].lastChild = split;
    MoveNestedTables(index, split, position);
    for (const u32 both : {index, split}) {
        BuildTableBorders(m_pool[both]);
        BuildRowTap(m_pool[both]);
    }
    return true;
}

// Nested tables after the break go with the rows they lie in.
void CFTableWriter::MoveNestedTables(u32 from, u32 to, u32 position) {
    FE_TABLE& old = m_pool[from];
    FE_TABLE& table = m_pool[to];
    u32* link = &old.firstChild;
    u32 previous = kNoTable;
    while (*link != kNoTable && m_pool[*link].first <= position) {
        previous = *link;
        link = &m_pool[*link].next;
    }
    table.firstChild = *link;
    table.lastChild = table.firstChild == kNoTable ? kNoTable : old.lastChild;
    old.lastChild = previous;
    *link = kNoTable;
    for (u32 child = table.firstChild; child != kNoTable; child = m_pool[child].next) m_pool[child].parent = to;
}

void CFTableWriter::PushChain(u32 from, u32 table) {
    for (u32 level = from; level < m_stack.size(); ++level) {
        m_stack[level] = table;
        if (table != kNoTable) table = m_pool[table].firstChild;
    }
}

void CFTableWriter::FillStack(u32 maxLevel) {
    m_stack.assign(maxLevel + 2, kNoTable);
    PushChain(1, m_pool[kRoot].firstChild);
    const FE_TABLE& first = m_pool[m_pool[kRoot].firstChild];
    m_nextStart = first.first;
    m_cellEnd = first.cells.front().last;
}

}  // namespace pvword::fltexp
