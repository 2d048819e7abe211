#include "platform/base/arithmetic.h"
#include "reader/content/table_builder.h"

// When the text of merged cells is removed from the part, the positions that the builder keeps follow it.
namespace pvword {
namespace {

u16 MovedDown(u32 position, u32 last, u32 count) {
    return static_cast<u16>(position >= last && position >= count ? position - count : position);
}

void MoveCells(std::span<FI_CELL> cells, u32 last, u32 count) {
    for (FI_CELL& cell : cells) {
        cell.firstChar = MovedDown(cell.firstChar, last, count);
        cell.lastChar = MovedDown(cell.lastChar, last, count);
    }
}

bool Merged(const FI_CELL& cell) { return cell.Has(HostCell::kMergedLeft) || cell.Has(HostCell::kMergedAbove); }

// A row that the range cuts into: its cells wholly inside go, or keep their place without text when merged; the
// cells after a gap close up, and the cell that holds the rest of the range shrinks.
void CutRow(FI_ROW& row, u32 first, u32 last) {
    Vector<FI_CELL>& cells = row.cells;
    size_t at = 0;
    while (at < cells.size() && cells[at].lastChar < first) ++at;
    bool taken = false;
    i32 edge = 0;
    while (at < cells.size() && cells[at].firstChar >= first && cells[at].lastChar <= last) {
        if (Merged(cells[at])) {
            cells[at].lastChar = static_cast<u16>(cells[at].firstChar - 1);
            ++at;
            continue;
        }
        if (!taken) edge = cells[at].left;
        taken = true;
        cells.erase(cells.begin() + static_cast<ptrdiff_t>(at));
    }
    if (taken) {
        for (size_t i = at; i < cells.size(); ++i) {
            cells[i].left = edge;
            edge += cells[i].width;
        }
    }
    MoveCells(std::span(cells).subspan(at), last, last - first + 1);
}

}  // namespace

void FI_TABLE::RemoveText(u32 first, u32 last) {
    for (const u16 orphan : m_builder.DeleteParagraphRange(first, last)) m_records.Remove(orphan);
    RemoveParagraphs(first, last);
}

void FI_TABLE::RemoveParagraphs(u32 first, u32 last) {
    const u32 count = last - first + 1;
    for (FI_TABLELEVEL& level : m_levels) level.prevLastChar = MovedDown(level.prevLastChar, last, count);
    for (FI_ROW& row : m_levels.front().rows) RemoveFromRows(row, first, last);
    m_carryChar = MovedDown(m_carryChar, last, count);
    m_nestedEndChar = MovedDown(m_nestedEndChar, last, count);
    m_lastCellChar = MovedDown(m_lastCellChar, last, count);
}

void FI_TABLE::MarkRemoved(FI_ROW& row) {
    row.linkFlags |= row_link::kRemoved;
    for (const NestedRowRef& ref : row.nestedRows) {
        if (FI_ROW* nested = NamedRow(ref)) MarkRemoved(*nested);
    }
    row.nestedRows.clear();
}

// True when the row counts as removed.
bool FI_TABLE::RemoveFromRows(FI_ROW& row, u32 first, u32 last) {
    if (row.Removed()) return true;
    if (row.cells.empty() || row.cells.back().lastChar < first) return false;
    if (row.cells.front().firstChar >= first && row.cells.back().lastChar <= last) {
        MarkRemoved(row);
        return true;
    }
    if (row.cells.front().firstChar > last) {
        MoveCells(row.cells, last, last - first + 1);
    } else {
        CutRow(row, first, last);
    }
    Vector<NestedRowRef> kept;
    for (const NestedRowRef& ref : row.nestedRows) {
        FI_ROW* nested = NamedRow(ref);
        if (nested && !RemoveFromRows(*nested, first, last)) {
            kept.push_back(ref);
            continue;
        }
        // A removed row that ended its table leaves the end to the row above it.
        const bool follows = !kept.empty() && kept.back().level == ref.level && kept.back().row + 1 == ref.row;
        if (nested && (nested->linkFlags & row_link::kTableBreak) && follows) {
            if (FI_ROW* above = NamedRow(kept.back())) above->linkFlags |= row_link::kTableBreak;
        }
    }
    row.nestedRows = std::move(kept);
    return false;
}

}  // namespace pvword
