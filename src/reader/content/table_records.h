#pragma once

#include "hostblock/table_records.h"
#include "platform/base/containers.h"

// The rows and cells of a table as the reader collects them, before they become the grids of a text block.
namespace pvword {

// Merge marks of a cell as Word's Tc flags give them.
namespace tc_merge {
constexpr u32 kFirstMerged = 0x1;  // fFirstMerged: a horizontal merge starts here
constexpr u32 kMerged = 0x2;       // fMerged: merged into the cell before
constexpr u32 kVertRestart = 0x4;  // fVertRestart: a vertical merge starts here
constexpr u32 kVertMerge = 0x8;    // fVertMerge without restart: merged into the cell above
constexpr u32 kHorizontal = kFirstMerged | kMerged;
constexpr u32 kVertical = kVertRestart | kVertMerge;
}  // namespace tc_merge

struct FI_CELL {
    u16 firstChar = 0;  // 1-based in the text part; 0 until a paragraph is added
    u16 lastChar = 0;   // the cell's end mark
    i32 left = 0;       // twips
    i32 width = 0;
    u16 formatIndex = 0;  // 1-based, given when the grid is built
    u16 hostFlags = 0;    // HostCell merge marks
    HostCellFormat format{};
    u32 mergeFlags = 0;  // tc_merge bits

    bool HasText() const { return lastChar >= firstChar; }
    bool Has(u16 hostFlag) const { return (hostFlags & hostFlag) != 0; }
    // The first cell of a horizontal merge: the next is merged into it, it is merged into none.
    bool StartsHorizontalMerge() const { return Has(HostCell::kMergesNext) && !Has(HostCell::kMergedLeft); }
    i32 Right() const { return left + width; }
    i32 BorderWidth(HostSide side) const { return format.borderWidth[side]; }
    i32 Padding(HostSide side) const { return format.padding[side]; }
    // Both side borders and both side paddings, and the width less them.
    i64 SideWidths() const;
    i32 ContentWidth() const;
    void RemoveBorder(HostSide side);
    // Takes the width, colour and padding of one side from another cell.
    void CopySide(const FI_CELL& from, HostSide side);
};

// A row of a deeper level that lies inside a cell of this row.
struct NestedRowRef {
    u32 level = 0;  // 0 for the outermost level
    u32 row = 0;
};

namespace row_link {
constexpr u32 kFirstRow = 0x1;       // the first row of a table
constexpr u32 kTableBreak = 0x2;     // the table is broken after this row
constexpr u32 kRemoved = 0x40;       // the row's text was removed
constexpr u32 kJoinedAbove = 0x100;  // a further row of a vertically merged block
constexpr u32 kBlockStart = 0x200;   // the first row of a vertically merged block
}  // namespace row_link

struct FI_ROW {
    Vector<FI_CELL> cells;
    i32 left = 0;
    i32 gapHalf = 0;
    u32 jc = 0;  // 0 left, 1 centre, 2 right
    u32 linkFlags = 0;
    u32 mergeFlags = 0;  // the union of its cells' tc_merge bits
    Vector<NestedRowRef> nestedRows;

    bool Removed() const { return (linkFlags & row_link::kRemoved) != 0; }
    // The right edge of its last cell.
    i32 Right() const { return cells.empty() ? left : cells.back().Right(); }
};

// The format every cell starts from: no shading, automatic borders, a row that may break and is no header.
HostCellFormat DefaultCellFormat();
// A cell without text that the merge passes insert: the default format, but the row flags 0.
FI_CELL CellTemplate();

}  // namespace pvword
