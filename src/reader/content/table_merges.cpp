#include "reader/content/table_merges.h"

#include <algorithm>

#include "platform/base/error.h"

namespace pvword {
namespace {

constexpr std::array<HostSide, 2> kSides = {kLeftSide, kRightSide};

void ClearSidePaddings(FI_CELL& cell) {
    for (const HostSide side : kSides) cell.format.padding[side] = 0;
}

void ClearSideBorders(FI_CELL& cell) {
    for (const HostSide side : kSides) cell.RemoveBorder(side);
}

// The first cell must keep a content width of at least 0: the merged cells give up what it lacks when they can,
// else its paddings and then its borders go.
void KeepContentWidth(FI_CELL& first, FI_CELL& last, i64& merged) {
    if (first.ContentWidth() >= 0) return;
    ClearSideBorders(last);
    const i64 deficit = -i64{first.ContentWidth()};
    if (merged >= deficit) {
        merged -= deficit;
        return;
    }
    ClearSidePaddings(first);
    if (first.ContentWidth() < 0) ClearSideBorders(first);
}

// The merged cells lie inside the first one's span, from its right edge backwards, as far as their widths go. In a
// damaged row their widths may add up to less than nothing, which leaves them no room at all.
void LayOutMerged(std::span<FI_CELL> merged, i64 right, i64 room, bool noContent) {
    room = std::max<i64>(room, 0);
    i64 laid = 0;
    for (size_t i = merged.size(); i-- > 0;) {
        FI_CELL& cell = merged[i];
        i64 width = std::clamp<i64>(cell.width, 0, room);
        room -= width;
        if (width == 0 && noContent) {
            ClearSidePaddings(cell);
            ClearSideBorders(cell);
        } else if (width < cell.SideWidths()) {
            ClearSidePaddings(cell);
            if (width < cell.SideWidths()) ClearSideBorders(cell);
            width = cell.SideWidths();
        }
        cell.width = static_cast<i32>(width);
        laid += width;
        cell.left = static_cast<i32>(right - laid);
    }
}

void MergeRun(FI_ROW& row, size_t first, size_t end, CellTextRemover& remover) {
    i64 merged = 0;
    for (size_t i = first; i < end; ++i) {
        if (i + 1 < end) row.cells[i].hostFlags |= HostCell::kMergesNext;
        if (i == first) continue;
        row.cells[i].hostFlags |= HostCell::kMergedLeft;
        merged += row.cells[i].width;
    }
    for (size_t i = first + 1; i < end; ++i) {
        const FI_CELL& cell = row.cells[i];  // the removal moves the positions of the cells after it
        if (cell.HasText() && cell.firstChar != 0) remover.RemoveText(cell.firstChar, cell.lastChar);
    }
    FI_CELL& head = row.cells[first];
    FI_CELL& last = row.cells[end - 1];
    head.CopySide(last, kRightSide);
    const i64 right = i64{head.left} + head.width + merged;
    const bool noContent = head.ContentWidth() < 0;
    KeepContentWidth(head, last, merged);
    head.width = static_cast<i32>(right - head.left);
    LayOutMerged(std::span(row.cells).subspan(first + 1, end - first - 1), right, merged, noContent);
}

// The room inside the cell: its content, and the cells merged into it.
i64 RoomOf(const FI_ROW& outer, size_t index) {
    const FI_CELL& cell = outer.cells[index];
    i64 room = cell.ContentWidth();
    if (!cell.StartsHorizontalMerge()) return room;
    for (size_t i = index + 1; i < outer.cells.size() && outer.cells[i].Has(HostCell::kMergedLeft); ++i) {
        room += outer.cells[i].width;
    }
    return room;
}

size_t HoldingCell(const FI_ROW& outer, u32 firstChar) {
    for (size_t i = 0; i < outer.cells.size(); ++i) {
        if (outer.cells[i].lastChar >= firstChar) return i;
    }
    return outer.cells.size() - 1;
}

void ShiftCells(FI_ROW& row, i64 amount) {
    for (FI_CELL& cell : row.cells) cell.left = static_cast<i32>(cell.left + amount);
    row.left = static_cast<i32>(row.left + amount);
}

// Cells give up equal shares of what is too much while they are wider than the outer cell's side borders.
void Shrink(FI_ROW& nested, i64 excess, i64 outerBorders) {
    for (FI_CELL& cell : nested.cells) ClearSidePaddings(cell);
    const i64 count = static_cast<i64>(nested.cells.size());
    while (excess > 0) {
        const i64 share = excess / count + 1;
        bool gave = false;
        for (FI_CELL& cell : nested.cells) {
            if (excess <= 0) break;
            if (cell.width - outerBorders <= share) continue;
            cell.width = static_cast<i32>(cell.width - share);
            excess -= share;
            gave = true;
        }
        Require(gave, ErrorCode::kInternal);
    }
    i64 left = 0;
    for (FI_CELL& cell : nested.cells) {
        cell.left = static_cast<i32>(left);
        left += cell.width;
    }
    nested.left = 0;
}

}  // namespace

void MergeHorizontally(FI_ROW& row, CellTextRemover& remover) {
    for (size_t first = 0; first < row.cells.size(); ++first) {
        if (!(row.cells[first].mergeFlags & tc_merge::kFirstMerged)) continue;
        size_t end = first + 1;
        while (end < row.cells.size() && (row.cells[end].mergeFlags & tc_merge::kMerged)) ++end;
        if (end == first + 1) continue;
        MergeRun(row, first, end, remover);
        first = end - 1;
    }
}

void TrimBordersAndPadding(FI_ROW& row, bool ownWriter) {
    for (FI_CELL& cell : row.cells) {
        if (row.mergeFlags & tc_merge::kVertical) {
            if (cell.mergeFlags & tc_merge::kVertRestart) cell.RemoveBorder(kBottomSide);
            if (cell.mergeFlags & tc_merge::kVertMerge) cell.RemoveBorder(kTopSide);
        }
        if (ownWriter) continue;
        for (const HostSide side : kSides) {
            const i32 padding = std::max(0, cell.Padding(side) - cell.BorderWidth(side));
            cell.format.padding[side] = static_cast<u16>(padding);
        }
    }
}

void FitIntoCell(const FI_ROW& outer, FI_ROW& nested) {
    if (outer.cells.empty() || nested.cells.empty()) return;
    const size_t index = HoldingCell(outer, nested.cells.front().firstChar);
    const i64 room = RoomOf(outer, index);
    const i64 width = i64{nested.Right()} - nested.left;
    if (width > room) {
        const FI_CELL& cell = outer.cells[index];
        return Shrink(nested, width - room, i64{cell.BorderWidth(kLeftSide)} + cell.BorderWidth(kRightSide));
    }
    i64 left = nested.left;
    if (nested.jc == 1) {
        left = (room - width) / 2;
    } else if (nested.jc == 2 || left + width > room) {
        left = room - width;
    }
    ShiftCells(nested, left - nested.left);
}

}  // namespace pvword
