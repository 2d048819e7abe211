#pragma once

#include <optional>

#include "hostblock/text_block.h"

// Where the text at a position of a block may run across the page: the question that the writer asks when it sizes
// a picture or an object to the column that holds it.
namespace pvword {

struct FE_COLUMNEXTENT {
    // The question, in twips: the writer's page setup and a 1-based text position.
    u32 pageWidth = 0;
    u32 pageHeight = 0;
    u32 leftMargin = 0;
    u32 topMargin = 0;
    u32 rightMargin = 0;
    u32 bottomMargin = 0;
    u16 position = 0;

    // The answer. A bound may come out negative on a page whose margins leave no room.
    std::optional<FI_PARARUN> paraRun;
    std::optional<FI_PARAFORMAT> paraFormat;
    std::optional<FI_CHARRUN> charRun;
    std::optional<FI_CHARFORMAT> charFormat;
    const HostTableView* outerTable = nullptr;
    const HostTableView* innerTable = nullptr;
    std::optional<HostCell> cell;
    std::optional<HostCellFormat> cellFormat;
    u32 depth = 0;                    // of the tables that hold the position
    i32 cellLeft = 0;                 // the left edges of those cells, added up
    std::array<i32, 8> cellWidths{};  // border widths, then paddings, by HostSide, the innermost that are set
    i32 left = 0;
    i32 right = 0;
    i32 leftIndent = 0;
    i32 spaceBefore = 0;
    i32 rightIndent = 0;
    i32 spaceAfter = 0;
};

// Fills the answer for the position; false when it lies outside the block's paragraph runs, though what can be found
// is filled all the same.
bool GetColumnExtentAt(FE_COLUMNEXTENT& extent, const CFTextBlock& block);

}  // namespace pvword
