#pragma once

#include "reader/content/table_records.h"

// The passes that lay a finished table out for the host, as functions over rows and cells: horizontal merges,
// fitting nested rows into their cells, and vertical merges (table_vertical.cpp).
namespace pvword {

// Removes the text of a merged cell, characters first..last, from the part; every stored position behind it,
// those of the rows being merged included, moves down.
class CellTextRemover {
public:
    virtual void RemoveText(u32 first, u32 last) = 0;

protected:
    ~CellTextRemover() = default;
};

// Each run of a cell with kFirstMerged and the cells with kMerged after it becomes one cell for the host: the
// first spans them all, the others are marked merged into it and lose their text.
void MergeHorizontally(FI_ROW& row, CellTextRemover& remover);

// Cells that start a vertical merge lose their bottom border, those that continue one their top border; unless
// the document comes from our own writer, a side's padding is reduced by its border.
void TrimBordersAndPadding(FI_ROW& row, bool ownWriter);

// Places the nested row inside the cell of the outer row that holds its text, shrinking its cells when it is
// wider than that cell's content; kInternal when it cannot be shrunk.
void FitIntoCell(const FI_ROW& outer, FI_ROW& nested);

// The rows of one level that the vertical pass works on, and the cells it inserts.
struct VerticalMergeInput {
    std::span<FI_ROW> rows;
    const FI_CELL& cellTemplate;
};

// Gives the rows of a vertically merged area the same column edges and joins them: rows joined to the row above
// get row_link::kJoinedAbove, the first row of a block kBlockStart, and the cells merged into the cell above
// HostCell::kMergedAbove with their text removed.
void MergeVertically(VerticalMergeInput input, CellTextRemover& remover);

}  // namespace pvword
