/*
 * Checks the left and right bounds that GetColumnExtentAt finds for a text position in a cell, in
 * a nested cell and outside tables. TableBlock builds the one block used throughout, and Question
 * supplies the page and the position.
 */
#include "hostblock/column_extent.h"

#include <gtest/gtest.h>

#include "support/host_blocks.h"

namespace pvword::test {
namespace {

// "Cell text\nnested\nafter": a one-cell table over the first paragraph, a nested table over "nested".
Bytes TableBlock() {
    // Positions count from 1: the first paragraph is 1 to 10, "nested" with its line end 11 to 17,
    // and "after" 18 to 22.
    HostTextBlock block = PlainBlock(u"Cell text\nnested\nafter");
    block.charRuns[0].count = 3;
    // An empty run that starts where the next one does; a lookup at position 12 has to pass over
    // it and give the run of 20.
    block.charRuns.push_back({.format = 1, .first = 4, .count = 0});
    block.charRuns.push_back({.format = 1, .first = 4, .count = 20});
    HostCellFormat outer{};
    outer.borderWidth[kLeftSide] = 108;
    outer.borderWidth[kRightSide] = 108;
    outer.padding[kLeftSide] = 100;
    HostCellFormat inner{};
    inner.borderWidth[kLeftSide] = 10;
    block.cellFormats = {outer, inner};
    // Cell formats are also numbered from 1, so format 1 is the outer one and 2 the inner.
    block.tables.push_back({1, 1, {{.first = 1, .last = 17, .left = 1440, .width = 4320, .format = 1}}});
    block.nestedTables.push_back({1, 1, {{.first = 11, .last = 17, .left = 200, .width = 1000, .format = 2}}});
    block.flags |= HostTextBlockHeader::kNestedTables | HostTextBlockHeader::kCellFormatTails;
    return block.Serialize();
}

FE_COLUMNEXTENT Question(u16 position) {
    FE_COLUMNEXTENT extent;
    extent.pageWidth = 12240;
    extent.leftMargin = 1800;
    extent.rightMargin = 1800;
    extent.position = position;
    return extent;
}

TEST(ColumnExtent, ACellBoundsItsTextWithinBordersAndPadding) {
    const Bytes bytes = TableBlock();
    CFTextBlock block;
    block.Parse(bytes);
    FE_COLUMNEXTENT extent = Question(2);
    EXPECT_TRUE(GetColumnExtentAt(extent, block));
    EXPECT_EQ(extent.depth, 1u);
    // The left bound is 1440 + 100 + 108 = 1648. The right one is 1440 + 4320 - 108 = 5652, with
    // no padding set on that side.
    EXPECT_EQ(extent.left, 1440 + 100 + 108);
    EXPECT_EQ(extent.right, 4320 - 108 + 1440);
    EXPECT_EQ(extent.charRun->count, 3);
    EXPECT_EQ(extent.paraRun->last, 10);
}

TEST(ColumnExtent, ANestedCellKeepsTheWidthsItLeavesUnset) {
    const Bytes bytes = TableBlock();
    CFTextBlock block;
    block.Parse(bytes);
    FE_COLUMNEXTENT extent = Question(12);
    EXPECT_TRUE(GetColumnExtentAt(extent, block));
    EXPECT_EQ(extent.depth, 2u);
    EXPECT_EQ(extent.outerTable, &block.Tables()[0]);
    EXPECT_EQ(extent.innerTable, &block.NestedTables()[0]);
    // The nested cell starts at 1440 + 200 = 1640. Its own border of 10 applies, while the padding
    // of 100 and the right border of 108 come from the outer cell, giving 1750 and 2532.
    EXPECT_EQ(extent.left, 1640 + 100 + 10);
    EXPECT_EQ(extent.right, 1000 - 108 + 1640);
    EXPECT_EQ(extent.charRun->first, 4);
    EXPECT_EQ(extent.charRun->count, 20);
}

TEST(ColumnExtent, OutsideTablesTheColumnIsThePage) {
    const Bytes bytes = TableBlock();
    CFTextBlock block;
    block.Parse(bytes);
    FE_COLUMNEXTENT extent = Question(20);
    EXPECT_TRUE(GetColumnExtentAt(extent, block));
    EXPECT_EQ(extent.depth, 0u);
    EXPECT_EQ(extent.left, 0);
    // The page less both margins, 12240 - 1800 - 1800 = 8640, measured from the left margin.
    EXPECT_EQ(extent.right, 12240 - 3600);

    for (const u16 outside : {u16{0}, u16{24}}) {
        extent = Question(outside);
        EXPECT_FALSE(GetColumnExtentAt(extent, block)) << outside;
    }
}

}  // namespace
}  // namespace pvword::test
