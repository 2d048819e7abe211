/*
 * Measures what side borders and paddings take from a cell's width, edits those sides, and builds
 * the formats that new cells start from. The merge passes use the measurements to decide when a
 * cell's sides must go.
 */
#include "reader/content/table_records.h"

namespace pvword {
namespace {

// The row flags byte of a cell that may break across pages and is no header row.
constexpr u8 kPlainRow = HostCellFormat::kRowMayBreak | HostCellFormat::kNotHeaderRow;

}  // namespace

i64 FI_CELL::SideWidths() const {
    return i64{BorderWidth(kLeftSide)} + BorderWidth(kRightSide) + Padding(kLeftSide) + Padding(kRightSide);
}

// Goes negative when the sides need more than the width: 100 with borders of 15 and paddings of 50
// gives -30.
i32 FI_CELL::ContentWidth() const {
    return width - BorderWidth(kLeftSide) - BorderWidth(kRightSide) - Padding(kLeftSide) - Padding(kRightSide);
}

// The side's padding stays; callers clear it separately.
void FI_CELL::RemoveBorder(HostSide side) {
    format.borderWidth[side] = 0;
    format.borderColor[side] = HostCellFormat::kAutomaticColor;
}

void FI_CELL::CopySide(const FI_CELL& from, HostSide side) {
    format.borderWidth[side] = from.format.borderWidth[side];
    format.borderColor[side] = from.format.borderColor[side];
    format.padding[side] = from.format.padding[side];
}

FI_CELL CellTemplate() {
    FI_CELL cell;
    cell.format.shading = HostCellFormat::kNoShading;
    cell.format.borderColor.fill(HostCellFormat::kAutomaticColor);
    return cell;
}

HostCellFormat DefaultCellFormat() {
    HostCellFormat format = CellTemplate().format;
    format.rowFlags = kPlainRow;
    return format;
}

}  // namespace pvword
