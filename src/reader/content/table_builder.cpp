#include "reader/content/table_builder.h"

#include <algorithm>

#include "common/limits.h"
#include "platform/base/arithmetic.h"
#include "platform/base/error.h"

namespace pvword {
namespace {

// A level's template row starts with room for this many cells and grows by the step.
constexpr u32 kFirstSlots = 65;
constexpr u32 kSlotStep = 10;

// Conditional-format flags of a cell's paragraph ([MS-DOC] gives them no name) that start and end a table.
constexpr u32 kCellStartsTable = 64;
constexpr u32 kCellEndsTable = 128;

}  // namespace

void FI_TABLELEVEL::GrowSlots() {
    slots += slots == 0 ? kFirstSlots : kSlotStep;
    templateRow.cells.resize(slots);
}

void FI_TABLELEVEL::ClearTemplate() {
    const size_t count = templateRow.cells.size();
    templateRow = FI_ROW{};
    templateRow.cells.resize(count);
}

FI_TABLE::FI_TABLE(CFPartBuilder& builder, CFPartRecords& records, const CWState& current)
    : m_builder(builder),
      m_records(records),
      m_current(current),
      m_defaultFormat(DefaultCellFormat()),
      m_cellTemplate(CellTemplate()) {
    m_levels.emplace_back().GrowSlots();
    m_levels.back().flags = FI_TABLELEVEL::kTableStarts;
}

FI_CELL& FI_TABLE::CurrentCell() {
    FI_TABLELEVEL& level = Current();
    if (level.curCell >= level.slots) level.GrowSlots();
    return level.templateRow.cells[level.curCell];
}

void FI_TABLE::SetDepth(i32 depth) {
    const u32 next = static_cast<u32>(std::clamp<i32>(depth, 0, static_cast<i32>(kMaxTableDepth)));
    if (next < m_depth && m_rowEndPending) Current().flags |= FI_TABLELEVEL::kTableEnded;
    if (next > m_depth && m_depth == 0) Current().flags |= FI_TABLELEVEL::kTableStarts;
    m_depth = next;
    if (!m_rowEndPending) return;
    m_rowEndPending = false;
    EndRow(m_pendingNested);
}

bool FI_TABLE::CellEnd(u32 position, u32 cellFlags) {
    m_cellFlags = cellFlags;
    m_cellPending = true;
    if (m_depth > m_openLevels) m_nestedEndChar = 0;
    // The older formats end the cell at its mark; a mark right after a nested table ends the cell that holds it.
    if (m_legacyCellMarks || (position != 0 && position == m_nestedEndChar)) {
        AddParagraph(position, position);
        m_nestedEndChar = 0;
        return false;
    }
    return true;
}

void FI_TABLE::AddParagraph(u32 firstChar, u32 lastChar) {
    const u32 depth = std::max<u32>(m_depth, m_openLevels);
    Current().flags |= FI_TABLELEVEL::kHasContent;
    FI_CELL& cell = CurrentCell();
    if (cell.firstChar == 0) cell.firstChar = Narrow<u16>(firstChar);
    if (depth > m_openLevels) {
        m_maxDepth = std::max(m_maxDepth, depth);
        while (m_levels.size() < depth) m_levels.emplace_back().GrowSlots();
        while (m_openLevels < depth) OpenNestedLevels(firstChar);
    }
    if (m_cellPending) CloseCell(lastChar);
}

// The current level's row gets references to the rows of the next level that begin in its cell, up to the one
// that is about to be filled; the next level becomes current.
void FI_TABLE::OpenNestedLevels(u32 firstChar) {
    FI_ROW& outer = Current().templateRow;
    FI_TABLELEVEL& inner = m_levels[m_openLevels];
    const u32 innerRows = static_cast<u32>(inner.rows.size());
    u32 next = innerRows;
    for (const NestedRowRef& ref : outer.nestedRows) {
        if (ref.level == m_openLevels) next = ref.row + 1;
    }
    for (u32 row = next; row <= innerRows; ++row) outer.nestedRows.push_back({m_openLevels, row});
    FI_CELL& first = inner.templateRow.cells[inner.curCell];
    if (first.firstChar == 0) first.firstChar = Narrow<u16>(firstChar);
    inner.flags |= FI_TABLELEVEL::kHasContent | FI_TABLELEVEL::kTableStarts;
    ++m_openLevels;
}

void FI_TABLE::CloseCell(u32 lastChar) {
    m_cellPending = false;
    m_lastCellChar = lastChar;
    FI_TABLELEVEL& level = Current();
    CurrentCell().lastChar = Narrow<u16>(lastChar);
    if (m_cellFlags & kCellStartsTable) level.flags |= FI_TABLELEVEL::kTableStarts;
    if (m_cellFlags & kCellEndsTable) level.flags |= FI_TABLELEVEL::kTableEnded;
    m_cellFlags = 0;
    // The nested table inside this cell ends with it.
    if (!level.templateRow.nestedRows.empty()) {
        const NestedRowRef last = level.templateRow.nestedRows.back();
        if (last.level < m_levels.size() && last.row < m_levels[last.level].rows.size()) {
            m_levels[last.level].rows[last.row].linkFlags |= row_link::kTableBreak;
        }
    }
    ++level.curCell;
    if (level.curCell >= level.slots) level.GrowSlots();
}

void FI_TABLE::SetRowEndPending(bool nested) {
    Require(!m_rowEndPending, ErrorCode::kInternal);
    m_rowEndPending = true;
    m_pendingNested = nested;
    m_rowTap = m_current.tap;
}

void FI_TABLE::FlushPendingRow() {
    if (m_rowEndPending) {
        m_rowEndPending = false;
        EndRow(m_pendingNested);
    }
    if (!m_levels.front().rows.empty()) FinishTable(true);
}

void FI_TABLE::EndRow(bool nested) {
    RowFromTap();
    FI_TABLELEVEL& level = Current();
    // A row end of a deeper level than any open one ends the current row as an outer one.
    nested = nested && m_openLevels > 1;
    if (level.curCell == 0) {
        level.flags = 0;
        level.ClearTemplate();
        if (nested) --m_openLevels;  // the level has nothing to close
        return;
    }
    FI_ROW& row = level.rows.emplace_back(level.templateRow);
    row.cells.resize(level.curCell);
    if (level.rows.size() > 1 && level.prevLastChar != 0 && level.prevLastChar + 1 != row.cells.front().firstChar) {
        level.rows[level.rows.size() - 2].linkFlags |= row_link::kTableBreak;  // something lies between them
    }
    level.prevLastChar = row.cells.back().lastChar;
    level.curCell = 0;
    level.flags = 0;
    level.ClearTemplate();
    if (!nested) return FinishTable(false);
    m_nestedEndChar = level.prevLastChar;
    level.prevLastChar = 0;
    --m_openLevels;
}

bool FI_TABLE::HasOpenVerticalMerge() const {
    const Vector<FI_ROW>& rows = m_levels.front().rows;
    return !rows.empty() && (rows.back().mergeFlags & tc_merge::kVertical) != 0;
}

bool FI_TABLE::InsideCell() const {
    const FI_TABLELEVEL& level = m_levels[m_openLevels - 1];
    return level.curCell != 0 || level.templateRow.cells.front().firstChar != 0;
}

// Whatever is left of a table when its part ends (a row without its end, rows of a story that is not kept) names
// positions of that part's text, and goes with it.
void FI_TABLE::Clear() {
    m_output = {};
    for (FI_TABLELEVEL& level : m_levels) {
        level.rows.clear();
        level.ClearTemplate();
        level.curCell = 0;
        level.prevLastChar = 0;
        level.flags = 0;
    }
    m_openLevels = m_maxDepth = 1;
    m_cellPending = m_rowEndPending = false;
    m_mergeFlags = 0;
    m_lastCellChar = m_nestedEndChar = m_carryChar = 0;
    m_carryIndent = 0;
}

TableOutput FI_TABLE::TakeOutput() { return std::exchange(m_output, {}); }

}  // namespace pvword
