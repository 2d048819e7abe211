/*
 * Builds section descriptions and checks the bytes CFSectionTable makes of them, parsing the
 * property lists back into codes and operands. WritePlcfSed puts character positions and section
 * entries in the table stream, and WriteSectionProperties then writes the properties to the
 * document stream; BuildSepx gives a property list alone. Several tests compare the order of codes
 * exactly, so a property added in the middle of a list breaks them.
 */
#include "writer/format/section_properties.h"

#include "platform/base/byte_reader.h"
#include "writer/format/grpprl.h"

namespace pvword::fltexp::test {
namespace {

using ::testing::ElementsAre;

// Sizes are in twips, 1440 to the inch, so the page is 8.5 by 11 inches. One even column is the
// plain case, for which no column property is expected.
FE_SECTION LetterSection() {
    FE_SECTION section;
    section.pageWidth = 12240;
    section.pageHeight = 15840;
    section.margins = {1800, 1440, 1800, 1440};
    section.view.header.pageOptions = HostSectionRecord::kEvenColumns;
    section.view.columns.count = 1;
    return section;
}

Bytes U32s(std::initializer_list<u32> values) {
    Bytes bytes;
    ByteWriter out(bytes);
    for (const u32 value : values) out.U32(value);
    return bytes;
}

// The document stream is filled to 1536 bytes first, so the properties must land there and the
// section entry must point to 1536. The table is read only after WriteSectionProperties, when that
// offset is in place.
TEST(SectionTable, ASingleSectionHasItsPageAndNoHeaderTable) {
    WordStreams streams;
    streams.document.Zeros(1536);
    FibImage fib;
    CFSectionTable sections;
    const FE_SECTION section[] = {LetterSection()};
    sections.WritePlcfSed(streams.table, fib, section, 5, {});
    // Two positions of 4 bytes, 0 and 5, and one section entry of 12 bytes make 20.
    EXPECT_EQ(fib.Slot(FibSlot::kPlcfSed).lcb, 20u);
    EXPECT_EQ(fib.Slot(FibSlot::kPlcfHdd).lcb, 0u);
    sections.WriteSectionProperties(streams, section);
    ByteReader table(streams.table.Contents());
    EXPECT_EQ(table.U32(), 0u);
    EXPECT_EQ(table.U32(), 5u);
    EXPECT_EQ(table.Skip(2).U32(), 1536u);
    ByteReader sepx(streams.document.Contents());
    sepx.Seek(1536);
    const u16 length = sepx.U16();
    const Vector<Sprm> sprms = ParseGrpprl(sepx.Take(length));
    EXPECT_TRUE(sepx.AtEnd());
    EXPECT_THAT(CodesOf(sprms),
                ElementsAre(sprm::kSXaPage, sprm::kSYaPage, sprm::kSDxaLeft, sprm::kSDyaTop, sprm::kSDxaRight,
                            sprm::kSDyaBottom, sprm::kSDyaHdrTop, sprm::kSDyaHdrBottom, sprm::kSBkc));
    EXPECT_EQ(sprms[0].Value(), 12240u);
    EXPECT_EQ(sprms[8].Value(), 2u);
}

TEST(SectionTable, HeaderStoriesGetTheirTableAfterTheSections) {
    WordStream table;
    FibImage fib;
    CFSectionTable sections;
    FE_SECTION two[] = {LetterSection(), LetterSection()};
    two[1].startCp = 40;
    // Six entries for each of the two sections and eight more make 20, or 80 bytes. They follow
    // the section table, whose 3 positions of 4 bytes and 2 entries of 12 take 36.
    const Vector<u32> hdd(6 * 2 + 8, 0);
    sections.WritePlcfSed(table, fib, two, 90, hdd);
    EXPECT_EQ(fib.Slot(FibSlot::kPlcfSed).lcb, 36u);
    EXPECT_EQ(fib.Slot(FibSlot::kPlcfHdd).fc, 36u);
    EXPECT_EQ(fib.Slot(FibSlot::kPlcfHdd).lcb, 24u * 2 + 32);
    EXPECT_EQ(ByteReader(table.Contents()).Skip(4).U32(), 40u);
}

// The page number 7 is expected twice, in kSPgnStart97 and in kSPgnStart, which closes the list,
// while the restart flag opens it. Break code 0 is a continuous start, and orientation 2 is
// landscape.
TEST(SectionTable, ContinuousStartsRestartsAndTitlePages) {
    CFSectionTable sections;
    FE_SECTION section = LetterSection();
    section.view.header.pageOptions |= HostSectionRecord::kContinuousStart | HostSectionRecord::kLandscape;
    section.restartNumbering = true;
    section.firstPageNumber = 7;
    section.titlePage = true;
    const Vector<Sprm> sprms = ParseGrpprl(sections.BuildSepx(section));
    EXPECT_EQ(CodesOf(sprms).front(), sprm::kSFPgnRestart);
    EXPECT_EQ(Find(sprms, sprm::kSPgnStart97)->Value(), 7u);
    EXPECT_EQ(Find(sprms, sprm::kSBOrientation)->Value(), 2u);
    EXPECT_NE(Find(sprms, sprm::kSFTitlePage), nullptr);
    EXPECT_EQ(Find(sprms, sprm::kSBkc)->Value(), 0u);
    EXPECT_EQ(sprms.back().code, sprm::kSPgnStart);
    EXPECT_EQ(sprms.back().Value(), 7u);
}

TEST(SectionTable, ColumnsEvenOrEachWithItsWidth) {
    CFSectionTable sections;
    FE_SECTION even = LetterSection();
    even.view.columns.count = 3;
    even.view.columns.spacing = 720;
    const Vector<Sprm> evenSprms = ParseGrpprl(sections.BuildSepx(even));
    // The stored number is the column count less one.
    EXPECT_EQ(Find(evenSprms, sprm::kSCcolumns)->Value(), 2u);
    EXPECT_EQ(Find(evenSprms, sprm::kSDxaColumns)->Value(), 720u);

    FE_SECTION uneven = LetterSection();
    // Dropping kEvenColumns makes each column carry its own width. Three widths need only two
    // spacings, as none follows the last column.
    uneven.view.header.pageOptions = 0;
    uneven.view.columns.count = 3;
    uneven.view.columns.lineBetween = HostColumnBlock::kLine;
    const Bytes widths = U32s({3000, 2000, 1000});
    const Bytes spacings = U32s({360, 400});
    uneven.view.widths = widths;
    uneven.view.spacings = spacings;
    const Vector<Sprm> sprms = ParseGrpprl(sections.BuildSepx(uneven));
    const Vector<u16> codes = CodesOf(sprms);
    // Cuts off the page properties so that the indices below count from kSCcolumns. This relies on
    // the column properties coming last.
    const auto first = std::ranges::find(codes, sprm::kSCcolumns) - codes.begin();
    const Vector<Sprm> columns(sprms.begin() + first, sprms.end());
    EXPECT_THAT(CodesOf(columns),
                ElementsAre(sprm::kSCcolumns, sprm::kSLBetween, sprm::kSFEvenlySpaced, sprm::kSDxaColWidth,
                            sprm::kSDxaColSpacing, sprm::kSDxaColWidth, sprm::kSDxaColSpacing, sprm::kSDxaColWidth));
    // An index byte, then a 16-bit value with its low byte first: column 0 has spacing 0x0168 =
    // 360, column 2 has width 0x03E8 = 1000.
    EXPECT_EQ(columns[4].operand, Hex("00 6801"));
    EXPECT_EQ(columns[7].operand, Hex("02 E803"));
}

TEST(SectionTable, MoreThan45ColumnsKeepTheFirst45) {
    CFSectionTable sections;
    FE_SECTION many = LetterSection();
    many.view.header.pageOptions = 0;
    many.view.columns.count = 50;
    Bytes widths, spacings;
    // Widths rise by one from 100, so a width tells which column it belongs to: 0x0090 = 144 in
    // the last property is that of index 44, the 45th column.
    for (u32 k = 0; k < 50; ++k) ByteWriter(widths).U32(100 + k);
    for (u32 k = 0; k < 49; ++k) ByteWriter(spacings).U32(10);
    many.view.widths = widths;
    many.view.spacings = spacings;
    const Vector<Sprm> sprms = ParseGrpprl(sections.BuildSepx(many));
    EXPECT_EQ(Find(sprms, sprm::kSCcolumns)->Value(), 44u);
    EXPECT_EQ(sprms.back().operand, Hex("2C 9000"));
}

TEST(SectionTable, PageBordersInBothFormsAndTheirDocumentOptions) {
    HostBorderBlock block{};
    block.length = sizeof block;
    for (size_t side = 0; side < 4; ++side) {
        // 20 twips are one point, or 8 eighths; 480 twips are 24 points, 0x18 in the operands
        // below.
        block.width[side] = 20;
        block.distance[side] = 480;
        block.color[side] = 0;
    }
    block.flags = 0x1 | 0x4;  // from the text, around the header only
    FE_SECTION section = LetterSection();
    section.view.borders = BytesOf(block);
    CFSectionTable sections;
    const Vector<Sprm> sprms = ParseGrpprl(sections.BuildSepx(section));
    const Vector<u16> codes = CodesOf(sprms);
    EXPECT_THAT(Vector<u16>(codes.begin(), codes.begin() + 8),
                ElementsAre(sprm::kSBrcTop80, sprm::kSBrcLeft80, sprm::kSBrcBottom80, sprm::kSBrcRight80,
                            sprm::kSBrcTop, sprm::kSBrcLeft, sprm::kSBrcBottom, sprm::kSBrcRight));
    // Width 8 eighths of a point, single, black (ico 1), 24 points from the text.
    EXPECT_EQ(sprms[0].operand, Hex("08 01 01 18"));
    // After the length byte 08 come four bytes of colour, the width 08, the type 01 and the
    // distance 0x0018.
    EXPECT_EQ(sprms[4].operand, Hex("08 00000000 08 01 1800"));
    // BuildSepx has to run first, as it takes these options from the block's flags.
    EXPECT_TRUE(sections.BorderOptions().aroundHeader);
    EXPECT_FALSE(sections.BorderOptions().aroundFooter);

    block.flags = 0x8;  // first page only, from the page edge, no side
    // A side without width gets no border property, so kSPgbProp comes first. Its 0x21 joins first
    // page only, 1, and measured from the page edge, 0x20.
    for (auto& width : block.width) width = 0;
    section.view.borders = BytesOf(block);
    const Vector<Sprm> edge = ParseGrpprl(sections.BuildSepx(section));
    EXPECT_EQ(edge[0].code, sprm::kSPgbProp);
    EXPECT_EQ(edge[0].Value(), 0x21u);
}

}  // namespace
}  // namespace pvword::fltexp::test
