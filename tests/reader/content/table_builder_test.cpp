#include <gtest/gtest.h>

#include "reader/content/table_fixture.h"
#include "support/bytes.h"

namespace pvword::test {
namespace {

constexpr u32 kTopBorder = 0, kInsideH = 4;

// A Brc of a single line of eight eighths of a point: 20 twips wide.
Brc Line(u8 eighths = 8) {
    Brc brc;
    brc.brcType = 1;
    brc.dptLineWidth = eighths;
    return brc;
}

TEST(TableBuilder, RowsWithoutMergesBecomeOneGridEachAndTakeTheTableBorders) {
    TableFeed feed;
    feed.state.tap.rgbrcTable[kTopBorder] = Line(8);
    feed.state.tap.rgbrcTable[kInsideH] = Line(4);
    for (int row = 0; row < 3; ++row) {
        feed.Cell(u"a");
        feed.Cell(u"bc");
        feed.RowEnd({{1000}, {2000}});
    }
    feed.Outside(u"after");
    const TableOutput output = feed.table.TakeOutput();
    ASSERT_EQ(output.grids.size(), 3u);
    for (size_t row = 0; row < 3; ++row) {
        const HostTableGrid& grid = output.grids[row];
        ASSERT_EQ(grid.rows, 1);
        ASSERT_EQ(grid.columns, 2);
        const u16 start = static_cast<u16>(1 + 5 * row);
        EXPECT_EQ(grid.cells[0].first, start);
        EXPECT_EQ(grid.cells[0].last, start + 1);
        EXPECT_EQ(grid.cells[1].first, start + 2);
        EXPECT_EQ(grid.cells[1].last, start + 4);
        EXPECT_EQ(grid.cells[1].left, 1000);
        EXPECT_EQ(grid.cells[1].width, 2000);
    }
    // The first row has the table's top border and the others the inside one; the last, which ends the table,
    // its bottom border. Equal formats are kept once.
    ASSERT_EQ(output.formats.size(), 3u);
    EXPECT_EQ(output.formats[0].borderWidth[kTopSide], 20);
    EXPECT_EQ(output.formats[1].borderWidth[kTopSide], 10);
    EXPECT_EQ(output.formats[1].borderWidth[kBottomSide], 10);
    EXPECT_EQ(output.formats[2].borderWidth[kBottomSide], 0);
    EXPECT_EQ(output.grids[0].cells[1].format, 1);
    EXPECT_EQ(output.grids[2].cells[0].format, 3);
}

// A part that ends inside a table, as damaged documents do at the end of a story: nothing of it reaches the next part,
// whose cells name its own text.
TEST(TableBuilder, ATableLeftOpenEndsWithItsPart) {
    TableFeed feed;
    feed.Outside(u"a longer first part");
    feed.Cell(u"a");
    feed.Cell(u"bc");
    feed.RowEnd({{1000}, {2000}});
    feed.Cell(u"open");
    feed.builder.Reset();
    feed.table.Clear();
    feed.Cell(u"p");
    feed.Cell(u"q");
    feed.RowEnd({{1000}, {2000}});
    feed.Outside(u"after");
    const TableOutput output = feed.table.TakeOutput();
    ASSERT_EQ(output.grids.size(), 1u);
    ASSERT_EQ(output.grids[0].cells.size(), 2u);
    EXPECT_EQ(output.grids[0].cells[0].first, 1);
    EXPECT_EQ(output.grids[0].cells[1].last, 4);
}

TEST(TableBuilder, SurplusCellMarksFoldIntoTheLastCellAndMissingOnesAreDamage) {
    TableFeed feed;
    for (const char16_t* text : {u"a", u"b", u"c", u"d"}) feed.Cell(text);
    feed.RowEnd({{}, {}, {}});
    const TableOutput output = feed.Finish();
    ASSERT_EQ(output.grids.size(), 1u);
    ASSERT_EQ(output.grids[0].columns, 3);
    EXPECT_EQ(output.grids[0].cells[2].first, 5);
    EXPECT_EQ(output.grids[0].cells[2].last, 8);

    TableFeed fewer;
    fewer.Cell(u"a");
    fewer.Cell(u"b");
    fewer.RowEnd({{}, {}, {}});
    EXPECT_EQ(ErrorOf([&] { fewer.Finish(); }), ErrorCode::kDamaged);
    TableFeed twice;
    twice.Cell(u"a");
    twice.RowEnd({{}});
    EXPECT_EQ(ErrorOf([&] { twice.table.SetRowEndPending(false); }), ErrorCode::kInternal);
}

TEST(TableBuilder, ARowEndWithoutCellMarksMakesNoRow) {
    TableFeed feed;
    feed.table.SetDepth(1);
    feed.RowEnd({{}});
    feed.Outside(u"x");
    EXPECT_FALSE(feed.table.HasOutput());
}

TEST(TableBuilder, DarkShadingWhitensAutomaticText) {
    const struct {
        Shd shading;
        u32 colour;
        bool white;
    } cases[] = {
        {{kAutoColor, 0x000000, 0}, 0x000000, true},    // clear on black
        {{kAutoColor, kAutoColor, 1}, 0x000000, true},  // solid automatic foreground: window text
        {{0x000000, 0xFFFFFF, 2}, 0xF2F2F2, false},     // 5 per cent grey
        {{kAutoColor, kAutoColor, 0}, HostCellFormat::kNoShading, false},
    };
    for (const auto& c : cases) {
        TableFeed feed;
        feed.Cell(u"dark");
        feed.state.tap.rgshd[0] = c.shading;
        feed.RowEnd({{}});
        const TableOutput output = feed.Finish();
        ASSERT_EQ(output.formats.size(), 1u);
        EXPECT_EQ(output.formats[0].shading, c.colour);
        EXPECT_EQ(feed.builder.CharRuns()[0].color == 0xFFFFFF, c.white) << c.colour;
    }
}

}  // namespace
}  // namespace pvword::test
