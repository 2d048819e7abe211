#include <algorithm>

#include "common/limits.h"
#include "reader/content/table_merges.h"

// The vertical-merge pass. A cell that starts or continues a vertical merge opens a span (with the cells merged
// into it horizontally); a continuing span is linked to the span of the row above that has the same edges. Linked
// spans are aligned, by inserting cells, until both have the same number of cells before, inside and after them,
// and are then joined: the rows form one block of the host's grid and the lower cells are merged into the upper.
namespace pvword {
namespace {

constexpr u32 kNone = 0xFFFFFFFF;
// Aligning a pair takes a few insertions; rows never need to grow past this many cells.
constexpr size_t kMaxAlignSteps = 16;
constexpr size_t kMaxGrownCells = 4 * kMaxCellsPerRow;

struct Span {
    u32 row = 0;
    u32 blockFirst = 0;  // the first row of its block
    u32 first = 0, last = 0;
    i64 left = 0, right = 0;
    u32 after = 0;  // cells after it in its row
    u32 above = kNone, below = kNone;
    bool continuation = false, atStart = false, atEnd = false;

    u32 Inside() const { return last - first + 1; }
};

struct RowRecord {
    u32 firstSpan = 0, spanCount = 0;
    bool joinedAbove = false, joinedBelow = false;
};

class VerticalPass {
public:
    VerticalPass(VerticalMergeInput input, CellTextRemover& remover) : m_in(input), m_remover(remover) {}

    void Run();

private:
    void CollectSpans(u32 row);
    void LinkOrCut(u32 span);
    bool Align(u32 below);
    bool AlignStep(Span& s, Span& a);
    void AddCells(u32 row, u32 after, u32 count);
    void AddCellsUpwards(u32 row, u32 after, u32 count);
    void UpdateSpans(u32 row, u32 at, u32 count);
    void Spread(FI_ROW& row, u32 at, u32 count, i64 rightEdge);
    void Cut(const Span& s, const Span& a);
    void Join(u32 below);
    void ShareEdgeFlags(u32 span);

    VerticalMergeInput m_in;
    CellTextRemover& m_remover;
    Vector<Span> m_spans;
    Vector<RowRecord> m_rows;
};

void ClearSide(FI_CELL& cell, HostSide side) {
    cell.RemoveBorder(side);
    cell.format.padding[side] = 0;
}

// A piece of a horizontal merge that may be shared out again: merged into the cell before, with no side of its own.
bool IsPlainPiece(const FI_CELL& cell) {
    return cell.Has(HostCell::kMergedLeft) && cell.width >= 0 && cell.SideWidths() == 0;
}

// The cell that the spread starts from: the cell itself, or the first cell before it that is no plain piece; the
// pieces' widths are shared out too. Only a cell merged into the one above resizes the first cell of its merge.
struct SpreadBase {
    u32 index = 0;
    i64 sum = 0;
    bool resize = false;
};

SpreadBase FindSpreadBase(Vector<FI_CELL>& cells, u32 at) {
    FI_CELL& x = cells[at];
    SpreadBase found{at, 0, false};
    if (!x.Has(HostCell::kMergedLeft)) return found;
    if (!IsPlainPiece(x)) {
        for (const HostSide side : {kLeftSide, kRightSide}) ClearSide(x, side);
        return found;
    }
    while (found.index > 0 && IsPlainPiece(cells[found.index])) found.sum += cells[found.index--].width;
    if (cells[found.index].StartsHorizontalMerge()) {
        found.resize = x.Has(HostCell::kMergedAbove);
        if (!found.resize) found.sum = 0;
    }
    return found;
}

void TakeVerticalSides(FI_CELL& cell, const FI_CELL& from) {
    for (const HostSide side : {kTopSide, kBottomSide}) cell.CopySide(from, side);
}

void VerticalPass::Run() {
    m_rows.resize(m_in.rows.size());
    for (u32 r = 0; r < m_in.rows.size(); ++r) CollectSpans(r);
    for (u32 span = 0; span < m_spans.size(); ++span) LinkOrCut(span);
    for (u32 r = 1; r < m_rows.size(); ++r) {
        for (u32 i = 0; i < m_rows[r].spanCount; ++i) {
            if (m_in.rows[r].Removed()) break;
            const u32 span = m_rows[r].firstSpan + i;
            if (m_spans[span].above == kNone) continue;
            if (Align(span)) {
                Join(span);
            } else {
                Cut(m_spans[span], m_spans[m_spans[span].above]);
            }
        }
    }
}

void VerticalPass::CollectSpans(u32 r) {
    const Vector<FI_CELL>& cells = m_in.rows[r].cells;
    m_rows[r].firstSpan = static_cast<u32>(m_spans.size());
    for (u32 c = 0; c < cells.size(); ++c) {
        if (!(cells[c].mergeFlags & tc_merge::kVertical)) continue;
        Span span;
        span.row = span.blockFirst = r;
        span.first = span.last = c;
        if (cells[c].StartsHorizontalMerge()) {
            while (span.last + 1 < cells.size() && cells[span.last + 1].Has(HostCell::kMergedLeft)) ++span.last;
        }
        span.left = cells[c].left;
        span.right = cells[span.last].Right();
        span.continuation = (cells[c].mergeFlags & tc_merge::kVertMerge) != 0;
        span.atStart = c == 0;
        span.atEnd = span.last + 1 == cells.size();
        span.after = static_cast<u32>(cells.size()) - 1 - span.last;
        m_spans.push_back(span);
        c = span.last;
    }
    m_rows[r].spanCount = static_cast<u32>(m_spans.size()) - m_rows[r].firstSpan;
}

// A continuing span joins the span above with the same edges; without one it starts afresh, with no top edge.
void VerticalPass::LinkOrCut(u32 index) {
    Span& span = m_spans[index];
    if (!span.continuation) return;
    if (span.row > 0) {
        const RowRecord& above = m_rows[span.row - 1];
        for (u32 i = above.firstSpan; i < above.firstSpan + above.spanCount; ++i) {
            if (m_spans[i].left == span.left && m_spans[i].right == span.right && m_spans[i].below == kNone) {
                span.above = i;
                m_spans[i].below = index;
                return;
            }
        }
    }
    for (u32 c = span.first; c <= span.last; ++c) ClearSide(m_in.rows[span.row].cells[c], kTopSide);
}

// Inserts cells until the pair agrees; false when a row's edge stops it or nothing changes.
bool VerticalPass::Align(u32 below) {
    for (size_t step = 0; step < kMaxAlignSteps; ++step) {
        Span& s = m_spans[below];
        Span& a = m_spans[s.above];
        if (s.first == a.first && s.after == a.after && s.Inside() == a.Inside()) return true;
        const Span before = s, beforeAbove = a;
        if (!AlignStep(s, a)) return false;
        const Span& ns = m_spans[below];
        const Span& na = m_spans[ns.above];
        const bool moved = ns.first != before.first || ns.last != before.last || ns.after != before.after ||
                           na.first != beforeAbove.first || na.last != beforeAbove.last ||
                           na.after != beforeAbove.after;
        if (!moved) return false;
    }
    return false;
}

bool VerticalPass::AlignStep(Span& s, Span& a) {
    const Vector<FI_CELL>& lower = m_in.rows[s.row].cells;
    if (s.first < a.first) {
        if (s.atStart) return false;
        const bool mergedAbove = lower[s.first - 1].Has(HostCell::kMergedAbove);
        const u32 row = s.row, at = s.first - 1, count = a.first - s.first;
        mergedAbove ? AddCellsUpwards(row, at, count) : AddCells(row, at, count);
    } else if (s.first > a.first) {
        if (a.atStart) return false;
        AddCellsUpwards(a.row, a.first - 1, s.first - a.first);
    } else if (s.after < a.after) {
        if (s.atEnd) return false;
        u32 place = s.last + 1;
        const RowRecord& record = m_rows[s.row];
        for (u32 i = record.firstSpan; i < record.firstSpan + record.spanCount; ++i) {
            const Span& next = m_spans[i];
            if (next.first == place && next.above != kNone && !next.atEnd) place = next.last + 1;
        }
        const bool mergedAbove = place < lower.size() && lower[place].Has(HostCell::kMergedAbove);
        const u32 row = s.row, count = a.after - s.after;
        mergedAbove ? AddCellsUpwards(row, place, count) : AddCells(row, place, count);
    } else if (s.after > a.after) {
        if (a.atEnd) return false;
        AddCellsUpwards(a.row, a.last + 1, s.after - a.after);
    } else if (s.Inside() > a.Inside()) {
        AddCellsUpwards(a.row, a.last, s.Inside() - a.Inside());
    } else {
        AddCells(s.row, s.last, a.Inside() - s.Inside());
    }
    return true;
}

// In the row and in each row above it in its block.
void VerticalPass::AddCellsUpwards(u32 row, u32 after, u32 count) {
    for (u32 r = row;; --r) {
        AddCells(r, after, count);
        if (r == 0 || !m_rows[r].joinedAbove) break;
    }
}

void VerticalPass::AddCells(u32 r, u32 at, u32 count) {
    FI_ROW& row = m_in.rows[r];
    if (at >= row.cells.size() || row.cells.size() + count > kMaxGrownCells) return;
    while (at + 1 < row.cells.size() && row.cells[at].Has(HostCell::kMergesNext)) ++at;
    const i64 rightEdge = row.cells[at].Right();
    row.cells.insert(row.cells.begin() + at + 1, count, m_in.cellTemplate);
    UpdateSpans(r, at, count);
    Spread(row, at, count, rightEdge);
}

void VerticalPass::UpdateSpans(u32 r, u32 at, u32 count) {
    const RowRecord& record = m_rows[r];
    const u32 cells = static_cast<u32>(m_in.rows[r].cells.size());
    for (u32 i = record.firstSpan; i < record.firstSpan + record.spanCount; ++i) {
        Span& span = m_spans[i];
        if (span.last >= at) {
            if (span.first > at) span.first += count;
            span.last += count;
        }
        span.after = cells - 1 - span.last;
    }
}

// The cell at `at` is shared with the cells inserted after it, and with the plain pieces of its horizontal merge
// before it: they become one merged group of equal shares.
void VerticalPass::Spread(FI_ROW& row, u32 at, u32 count, i64 rightEdge) {
    Vector<FI_CELL>& cells = row.cells;
    const bool xAbove = cells[at].Has(HostCell::kMergedAbove);
    const SpreadBase found = FindSpreadBase(cells, at);
    const u32 base = found.index;
    FI_CELL& b = cells[base];
    const i64 n = 1 + (at - base) + count;
    const i64 sides = b.SideWidths();
    const i64 total = found.sum + b.width - sides;
    const i64 share = total >= 0 ? total / n : 0;
    const i64 newWidth = total >= 0 ? sides + share : cells[at].width;
    if (found.resize) b.width = static_cast<i32>(newWidth);
    i64 edge = b.left + newWidth;
    for (u32 c = base + 1; c < base + n; ++c) {
        FI_CELL& before = cells[c - 1];
        FI_CELL& cell = cells[c];
        before.hostFlags |= HostCell::kMergesNext | (xAbove ? HostCell::kMergedAbove : 0);
        cell.hostFlags |= HostCell::kMergedLeft | (xAbove ? HostCell::kMergedAbove : 0);
        cell.firstChar = static_cast<u16>(b.lastChar + 1);
        cell.lastChar = b.lastChar;
        cell.left = static_cast<i32>(edge);
        cell.width = static_cast<i32>(share);
        TakeVerticalSides(cell, before);
        edge += share;
    }
    FI_CELL& lastCell = cells[base + n - 1];
    if (edge != rightEdge) lastCell.width = static_cast<i32>(rightEdge - lastCell.left);
}

// A pair that could not be aligned stays apart: no edge is drawn between them.
void VerticalPass::Cut(const Span& s, const Span& a) {
    Vector<FI_CELL>& lower = m_in.rows[s.row].cells;
    Vector<FI_CELL>& upper = m_in.rows[a.row].cells;
    for (u32 c = s.first; c <= s.last && c < lower.size(); ++c) ClearSide(lower[c], kTopSide);
    for (u32 c = a.first; c <= a.last && c < upper.size(); ++c) ClearSide(upper[c], kBottomSide);
}

void VerticalPass::ShareEdgeFlags(u32 index) {
    Span& s = m_spans[index];
    for (u32 up = s.above; up != kNone; up = m_spans[up].above) {
        Span& a = m_spans[up];
        a.atStart = s.atStart = a.atStart || s.atStart;
        a.atEnd = s.atEnd = a.atEnd || s.atEnd;
    }
}

void VerticalPass::Join(u32 index) {
    Span& s = m_spans[index];
    const Span& a = m_spans[s.above];
    FI_ROW& row = m_in.rows[s.row];
    row.linkFlags |= row_link::kJoinedAbove;
    m_in.rows[a.row].linkFlags |= row_link::kBlockStart;
    m_rows[s.row].joinedAbove = true;
    m_rows[a.row].joinedBelow = true;
    s.blockFirst = a.blockFirst;
    ShareEdgeFlags(index);
    FI_CELL& head = row.cells[s.first];
    head.hostFlags |= HostCell::kMergedAbove;
    Vector<FI_CELL>& top = m_in.rows[s.blockFirst].cells;
    if (s.first < top.size()) top[s.first].CopySide(head, kBottomSide);
    if (head.HasText() && head.firstChar != 0) {
        m_remover.RemoveText(head.firstChar, head.lastChar);
        if (row.Removed()) return;
    }
    if (s.Inside() < 2) return;
    if (row.cells[s.first].StartsHorizontalMerge()) {
        row.cells[s.first].width = row.cells[s.first + 1].left - row.cells[s.first].left;
    }
    for (u32 c = s.first + 1; c <= s.last; ++c) {
        row.cells[c].hostFlags |= HostCell::kMergedAbove;
        row.cells[c].CopySide(row.cells[c - 1], kBottomSide);
    }
}

}  // namespace

void MergeVertically(VerticalMergeInput input, CellTextRemover& remover) { VerticalPass(input, remover).Run(); }

}  // namespace pvword
