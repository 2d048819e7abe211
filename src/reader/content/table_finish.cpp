/*
 * Lays out the finished rows and writes them to m_output as grids. FinishTable drives this when an
 * outermost row ends or a flush forces it: indents, horizontal merges, fitting of nested rows,
 * vertical merges, then grids. Nested rows sit in the lists of their own levels and are reached
 * through NestedRowRef from the row that holds them, so the later passes recurse from the outer
 * rows inward. Rows stay in m_levels until ResetLevels clears them, while the carried indent
 * outlives the table.
 */
#include <algorithm>

#include "platform/base/arithmetic.h"
#include "platform/base/error.h"
#include "reader/content/table_builder.h"

// Finishing a table of the outermost level: its rows are laid out for the host and become grids of the output.
namespace pvword {
namespace {

// A table that may still grow by rows continuing a vertical merge waits, unless the part is nearly full.
constexpr u32 kWaitLimit = 60000;

// Calls the visitor with each run of references to consecutive rows of one level.
template <class Visitor>
void ForEachNestedRun(const Vector<NestedRowRef>& refs, Visitor visit) {
    // Runs are half open: references to rows 0, 1 and 3 of one level give the runs 0 to 2 and 2 to
    // 3.
    for (size_t first = 0; first < refs.size();) {
        size_t end = first + 1;
        while (end < refs.size() && refs[end].level == refs[first].level && refs[end].row == refs[end - 1].row + 1)
            ++end;
        visit(first, end);
        first = end;
    }
}

}  // namespace

// A reference is made when a nested row is begun, and that row may end without being stored, so
// callers must be ready for null.
FI_ROW* FI_TABLE::NamedRow(const NestedRowRef& ref) {
    if (ref.level >= m_levels.size() || ref.row >= m_levels[ref.level].rows.size()) return nullptr;
    return &m_levels[ref.level].rows[ref.row];
}

void FI_TABLE::FinishTable(bool force) {
    Require(m_openLevels == 1, ErrorCode::kInternal);
    Vector<FI_ROW>& rows = m_levels.front().rows;
    if (rows.empty()) return;
    // While the table waits, its rows stay in m_levels and the next outer row end comes here
    // again. The wait ends when a flush sets force or the part's length reaches 60000.
    if (!force && (rows.back().mergeFlags & tc_merge::kVertical) && m_builder.Length() < kWaitLimit) return;
    IndentRows();
    if (m_mergeFlags & tc_merge::kHorizontal) {
        for (size_t r = 0; r < rows.size(); ++r) HorizontalMerges(rows[r]);
    }
    for (size_t r = 0; r < rows.size(); ++r) FitNested(rows[r]);
    const u32 count = static_cast<u32>(rows.size());
    if (m_mergeFlags & tc_merge::kVertical) VerticalMerges(0, 0, count - 1);
    for (u32 first = 0; first < count;) {
        u32 last = first;
        // If row 1 starts a block and rows 2 and 3 are joined above, the three make one grid; a
        // row outside a block makes its own.
        if (rows[first].linkFlags & row_link::kBlockStart) {
            while (last + 1 < count && (rows[last + 1].linkFlags & row_link::kJoinedAbove)) ++last;
        }
        BuildGrid(0, first, last);
        first = last + 1;
    }
    ResetLevels();
}

// Rows that reach left of the margin move right; a group of rows continuing a vertical merge moves as one, and
// the next group may go on with the same indent.
void FI_TABLE::IndentRows() {
    Vector<FI_ROW>& rows = m_levels.front().rows;
    for (size_t first = 0; first < rows.size();) {
        size_t end = first + 1;
        while (end < rows.size() && (rows[end].mergeFlags & tc_merge::kVertMerge)) ++end;
        const FI_ROW& head = rows[first];
        // The indent carries over if this group begins at the character right after the last group
        // moved, even when that one belonged to a table already finished.
        const bool carried = m_carryChar != 0 && m_carryIndent != 0 && head.jc == 0 && !head.cells.empty() &&
                             head.cells.front().firstChar == m_carryChar + 1;
        i32 smallest = carried ? m_carryIndent : 0;
        m_carryChar = 0;
        m_carryIndent = 0;
        // The leftmost row sets the shift for the group: lefts of -108 and -50 become 0 and 58.
        // With -108 carried, a row at 0 moves to 108, in line with the rows above it.
        for (size_t r = first; r < end; ++r) smallest = std::min(smallest, rows[r].left);
        if (smallest < 0) {
            const FI_ROW& tail = rows[end - 1];
            if (tail.jc == 0 && !tail.cells.empty()) {
                m_carryIndent = smallest;
                m_carryChar = tail.cells.back().lastChar;
            }
            for (size_t r = first; r < end; ++r) ShiftRow(rows[r], -smallest);
        }
        first = end;
    }
}

void FI_TABLE::ShiftRow(FI_ROW& row, i32 amount) {
    if (row.cells.empty()) return;
    FI_CELL& head = row.cells.front();
    if (m_ownWriter && head.left < 0 && head.Padding(kLeftSide) >= amount) {
        // Our own writer put the indent into the first cell's padding: only that cell's left edge moves.
        head.left += amount;
        // The right edge stays put: left -108, width 2000 and padding 108 become 0, 1892 and 0.
        // The padding test above keeps the u16 from going below zero.
        head.width -= amount;
        head.format.padding[kLeftSide] = static_cast<u16>(head.Padding(kLeftSide) - amount);
    } else {
        for (FI_CELL& cell : row.cells) cell.left += amount;
    }
    row.left = head.left;
}

void FI_TABLE::HorizontalMerges(FI_ROW& row) {
    MergeHorizontally(row, *this);
    for (const NestedRowRef& ref : Vector<NestedRowRef>(row.nestedRows)) {
        if (FI_ROW* nested = NamedRow(ref)) HorizontalMerges(*nested);
    }
}

void FI_TABLE::FitNested(FI_ROW& row) {
    TrimBordersAndPadding(row, m_ownWriter);
    for (const NestedRowRef& ref : row.nestedRows) {
        FI_ROW* nested = NamedRow(ref);
        if (!nested || nested->Removed()) continue;
        // The outer row is trimmed before this, and the nested row is fitted before its own nested
        // rows are visited, so sizes settle from the outside in.
        FitIntoCell(row, *nested);
        FitNested(*nested);
    }
}

void FI_TABLE::VerticalMerges(u32 level, u32 first, u32 last) {
    Vector<FI_ROW>& rows = m_levels[level].rows;
    if (first > last || last >= rows.size()) return;
    MergeVertically({std::span(rows).subspan(first, last - first + 1), m_cellTemplate}, *this);
    for (u32 r = first; r <= last; ++r) {
        const Vector<NestedRowRef> refs = rows[r].nestedRows;
        ForEachNestedRun(refs, [&](size_t from, size_t to) {
            if (to - from >= 2) VerticalMerges(refs[from].level, refs[from].row, refs[to - 1].row);
        });
    }
}

void FI_TABLE::BuildGrid(u32 level, u32 first, u32 last) {
    Vector<FI_ROW>& rows = m_levels[level].rows;
    Vector<FI_ROW*> kept;
    for (u32 r = first; r <= last && r < rows.size(); ++r) {
        if (!rows[r].Removed() && !rows[r].cells.empty()) kept.push_back(&rows[r]);
    }
    if (kept.empty()) return;
    const size_t columns = kept.front()->cells.size();
    HostTableGrid grid;
    grid.rows = Narrow<u16>(kept.size());
    grid.columns = Narrow<u16>(columns);
    for (FI_ROW* row : kept) {
        // A grid has one column count, taken from the first kept row; a row that differs here is
        // an internal error.
        Require(row->cells.size() == columns, ErrorCode::kInternal);
        for (FI_CELL& cell : row->cells) {
            cell.formatIndex = InternCellFormat(cell.format);
            grid.cells.push_back(
                {cell.firstChar, cell.lastChar, cell.left, cell.width, cell.formatIndex, cell.hostFlags, {}});
        }
    }
    m_output.grids.push_back(std::move(grid));
    for (const FI_ROW* row : kept) BuildNestedGrids(*row);
}

// Nested tables follow the table that holds them; rows joined by a vertical merge make one grid.
void FI_TABLE::BuildNestedGrids(const FI_ROW& row) {
    const Vector<NestedRowRef> refs = row.nestedRows;
    ForEachNestedRun(refs, [&](size_t first, size_t end) {
        for (size_t at = first; at < end;) {
            const FI_ROW* head = NamedRow(refs[at]);
            size_t stop = at + 1;
            if (head && (head->linkFlags & row_link::kBlockStart)) {
                while (stop < end && NamedRow(refs[stop]) && (NamedRow(refs[stop])->linkFlags & row_link::kJoinedAbove))
                    ++stop;
            }
            if (head) BuildGrid(refs[at].level, refs[at].row, refs[stop - 1].row);
            at = stop;
        }
    });
}

u16 FI_TABLE::InternCellFormat(const HostCellFormat& format) {
    Vector<HostCellFormat>& formats = m_output.formats;
    for (size_t i = 0; i < formats.size(); ++i) {
        // Formats are shared when their bytes are equal. Indexes count from 1, so the first format
        // gets 1, whether found here or just added.
        if (SameBytes(BytesOf(formats[i]), BytesOf(format))) return static_cast<u16>(i + 1);
    }
    formats.push_back(format);
    return Narrow<u16>(formats.size());
}

void FI_TABLE::ResetLevels() {
    // m_maxDepth bounds the levels this table opened. The carry fields are left as they are, so
    // that IndentRows can go on with the indent in the next table.
    for (u32 level = 0; level < m_maxDepth && level < m_levels.size(); ++level) m_levels[level].rows.clear();
    m_maxDepth = 1;
    m_nestedEndChar = 0;
    m_mergeFlags = 0;
}

}  // namespace pvword
