/*
 * Serialises text blocks, parses them with CFTextBlock and compares what the view reports with
 * what went in. A block is a length word, the text with its terminator, a header that starts with
 * a size word, and then the tables, some of which exist only if a flag asks for them. The parser
 * checks counts, positions and format indexes against each other, and the later tests break one of
 * these at a time. RichBlock fills the tables and serves as the good block for the round trip, the
 * damaged copies, the cuts and the failed allocations.
 */
#include "hostblock/text_block.h"

#include <gtest/gtest.h>

#include "hostblock/host_text_block.h"
#include "support/bytes.h"
#include "support/host_blocks.h"

namespace pvword::test {
namespace {

using H = HostTextBlockHeader;

HostTableGrid Grid(u16 rows, u16 columns, u16 first) {
    HostTableGrid grid{rows, columns, {}};
    // Each cell covers a single character, in sequence from `first`. The caller must choose a
    // start that keeps the last cell inside the text: 3 rows of 2 from position 1 use 1 to 6.
    for (u16 i = 0; i < rows * columns; ++i)
        grid.cells.push_back({.first = static_cast<u16>(first + i),
                              .last = static_cast<u16>(first + i),
                              .left = 1440 * i,
                              .width = 1440,
                              .format = 1});
    return grid;
}

// Every table of a block, each with something in it.
HostTextBlock RichBlock() {
    // Seven characters, with the terminator at position 8. The \x01 at position 2 stands for the
    // one inline object added below.
    HostTextBlock block = PlainBlock(
        u"a\x01"
        u"b\nc\nd");
    block.charRuns[0].styleId = 7;
    block.paraFormats[0].numbering.style = NumberingRecord::kArabic;
    // The payload length is left at 0 on purpose: serialising sets it from the three payload
    // bytes, as the round trip checks.
    block.objects.push_back({{.type = HostItemType::kPicture, .payloadLength = 0}, Hex("01 02 03"), {}});
    block.objects[0].extension.nameId = 2;
    block.tables.push_back(Grid(1, 2, 1));
    block.cellFormats.push_back({.shading = HostCellFormat::kNoShading});
    block.cellFormats[0].borderColor[kLeftSide] = 0x123456;
    block.partRecords.push_back({{.id = 1, .kind = HostPartKind::kBookmark}, Hex("41 00 00 00")});
    block.codePage = 1252;
    block.nestedTables.push_back(Grid(2, 1, 4));
    block.floatingObjects.push_back({{.type = HostItemType::kOleObject, .anchor = 2}, Hex("AA BB")});
    block.sectionRuns.push_back({.section = 1, .first = 1, .position = 7});
    block.names = {u"Picture 1", u"Chart"};
    block.tableList.push_back(Grid(3, 2, 1));
    // Filling a member is not enough for the optional tables; they are written because their flags
    // are set here.
    block.flags = H::kKnownFlags;
    return block;
}

TEST(TextBlock, EveryTableSurvivesAParseAndASecondSerialisation) {
    const Bytes bytes = RichBlock().Serialize();
    CFTextBlock view;
    view.Parse(bytes, CFTextBlock::kCollectNames);

    EXPECT_EQ(view.Text(),
              u"a\x01"
              u"b\nc\nd");
    EXPECT_EQ(view.Block().size(), bytes.size());
    EXPECT_TRUE(view.Rest().empty());
    EXPECT_EQ(view.CharRun(0).styleId, 7);
    EXPECT_EQ(view.ParaFormat(0).numbering.style, NumberingRecord::kArabic);
    EXPECT_EQ(view.CellFormat(0).borderColor[kLeftSide], 0x123456u);
    ASSERT_EQ(view.Objects().size(), 1u);
    EXPECT_EQ(view.Objects()[0].head.payloadLength, 3u);
    EXPECT_EQ(view.ObjectExtension(0).nameId, 2);
    EXPECT_EQ(view.FloatingObjects()[0].payload.size(), 2u);
    EXPECT_EQ(view.PartRecords()[0].data.size(), 4u);
    // The grid starts at position 1 with one character per cell, so cell 5, counted from 0, starts
    // at 6.
    EXPECT_EQ(view.TableList()[0].Cell(5).first, 6);
    EXPECT_EQ(view.NestedTables()[0].CellCount(), 2u);
    EXPECT_EQ(view.SectionRun(0).position, 7);
    EXPECT_EQ(view.Names(), (Vector<WString>{u"Picture 1", u"Chart"}));
    EXPECT_EQ(view.Count(BlockTable::kNames), 2u);

    // Rebuilding from the view must give the same bytes, so a field that the parser or FromView
    // drops shows here even without a check of its own above.
    EXPECT_EQ(HostTextBlock::FromView(view).Serialize(), bytes);
}

TEST(TextBlock, TheEmptyStoryIsTheHostsTemplate) {
    const Bytes bytes = EmptyStoryBlock().Serialize();
    EXPECT_EQ(bytes.size(), 246u);
    CFTextBlock view;
    view.Parse(bytes);
    EXPECT_EQ(view.CharCount(), 0u);
    EXPECT_EQ(view.Text(), u"");
    // The fifth letter of the font name and the fourteenth tab lie well inside their formats, so a
    // format that is misplaced or cut short would show.
    EXPECT_EQ(view.CharFormat(0).faceName[4], u'l');
    EXPECT_EQ(view.ParaFormat(0).tabs[13].position, 15876);
}

TEST(TextBlock, ConsecutiveBlocksAreParsedInTurn) {
    Bytes bytes = PlainBlock(u"first").Serialize();
    const Bytes second = PlainBlock(u"second\npart").Serialize();
    bytes.insert(bytes.end(), second.begin(), second.end());
    CFTextBlock view;
    view.Parse(bytes);
    EXPECT_EQ(view.Text(), u"first");
    // ParseNext takes no bytes; it goes on where the first block ended. The buffer therefore has
    // to be complete before Parse and must outlive the view.
    view.ParseNext();
    EXPECT_EQ(view.Text(), u"second\npart");
    EXPECT_EQ(view.Count(BlockTable::kParaRuns), 2u);
    EXPECT_TRUE(view.Rest().empty());
}

TEST(TextBlock, AbsentTablesStandWhereTheyWouldBegin) {
    HostTextBlock block = PlainBlock(u"x");
    block.flags = H::kNames | H::kObjectExtensions;
    const Bytes bytes = block.Serialize();
    CFTextBlock view;
    view.Parse(bytes);
    // The block has one paragraph format, of which only the head is written here. Tables that are
    // absent report this same end as their offset, so a caller can use an offset without first
    // asking whether the table exists.
    const size_t paraFormatsEnd = view.Offset(BlockTable::kParaFormats) + kParaFormatHeadSize;
    for (BlockTable table : {BlockTable::kObjects, BlockTable::kTables, BlockTable::kCellFormats,
                             BlockTable::kPartRecords, BlockTable::kCharFormatTails})
        EXPECT_EQ(view.Offset(table), paraFormatsEnd);
    // A name list of no names is its count alone; extensions of no objects take nothing.
    EXPECT_FALSE(view.Has(BlockTable::kNames));
    EXPECT_FALSE(view.Has(BlockTable::kObjectExtensions));
    // The two extra bytes are the name count of 0.
    EXPECT_EQ(view.Block().size(), paraFormatsEnd + 2);
}

Bytes EightBitBlock(std::string_view text, std::optional<u32> codePage, u16 lastPosition) {
    // One x per byte reserves the right amount of text, so the tables after it can be built as
    // usual. The last position is passed in because a multi-byte text has fewer characters than
    // bytes.
    HostTextBlock block = PlainBlock(WString(text.size(), u'x'));
    block.paraRuns = {{.format = 1, .first = 1, .last = lastPosition}};
    block.charRuns[0].count = lastPosition;
    block.codePage = codePage.value_or(0);
    if (codePage) block.flags |= H::kDocumentRecord;
    Bytes bytes = block.Serialize();
    // The same block with its text as bytes of a code page.
    Bytes eightBit;
    ByteWriter(eightBit).U32(static_cast<u32>(text.size())).Append(BytesOf(text)).U8(0);
    // The tables begin after the length word and the UTF-16 text with its terminator. For two
    // characters that is 4 + 2 * 3 = 10, and the bytes from there on are kept unchanged.
    eightBit.insert(eightBit.end(), bytes.begin() + 4 + 2 * (text.size() + 1), bytes.end());
    return eightBit;
}

TEST(TextBlock, EightBitTextIsWidenedByItsCodePage) {
    struct Case {
        std::optional<u32> stored;
        u32 codePage;
    };
    // A stored page of 0 or the unknown 99999 falls back to 1252. Without a document record the
    // view reports 0 but still widens as 1252. Byte 0x80 tells the pages apart: it is the euro
    // sign in 1252 and a C with cedilla in 850.
    for (const Case& c : {Case{1252, 1252}, Case{0, 1252}, Case{99999, 1252}, Case{std::nullopt, 0}, Case{850, 850}}) {
        const Bytes bytes = EightBitBlock("\x80y", c.stored, 3);
        CFTextBlock view;
        view.Parse(bytes);
        EXPECT_EQ(view.CodePage(), c.codePage);
        EXPECT_EQ(view.Text(), c.codePage == 850 ? u"\u00C7y" : u"\u20ACy");
        EXPECT_EQ(view.Bytes8().size(), 2u);
    }
}

TEST(TextBlock, MultiByteTextMustAgreeWithTheParagraphRuns) {
    // Two bytes of Shift-JIS are one character, so the last paragraph ends at position 2.
    CFTextBlock view;
    view.Parse(EightBitBlock("\x82\xA0", 932, 2));
    EXPECT_EQ(view.Text(), u"\u3042");
    // Position 3 would fit if bytes were counted, two and a terminator. The check has to use the
    // widened text, where the terminator is at 2.
    EXPECT_EQ(ErrorOf([&] { view.Parse(EightBitBlock("\x82\xA0", 932, 3)); }), ErrorCode::kInternal);
}

// Rewrites one field of a serialised block.
template <class T>
Bytes Patched(Bytes bytes, size_t offset, T value) {
    // A writer on a span overwrites in place and does not append, so the block keeps its size. The
    // type of the value decides how many bytes change.
    ByteWriter(MutableByteSpan(bytes).subspan(offset)).Write(Le<T>(value));
    return bytes;
}

TEST(TextBlock, ABlockThatContradictsItselfIsRefused) {
    const Bytes good = RichBlock().Serialize();
    CFTextBlock view;
    view.Parse(good);
    // The header ends where the character runs begin, so its start is found by stepping back.
    // These offsets are taken before the loop, which uses the same view for parses that fail.
    const size_t header = view.Offset(BlockTable::kCharRuns) - sizeof(H);
    const size_t runs = view.Offset(BlockTable::kCharRuns);
    const size_t cell = view.Offset(BlockTable::kTableList) + sizeof(HostTable);
    struct Case {
        const char* what;
        Bytes bytes;
        ErrorCode code;
    };
    Bytes slack = good;
    slack.resize(good.size() + 2);
    // The size word counts from behind itself, hence the 4. The new value takes in the two added
    // bytes, so the block fits its memory and is wrong only in having bytes that belong to no
    // table.
    ByteWriter(MutableByteSpan(slack).subspan(header)).U32(static_cast<u32>(good.size() - header - 4 + 2));
    // Formats are numbered from 1, so with a single character format both 0 and 2 are refused. The
    // run patched to 9 characters starts at position 1 and would end at 9, one behind the
    // terminator at 8. A missing run or paragraph format gives a different error from the other
    // kinds of damage.
    const Case cases[] = {
        {"size word beyond the tables", slack, ErrorCode::kInternal},
        {"no character runs", Patched<u16>(good, header + 4, 0), ErrorCode::kNotADocument},
        {"no paragraph formats", Patched<u16>(good, header + 10, 0), ErrorCode::kNotADocument},
        {"text longer than the block", Patched<u32>(good, 0, 0x2FFFF), ErrorCode::kInternal},
        {"size word past the end", Patched<u32>(good, header, 0xFFFFFFF0), ErrorCode::kInternal},
        {"size word short of the tables", Patched<u32>(good, header, 100), ErrorCode::kInternal},
        {"terminator missing", Patched<u16>(good, 4 + 2 * 7, u'e'), ErrorCode::kInternal},
        {"format index past the formats", Patched<u16>(good, runs, 2), ErrorCode::kInternal},
        {"format index 0", Patched<u16>(good, runs, 0), ErrorCode::kInternal},
        {"run past the terminator", Patched<u16>(good, runs + 4, 9), ErrorCode::kInternal},
        {"more objects than there are", Patched<u16>(good, header + 12, 2), ErrorCode::kInternal},
        {"cell past the text", Patched<u16>(good, cell + 2, 9), ErrorCode::kInternal},
        {"cell format past the formats", Patched<u16>(good, cell + 12, 2), ErrorCode::kInternal},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorOf([&] { view.Parse(c.bytes); }), c.code) << c.what;
}

TEST(TextBlock, EveryCutOfABlockIsRefused) {
    const Bytes good = RichBlock().Serialize();
    CFTextBlock view;
    // Length 0 is included, so even an empty span must give an error and not a read past its end.
    for (size_t length = 0; length < good.size(); ++length)
        EXPECT_EQ(ErrorOf([&] { view.Parse(ByteSpan(good).first(length)); }), ErrorCode::kInternal) << length;
}

TEST(TextBlock, AFailedAllocationLeavesNothingBehind) {
    const Bytes good = RichBlock().Serialize();
    // The number says which allocation fails, and it goes up by one each round. The loop ends with
    // the first round in which none failed, when parsing, rebuilding and serialising have run
    // through.
    for (u64 failing = 1;; ++failing) {
        HeapWatch watch(failing);
        try {
            // The view lives inside the try block, so it is destroyed before the live blocks are
            // counted. Whatever is left then was lost on the way out.
            CFTextBlock view;
            view.Parse(good, CFTextBlock::kCollectNames);
            HostTextBlock::FromView(view).Serialize();
        } catch (const std::bad_alloc&) {
        }
        if (!watch.HasFailedOne()) break;
        EXPECT_EQ(watch.LiveBlocks(), 0) << failing;
    }
}

}  // namespace
}  // namespace pvword::test
