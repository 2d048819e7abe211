#pragma once

#include "hostblock/table_records.h"
#include "platform/base/containers.h"
#include "writer/format/table_row.h"

// The host's tables as the writer holds them while it writes a text block: a tree of tables by text position, each
// with its cells, its vertically merged areas and the properties of the row being written.
namespace pvword::fltexp {

// A cell's merge word: the host's three marks and the two that the writer adds.
namespace cell_merge {
constexpr u16 kContinuesLeft = 0x0001;
constexpr u16 kContinuesAbove = 0x0002;
constexpr u16 kContinuesRight = 0x0004;
constexpr u16 kHostMarks = 0x0007;
constexpr u16 kContinuedBelow = 0x4000;  // a cell of the following row continues this one
constexpr u16 kFirstRowAbove = 0x8000;   // a cell of the first row that the host marked as continuing from above
constexpr u16 kNoOwnText = kContinuesLeft | kContinuesAbove | kFirstRowAbove;
}  // namespace cell_merge

struct TableCell {
    u16 first = 0;
    u16 last = 0;
    i32 left = 0;
    i32 width = 0;
    u16 format = 0;  // 1-based into the block's cell formats
    u16 merge = 0;   // cell_merge bits

    bool HasText() const { return first != 0 && first <= last; }
    bool Has(u16 bits) const { return (merge & bits) != 0; }
    i64 Right() const { return i64{left} + width; }
};

// One vertically merged area: its rows and columns, its edges, and the cell whose left, bottom and right sides all
// of its cells take.
struct FE_MERGESPAN {
    u32 firstRow = 0, lastRow = 0;
    u32 firstColumn = 0, lastColumn = 0;
    i64 left = 0, right = 0;
    u16 topLeftFormat = 0;

    void Clear() { *this = FE_MERGESPAN{}; }
};

constexpr u32 kNoTable = 0xFFFFFFFF;

struct FE_TABLE {
    // The tree, by index into the writer's pool.
    u32 parent = kNoTable, next = kNoTable, firstChild = kNoTable, lastChild = kNoTable;
    u32 level = 0;
    u32 rows = 0, columns = 0;
    u32 row = 0, column = 0;  // the cell being written
    u32 first = 0, last = 0;  // text positions
    Vector<TableCell> cells;  // rows x columns, row by row
    Vector<FE_MERGESPAN> spans;
    // The table's own borders and the row being written.
    std::array<Brc80, kTableBorderCount> borders80{};
    std::array<Brc, kTableBorderCount> borders{};
    bool bordersPresent = false;
    TableRowProperties tap;

    TableCell& Cell(u32 r, u32 c) { return cells[r * columns + c]; }
    const TableCell& Cell(u32 r, u32 c) const { return cells[r * columns + c]; }
    const TableCell& Current() const { return Cell(row, column); }
    void Reset();
    // The host's cells, with their merge words cut to the host's marks.
    void CopyCells(std::span<const HostCell> from);
};

// The host's merge marks made consistent: continuations only on cells without text of their own, groups that
// have a start and a continuation, and the cells that a row below continues marked kContinuedBelow. Merge marks
// whose edges do not line up with the row above are kInternal.
void NormalizeMerges(FE_TABLE& table);

// The vertically merged areas of more than one row.
void BuildMergeSpans(FE_TABLE& table);

}  // namespace pvword::fltexp
