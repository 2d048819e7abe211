/*
 * Feeds small tables through the table builder and checks the text and the grids that come out.
 * TableFeed writes paragraphs, cell marks and row ends; a row is finished only when the next
 * paragraph arrives, so a test ends with Outside() or Finish() before it looks at the output. Text
 * positions count from one and both ends belong to the range, so a cell without text has a first
 * beyond its last. The nesting test also calls FitIntoCell directly on rows built by hand.
 */
#include <gtest/gtest.h>

#include <random>

#include "reader/content/table_fixture.h"
#include "support/bytes.h"

namespace pvword::test {
namespace {

constexpr u16 kFirstMerged = 0x1, kMerged = 0x2, kVertMerge = 0x20, kVertRestart = 0x40;

// Starts from CellTemplate() so that a test names only geometry and text range. The default range
// 1 to 1 is one character long, not empty.
FI_CELL Cell(i32 left, i32 width, u16 firstChar = 1, u16 lastChar = 1) {
    FI_CELL cell = CellTemplate();
    cell.left = left;
    cell.width = width;
    cell.firstChar = firstChar;
    cell.lastChar = lastChar;
    return cell;
}

TEST(TableMerges, HorizontallyMergedCellsBecomeOneAndLoseTheirText) {
    TableFeed feed;
    feed.Cell(u"ab");
    feed.Cell(u"");
    feed.Cell(u"c");
    // The merged cell's mark is a paragraph of its own until the merge removes it: "ab" takes 1 to
    // 3, the empty cell 4, and "c" moves from 5 back to 4. The first cell takes both widths, 1000
    // + 1500 = 2500.
    feed.RowEnd({{1000, kFirstMerged}, {1500, kMerged}, {500}});
    feed.Outside(u"d");
    EXPECT_EQ(feed.builder.Text(), u"ab\nc\nd\n");
    const TableOutput output = feed.table.TakeOutput();
    ASSERT_EQ(output.grids.size(), 1u);
    // A reference into output, so output has to be a named local that outlives it.
    const Vector<HostCell>& cells = output.grids[0].cells;
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0].merge, HostCell::kMergesNext);
    EXPECT_EQ(cells[0].width, 2500);
    EXPECT_EQ(cells[1].merge, HostCell::kMergedLeft);
    EXPECT_GT(cells[1].first, cells[1].last);  // no text of its own
    EXPECT_EQ(cells[2].first, 4);              // moved down by the removed mark
    EXPECT_EQ(cells[2].last, 5);
    ASSERT_EQ(feed.builder.ParaRuns().size(), 3u);
    EXPECT_EQ(feed.builder.ParaRuns()[1].first, 4);
}

// A damaged row whose merged cells add up to less than nothing leaves them no room: they are laid out as empty.
TEST(TableMerges, MergedCellsOfNegativeWidthGetNoRoom) {
    TableFeed feed;
    feed.Cell(u"ab");
    feed.Cell(u"");
    feed.Cell(u"c");
    // The merged widths add up to 1000 - 1500 = -500.
    feed.RowEnd({{1000, kFirstMerged}, {-1500, kMerged}, {500}});
    feed.Outside(u"d");
    const TableOutput output = feed.table.TakeOutput();
    ASSERT_EQ(output.grids.size(), 1u);
    const Vector<HostCell>& cells = output.grids[0].cells;
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[1].merge, HostCell::kMergedLeft);
    EXPECT_GE(cells[1].width, 0);
}

// The upper row's two cells and the lower row's three get the same column edges: the upper first cell is split in
// two, its halves merged horizontally, and the lower third cell is merged into the upper second.
TEST(TableMerges, AVerticalMergeAlignsTheRowsIntoOneGrid) {
    TableFeed feed;
    feed.Cell(u"a");
    feed.Cell(u"b");
    // The upper edges are 0, 2000 and 4000, the lower ones 0, 1000, 2000 and 4000. Their union
    // gives three columns, so the upper first cell is cut at 1000.
    feed.RowEnd({{2000}, {2000, kVertRestart}});
    feed.Cell(u"c");
    feed.Cell(u"d");
    feed.Cell(u"");
    feed.RowEnd({{1000}, {1000}, {2000, kVertMerge}});
    feed.Outside(u"e");
    EXPECT_EQ(feed.builder.Text(), u"a\nb\nc\nd\ne\n");
    const TableOutput output = feed.table.TakeOutput();
    ASSERT_EQ(output.grids.size(), 1u);
    const HostTableGrid& grid = output.grids[0];
    ASSERT_EQ(grid.rows, 2);
    ASSERT_EQ(grid.columns, 3);
    // Cells are stored row by row: with three columns, cells[5] is row 1, column 2. The first cell
    // keeps the whole merged width of 2000, while the inserted one describes only its own column
    // from 1000 to 2000.
    const HostCell& first = grid.cells[0];
    const HostCell& inserted = grid.cells[1];
    EXPECT_EQ(first.merge, HostCell::kMergesNext);
    EXPECT_EQ(first.width, 2000);
    EXPECT_EQ(inserted.merge, HostCell::kMergedLeft);
    EXPECT_EQ(inserted.left, 1000);
    EXPECT_EQ(inserted.width, 1000);
    EXPECT_GT(inserted.first, inserted.last);
    EXPECT_EQ(grid.cells[2].first, 3);  // "b"
    EXPECT_EQ(grid.cells[5].merge, HostCell::kMergedAbove);
    EXPECT_GT(grid.cells[5].first, grid.cells[5].last);
}

TEST(TableMerges, AContinuationWithoutItsSpanAboveStaysApartWithoutTopEdge) {
    TableFeed feed;
    feed.state.tap.rgtc[0].brcTop.brcType = 1;
    feed.Cell(u"a");
    feed.RowEnd({{2000, kVertRestart}});
    feed.Cell(u"b");
    feed.state.tap.rgbrcTable[4].brcType = 1;  // inside horizontal
    // The continuation ends at 1500 and the cell above at 2000, so no span matches. The rows
    // become two grids, and "b" keeps its text at 3 because nothing is merged away.
    feed.RowEnd({{1500, kVertMerge}});
    feed.Outside(u"c");
    const TableOutput output = feed.table.TakeOutput();
    ASSERT_EQ(output.grids.size(), 2u);
    const HostCell& lower = output.grids[1].cells[0];
    EXPECT_EQ(lower.merge, 0);
    EXPECT_EQ(lower.first, 3);
    // Format numbers in a cell start at one, hence the - 1 for the index.
    EXPECT_EQ(output.formats[lower.format - 1].borderWidth[kTopSide], 0);
}

TEST(TableMerges, ARowLeftOfTheMarginMovesRight) {
    TableFeed feed;
    feed.Cell(u"a");
    // The whole row is shifted by 100, not clipped: clipping would leave a width of 900.
    feed.RowEnd({{1000}}, -100);
    const TableOutput output = feed.Finish();
    ASSERT_EQ(output.grids.size(), 1u);
    EXPECT_EQ(output.grids[0].cells[0].left, 0);
    EXPECT_EQ(output.grids[0].cells[0].width, 1000);
}

TEST(TableMerges, ANestedTableFollowsItsOuterTableAndLiesInItsCell) {
    TableFeed feed;
    feed.Paragraph(u"x");
    feed.Cell(u"1", 2);
    feed.Cell(u"2", 2);
    feed.RowEnd({{400}, {400}}, 0, true);
    // The depth goes back to 1 first, so that the mark counts for the outer cell and not for the
    // nested one. The mark adds no character to the text: "x", "1" and "2" with their marks fill 1
    // to 6, and "y" starts at 7.
    feed.table.SetDepth(1);
    EXPECT_FALSE(feed.table.CellEnd(feed.builder.Length(), 0));  // the outer mark right after the nested row
    feed.Cell(u"y");
    feed.RowEnd({{2000}, {1000}});
    const TableOutput output = feed.Finish();
    ASSERT_EQ(output.grids.size(), 2u);
    const HostTableGrid& outer = output.grids[0];
    const HostTableGrid& nested = output.grids[1];
    ASSERT_EQ(outer.columns, 2);
    ASSERT_EQ(nested.columns, 2);
    EXPECT_EQ(outer.cells[0].first, 1);
    EXPECT_EQ(outer.cells[0].last, 6);  // "x\n1\n2\n"
    EXPECT_EQ(nested.cells[0].first, 3);
    EXPECT_EQ(nested.cells[1].last, 6);
    EXPECT_EQ(outer.cells[1].first, 7);
}

TEST(TableMerges, ANestedRowShrinksIntoItsCellOrCannot) {
    FI_ROW outer;
    outer.cells = {Cell(0, 1000, 1, 20)};
    // Padding of 100 on both sides leaves 1000 - 200 = 800 of room, and the nested row's positions
    // count from the start of that room. The centred row is 600 wide, so half of the remaining 200
    // lies to its left.
    outer.cells[0].format.padding[kLeftSide] = outer.cells[0].format.padding[kRightSide] = 100;
    FI_ROW centred;
    centred.jc = 1;
    centred.cells = {Cell(0, 300, 2, 3), Cell(300, 300, 4, 5)};
    FitIntoCell(outer, centred);
    EXPECT_EQ(centred.left, 100);
    EXPECT_EQ(centred.cells[1].left, 400);

    FI_ROW wide;
    // 1400 does not fit into 800, so the cells must shrink and still touch each other.
    wide.cells = {Cell(0, 700, 2, 3), Cell(700, 700, 4, 5)};
    FitIntoCell(outer, wide);
    EXPECT_LE(wide.Right() - wide.left, 800);
    EXPECT_EQ(wide.cells[1].left, wide.cells[0].width);

    // Borders this wide leave too little of the 1000 for the row to shrink into, which is reported
    // as an error instead of a row that sticks out.
    outer.cells[0].format.borderWidth[kLeftSide] = outer.cells[0].format.borderWidth[kRightSide] = 400;
    FI_ROW stuck;
    stuck.cells = {Cell(0, 700, 2, 3), Cell(700, 700, 4, 5)};
    EXPECT_EQ(ErrorOf([&] { FitIntoCell(outer, stuck); }), ErrorCode::kInternal);
}

// Rows of random widths and merge flags: the table is finished or refused, and every cell of what it gives lies in
// the part's text.
TEST(TableMerges, RandomMergesGiveGridsInsideTheText) {
    // The fixed seed makes a failing round repeatable, and plain remainders keep the sequence
    // independent of the library's distributions.
    std::mt19937 random(99);
    constexpr std::array<u16, 5> kFlags = {0, kFirstMerged, kMerged, kVertRestart, kVertMerge};
    int finished = 0;
    for (int round = 0; round < 300; ++round) {
        TableFeed feed;
        const ErrorCode code = ErrorOf([&] {
            for (u32 row = 0, rows = 1 + random() % 4; row < rows; ++row) {
                Vector<CellSpec> cells;
                for (u32 c = 0, count = 1 + random() % 5; c < count; ++c) {
                    // Widths run from 200 to 2100 in steps of 100. The braces evaluate the width
                    // before the flags, so the order of the random draws is fixed.
                    cells.push_back({static_cast<i16>(200 + 100 * (random() % 20)), kFlags[random() % kFlags.size()]});
                    feed.Cell(random() % 3 == 0 ? u"" : u"text");
                }
                // The row definition is written by hand because RowEnd() takes an initializer
                // list, which cannot be made from cells counted at run time. Each Tc is cleared
                // first so that flags of the row before do not stay, and n cells need n + 1 edges,
                // each one a width further than the last.
                CWTap& tap = feed.state.tap;
                tap.itcMac = static_cast<u16>(cells.size());
                for (size_t c = 0; c < cells.size(); ++c) {
                    tap.rgtc[c] = Tc{};
                    tap.rgtc[c].tcgrf = cells[c].tcgrf;
                    tap.rgdxaCenter[c + 1] = static_cast<i16>(tap.rgdxaCenter[c] + cells[c].width);
                }
                feed.table.SetRowEndPending(false);
            }
            // The last row is finished here, so this call must stay inside ErrorOf for a refusal
            // to be caught.
            feed.Outside(u"after");
        });
        if (code != ErrorCode::kNone) {
            EXPECT_EQ(code, ErrorCode::kInternal) << round;
            continue;
        }
        ++finished;
        const TableOutput output = feed.table.TakeOutput();
        for (const HostTableGrid& grid : output.grids) {
            ASSERT_EQ(grid.cells.size(), size_t{grid.rows} * grid.columns);
            for (const HostCell& cell : grid.cells) {
                EXPECT_LE(cell.last, feed.builder.Length()) << round;
                // Equality is allowed because format numbers start at one.
                EXPECT_LE(cell.format, output.formats.size());
            }
        }
    }
    // Without a lower limit the test would also pass if each round were refused.
    EXPECT_GT(finished, 150);
}

}  // namespace
}  // namespace pvword::test
