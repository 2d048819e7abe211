/*
 * Builds table rows and checks the properties of a row's end mark, both as WriteRowProperties
 * writes them and as CFPropertyLists stores them when they are too long for a page. RowOf gives a
 * uniform row, the tests change what they examine, and RowSprms parses the written bytes back.
 */
#include "writer/format/table_row.h"

#include "platform/base/byte_reader.h"
#include "writer/format/grpprl.h"
#include "writer/format/property_lists.h"

namespace pvword::fltexp::test {
namespace {

using ::testing::ElementsAre;

// A row of n cells has n + 1 edges, so centres is one longer than the other lists. The cells'
// margins equal the row's default, and no kTCellPadding is written until a test changes one.
TableRowProperties RowOf(size_t cells) {
    TableRowProperties row;
    row.gapHalf = 108;
    for (size_t c = 0; c <= cells; ++c) row.centres.push_back(static_cast<i16>(1440 * c));
    row.cells.resize(cells);
    for (Tc80& cell : row.cells) cell.wWidth = 1440;
    row.borderColours.assign(cells, {kAutoColor, kAutoColor, kAutoColor, kAutoColor});
    row.margins.assign(cells, row.defaultMargins);
    row.defaultMargins.sides[1].width = row.defaultMargins.sides[3].width = 108;
    row.margins.assign(cells, row.defaultMargins);
    return row;
}

Vector<Sprm> RowSprms(const TableRowProperties& row) {
    Bytes grpprl;
    ByteWriter out(grpprl);
    WriteRowProperties(out, row);
    return ParseGrpprl(grpprl);
}

TEST(TableRow, AnEndMarkCarriesItsRowInWordsOrder) {
    TableRowProperties row = RowOf(2);
    row.cantSplit = true;
    row.height = -400;
    const Vector<Sprm> sprms = RowSprms(row);
    EXPECT_THAT(CodesOf(sprms),
                ElementsAre(sprm::kTDxaGapHalf, sprm::kTFCantSplit90, sprm::kTDyaRowHeight, sprm::kTDefTable,
                            sprm::kTTableWidth, sprm::kTCellTopColor, sprm::kTCellLeftColor, sprm::kTCellBottomColor,
                            sprm::kTCellRightColor, sprm::kTCellPaddingDefault));
    ByteReader defTable(sprms[3].operand);
    // Two cells of 20 bytes, three edges of 2 and one byte for the cell count make 47; the format
    // stores the size plus one.
    EXPECT_EQ(defTable.U16(), 20 * 2 + 6 + 2);
    EXPECT_EQ(defTable.U8(), 2);
    EXPECT_EQ(defTable.I16(), 0);
    EXPECT_EQ(defTable.I16(), 1440);
    EXPECT_EQ(defTable.I16(), 2880);
    EXPECT_EQ(defTable.Read<Tc80>().wWidth, 1440);
    // Sides are a bit set: 0x0A is bits 1 and 3, the sides RowOf sets, and 0x006C is 108 twips.
    EXPECT_EQ(sprms[9].operand, pvword::test::Hex("06 00 01 0A 03 6C00"));
}

TEST(TableRow, CellsWhoseMarginsDifferNameTheirRunAndSides) {
    TableRowProperties row = RowOf(4);
    for (size_t c = 1; c < 3; ++c) row.margins[c].sides[0].width = row.margins[c].sides[2].width = 50;
    const Vector<Sprm> sprms = RowSprms(row);
    const Sprm* padding = Find(sprms, sprm::kTCellPadding);
    ASSERT_NE(padding, nullptr);
    // Cells 1 to 2, top and bottom, 50 twips.
    EXPECT_EQ(padding->operand, pvword::test::Hex("06 01 03 05 03 3200"));
}

TEST(TableRow, ARowTooLongForAPageGoesToTheDataStreamWithIstdZero) {
    DefaultTabs tabs;
    WordStream data;
    CFPropertyLists lists(tabs, data);
    FE_FORMAT style;
    style.paragraph.tabs = tabs.Stops();
    FE_PAP pap;
    pap.format.tabs = tabs.Stops();
    pap.istd = 12;
    pap.tableDepth = 1;
    pap.tableRowEnd = true;
    const TableRowProperties row = RowOf(kMaxCellsPerRow);
    lists.BuildPapx(pap, style, true, &row);
    EXPECT_TRUE(data.Exists());
    const Bytes papx(lists.Papx().begin(), lists.Papx().end());
    // 04 counts 16-bit words, so 8 bytes follow: istd 0 in place of 12, the code 0x6646 with its
    // low byte first, and offset 0 in the data stream.
    EXPECT_EQ(papx, pvword::test::Hex("00 04 0000 4666 00000000"));
    // Holds the offset plus one, hence 1 for a list at offset 0.
    EXPECT_EQ(pap.hugePapxOffset, 1u);
    ByteReader prc(data.Contents());
    const u16 length = prc.U16();
    EXPECT_EQ(length, prc.Remaining());
    const Vector<Sprm> sprms = ParseGrpprl(prc.Take(length));
    const Vector<u16> codes = CodesOf(sprms);
    EXPECT_THAT(Vector<u16>(codes.begin(), codes.begin() + 3),
                ElementsAre(sprm::kPFInTable, sprm::kPItap, sprm::kPFTtp));
}

}  // namespace
}  // namespace pvword::fltexp::test
