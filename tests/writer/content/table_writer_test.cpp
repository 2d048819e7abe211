#include "writer/content/table_writer.h"

#include <gtest/gtest.h>

#include <random>

#include "hostblock/document_block.h"
#include "platform/base/byte_reader.h"
#include "support/bytes.h"
#include "support/host_blocks.h"
#include "support/imported_blocks.h"
#include "writer/support/exported_document.h"
#include "writer/support/host_document_builder.h"

namespace pvword::fltexp {
namespace {

using pvword::test::ErrorOf;
using pvword::test::PlainBlock;
using test::ExportDocument;
using test::ExportedDocument;

constexpr u16 kLeft = HostCell::kMergedLeft, kAbove = HostCell::kMergedAbove, kNext = HostCell::kMergesNext;

struct CellSpec {
    u16 first, last;
    i32 left, width;
    u16 merge = 0;
};

HostTableGrid Grid(u16 rows, u16 columns, std::initializer_list<CellSpec> cells) {
    HostTableGrid grid{rows, columns, {}};
    for (const CellSpec& c : cells) grid.cells.push_back({c.first, c.last, c.left, c.width, 1, c.merge, {}});
    return grid;
}

HostCellFormat Bordered(u16 width) {
    HostCellFormat format{};
    format.borderWidth.fill(width);
    format.borderColor.fill(HostCellFormat::kAutomaticColor);
    format.shading = HostCellFormat::kNoShading;
    format.rowFlags = HostCellFormat::kRowMayBreak | HostCellFormat::kNotHeaderRow;
    return format;
}

HostTextBlock WithTables(WStringView text, std::initializer_list<HostTableGrid> grids) {
    HostTextBlock block = PlainBlock(text);
    block.tableList = grids;
    block.cellFormats = {Bordered(15)};
    block.flags |= HostTextBlockHeader::kTableList | HostTextBlockHeader::kCellFormatTails;
    return block;
}

ExportedDocument Export(const HostTextBlock& part) {
    HostDocument document;
    document.parts = {part};
    return ExportDocument(document);
}

// The tables of the first text part when the reader reads the written file again.
Vector<HostTableGrid> ReadBack(const Bytes& file) {
    const pvword::test::ImportOutcome read = pvword::test::ImportBytes(file);
    EXPECT_EQ(read.code, 0);
    const HostDocumentView view = ParseHostDocument(read.block);
    CFTextBlock part;
    part.Parse(view.parts.front());
    Vector<HostTableGrid> grids;
    for (const HostTableView& table : part.TableList()) {
        HostTableGrid& grid = grids.emplace_back(HostTableGrid{table.head.rows, table.head.columns, {}});
        for (u32 i = 0; i < table.CellCount(); ++i) grid.cells.push_back(table.Cell(i));
    }
    return grids;
}

void ExpectSameCells(const HostTableGrid& got, const HostTableGrid& want) {
    ASSERT_EQ(got.rows, want.rows);
    ASSERT_EQ(got.columns, want.columns);
    for (size_t i = 0; i < want.cells.size(); ++i) {
        EXPECT_EQ(got.cells[i].left, want.cells[i].left) << i;
        EXPECT_EQ(got.cells[i].width, want.cells[i].width) << i;
        EXPECT_EQ(got.cells[i].merge, want.cells[i].merge) << i;
        if (want.cells[i].first <= want.cells[i].last) {
            EXPECT_EQ(got.cells[i].first, want.cells[i].first) << i;
            EXPECT_EQ(got.cells[i].last, want.cells[i].last) << i;
        }
    }
}

// Writes the text with its tables, compares the Word text, and reads the file again: the same tables come back.
void ExpectWrittenAndReadBack(WStringView text, std::initializer_list<HostTableGrid> grids, WStringView word) {
    const auto exported = Export(WithTables(text, grids));
    ASSERT_EQ(exported.code, 0);
    EXPECT_EQ(exported.Text(), word);
    const Vector<HostTableGrid> back = ReadBack(exported.file);
    ASSERT_EQ(back.size(), grids.size());
    for (size_t i = 0; i < back.size(); ++i) ExpectSameCells(back[i], grids.begin()[i]);
}

TEST(TableWriter, AdjacentTablesBecomeOneWordTableAndComeBackAsTheyWere) {
    const HostTableGrid first = Grid(1, 2, {{1, 2, 0, 1000}, {3, 4, 1000, 1000}});
    const HostTableGrid second = Grid(1, 2, {{5, 6, 0, 1500}, {7, 8, 1500, 500}});
    ExpectWrittenAndReadBack(u"a\nb\nc\nd\nafter", {first, second},
                             u"a\x07"
                             u"b\x07\x07"
                             u"c\x07"
                             u"d\x07\x07"
                             u"after\r");
}

// The FCs at which the written runs begin, and the end of the last.
Vector<u32> RunFcs(const ExportedDocument& exported) {
    const FcLcb bins = exported.fib.rgFcLcb[size_t(FibSlot::kPlcfBteChpx)];
    const u32 pages = (bins.lcb - 4) / 8;
    ByteReader table(exported.table);
    Vector<u32> fcs;
    for (u32 page = 0; page < pages; ++page) {
        const u32 pn = table.Seek(bins.fc + 4 * (pages + 1) + 4 * page).U32();
        ByteReader fkp(ByteSpan(exported.wordDocument).subspan(512 * pn, 512));
        const u8 runs = fkp.Seek(511).U8();
        fkp.Seek(0);
        for (u32 i = 0; i <= runs; ++i) {
            const u32 fc = fkp.U32();
            if (fcs.empty() || fcs.back() != fc) fcs.push_back(fc);
        }
    }
    return fcs;
}

// Some readers drop the properties of the run that holds the mark of a paragraph just before a table, as Word never
// writes it: there the mark is a run of its own.
TEST(TableWriter, TheMarkBeforeATableIsARunOfItsOwn) {
    const auto exported = Export(WithTables(u"Intro\nA\nafter", {Grid(1, 1, {{7, 8, 0, 1000}})}));
    ASSERT_EQ(exported.code, 0);
    ASSERT_EQ(exported.Text(), WStringView(u"Intro\rA\x07\x07"
                                           u"after\r"));
    const Vector<u32> fcs = RunFcs(exported);
    EXPECT_NE(std::ranges::find(fcs, 1024u + 2 * 5), fcs.end());  // the mark's run begins after "Intro"
    EXPECT_NE(std::ranges::find(fcs, 1024u + 2 * 6), fcs.end());  // and ends where the table begins
}

TEST(TableWriter, MergedCellsAreWrittenAtOnceAndReadAgain) {
    // A 2 x 3 table: the first row's first two cells merged, the second row's last cell merged into the one above.
    const HostTableGrid grid = Grid(2, 3,
                                    {{1, 2, 0, 2000, kNext},
                                     {3, 2, 1000, 1000, kLeft},
                                     {3, 4, 2000, 1000},
                                     {5, 6, 0, 1000},
                                     {7, 8, 1000, 1000},
                                     {9, 8, 2000, 1000, kAbove}});
    ExpectWrittenAndReadBack(u"a\nb\nc\nd\n", {grid},
                             u"a\x07\x07"
                             u"b\x07\x07"
                             u"c\x07"
                             u"d\x07\x07\x07\r");
}

TEST(TableWriter, ANestedTableIsWrittenWithInnerMarks) {
    const HostTableGrid outer = Grid(1, 2, {{1, 6, 0, 2000}, {7, 8, 2000, 1000}});
    const HostTableGrid nested = Grid(1, 2, {{3, 4, 0, 400}, {5, 6, 400, 400}});
    ExpectWrittenAndReadBack(u"x\n1\n2\ny\n", {outer, nested},
                             u"x\r1\r2\r\r\x07"
                             u"y\x07\x07\r");
}

TEST(TableWriter, InconsistentTablesAreRefused) {
    const struct {
        const char* what;
        std::initializer_list<HostTableGrid> grids;
    } cases[] = {
        {"overlaps another", {Grid(1, 1, {{1, 4, 0, 1000}}), Grid(1, 1, {{3, 6, 0, 1000}})}},
        {"edges of a vertical merge that match nothing above",
         {Grid(2, 1, {{1, 2, 0, 1000}, {3, 2, 500, 1000, kAbove}})}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Export(WithTables(u"a\nb\nc\n", c.grids)).code, PV_ERROR_INTERNAL) << c.what;
    }
    HostTextBlock badFormat = WithTables(u"a\n", {Grid(1, 1, {{1, 2, 0, 1000}})});
    badFormat.tableList[0].cells[0].format = 2;
    EXPECT_NE(Export(badFormat).code, 0);
}

TEST(TableWriter, MergeMarksAreMadeConsistent) {
    FE_TABLE table;
    table.rows = 2;
    table.columns = 2;
    // A merge from above in the first row, a continuation with text of its own, and a vertical merge.
    table.CopyCells(std::array<HostCell, 4>{
        HostCell{1, 0, 0, 1000, 1, kAbove, {}},
        HostCell{1, 2, 1000, 1000, 1, kLeft, {}},
        HostCell{3, 4, 0, 1000, 1, 0, {}},
        HostCell{5, 4, 1000, 1000, 1, kAbove, {}},
    });
    NormalizeMerges(table);
    EXPECT_EQ(table.Cell(0, 0).merge, cell_merge::kFirstRowAbove);
    EXPECT_EQ(table.Cell(0, 1).merge, cell_merge::kContinuedBelow);
    EXPECT_EQ(table.Cell(1, 1).merge, cell_merge::kContinuesAbove);
    BuildMergeSpans(table);
    ASSERT_EQ(table.spans.size(), 1u);
    EXPECT_EQ(table.spans[0].firstRow, 0u);
    EXPECT_EQ(table.spans[0].lastRow, 1u);
    EXPECT_EQ(table.spans[0].firstColumn, 1u);
}

TEST(TableWriter, ARowOfSeventyCellsKeepsSixtyThreeInItsDefinition) {
    WString text;
    HostTableGrid grid{1, 70, {}};
    for (u16 c = 0; c < 70; ++c) {
        text += u"x\n";
        grid.cells.push_back({static_cast<u16>(2 * c + 1), static_cast<u16>(2 * c + 2), 100 * c, 100, 1, 0, {}});
    }
    const auto exported = Export(WithTables(text, {grid}));
    ASSERT_EQ(exported.code, 0);
    const WString written = exported.Text();
    EXPECT_EQ(std::count(written.begin(), written.end(), u'\x07'), 63 + 1);
    EXPECT_EQ(std::count(written.begin(), written.end(), u'\r'), 7 + 1);

    // When the 63rd cell is merged into the 62nd, the texts folded into it undo the merge.
    grid.cells[61].merge = kNext;
    grid.cells[62].merge = kLeft;
    grid.cells[62].last = static_cast<u16>(grid.cells[62].first - 1);
    const Vector<HostTableGrid> back = ReadBack(Export(WithTables(text, {grid})).file);
    ASSERT_EQ(back.size(), 1u);
    ASSERT_EQ(back[0].columns, 63);
    EXPECT_EQ(back[0].cells[61].merge, 0);
    EXPECT_EQ(back[0].cells[62].merge, 0);
}

HostDocument TwoSections(HostTextBlock part, std::initializer_list<FI_SECTIONRUN> breaks) {
    part.sectionRuns = breaks;
    part.flags |= HostTextBlockHeader::kSectionRuns;
    HostDocument document;
    document.parts = {part};
    document.sections.resize(2);
    return document;
}

TEST(TableWriter, ASectionBreakCutsATableBetweenRowsOnly) {
    const HostTableGrid grid = Grid(2, 1, {{1, 2, 0, 1000}, {3, 4, 0, 1000}});
    // At the end of the first row: two tables, with the section's end between them.
    const auto split = ExportDocument(TwoSections(WithTables(u"a\nb\n", {grid}), {{1, 1, 2, {}}, {2, 3, 5, {}}}));
    ASSERT_EQ(split.code, 0);
    EXPECT_EQ(split.Text().substr(0, 7),
              u"a\x07\x07\x0C"
              u"b\x07\x07");
    // At the table's end, where a section ends with it: nothing to cut.
    const HostTableGrid row = Grid(1, 1, {{1, 2, 0, 1000}});
    EXPECT_EQ(ExportDocument(TwoSections(WithTables(u"a\nb\n", {row}), {{1, 1, 2, {}}, {2, 3, 5, {}}})).code, 0);
    // Inside a row, as a damaged document may have it: the table is kept whole and the section ends after it.
    const HostTableGrid wide = Grid(2, 2, {{1, 2, 0, 500}, {3, 4, 500, 500}, {5, 6, 0, 500}, {7, 8, 500, 500}});
    const auto inside =
        ExportDocument(TwoSections(WithTables(u"a\nb\nc\nd\n", {wide}), {{1, 1, 2, {}}, {2, 3, 9, {}}}));
    ASSERT_EQ(inside.code, 0);
    EXPECT_EQ(inside.Text().substr(0, 11),
              u"a\x07"
              u"b\x07\x07"
              u"c\x07"
              u"d\x07\x07\x0C");
}

// Tables of random shape, positions and merge marks: each is written or refused with kInternal, and what is written
// can be read again.
TEST(TableWriter, RandomTablesAreWrittenOrRefusedAndWhatIsWrittenReadsAgain) {
    std::mt19937 random(1234);
    const WString text = u"a\nbb\nc\nddd\ne\nf\ngg\nh\n";
    int written = 0;
    for (int round = 0; round < 150; ++round) {
        HostTableGrid grid{static_cast<u16>(1 + random() % 3), static_cast<u16>(1 + random() % 4), {}};
        for (u32 i = 0; i < u32{grid.rows} * grid.columns; ++i) {
            const auto first = static_cast<u16>(random() % (text.size() + 1));
            const auto last = static_cast<u16>(std::min<size_t>(first + random() % 4, text.size()));
            const i32 left = static_cast<i32>(i % grid.columns) * 1000 + static_cast<i32>(random() % 3) * 500;
            grid.cells.push_back({first, last, left, 1000, 1, static_cast<u16>(random() % 8), {}});
        }
        const auto exported = Export(WithTables(text, {grid}));
        ASSERT_TRUE(exported.code == 0 || exported.code == PV_ERROR_INTERNAL) << round << " gave " << exported.code;
        if (exported.code != 0) continue;
        ++written;
        ReadBack(exported.file);
    }
    EXPECT_GT(written, 30);
}

}  // namespace
}  // namespace pvword::fltexp
