/*
 * Checks two kinds of edit on a HostTextBlock: inserting an object character into the text, and
 * renumbering the record ids that tie character runs to part records. Text positions count from 1
 * and include the terminator, and runs, table cells, section runs and objects refer to them, so an
 * insertion has to move them together. Renumbering also goes into text boxes, whose payload is a
 * serialised document with blocks of its own. It works on a block in memory or directly on
 * serialised bytes, and both ways must give the same result.
 */
#include "hostblock/text_block_edits.h"

#include <gtest/gtest.h>

#include "common/limits.h"
#include "hostblock/document_block.h"
#include "support/bytes.h"
#include "support/host_blocks.h"

namespace pvword::test {
namespace {

HostItem Picture(u16 width, u16 nameId = 0) {
    HostItem item{{.type = HostItemType::kPicture, .width = width}, Hex("01"), {}};
    item.extension.nameId = nameId;
    return item;
}

// "ab\ncd" in two runs, a one-cell table over "cd" and one section break at the end.
HostTextBlock TwoParagraphs() {
    // Positions are a 1, b 2, the paragraph end 3, c 4, d 5 and the terminator 6. The second run
    // counts the terminator, so it has three characters.
    HostTextBlock block = PlainBlock(u"ab\ncd");
    block.charRuns = {{.format = 1, .first = 1, .count = 3}, {.format = 1, .first = 4, .count = 3}};
    block.cellFormats.push_back({});
    block.tableList.push_back({1, 1, {{.first = 4, .last = 5, .format = 1}}});
    block.sectionRuns.push_back({.section = 1, .first = 1, .position = 6});
    block.flags |=
        HostTextBlockHeader::kTableList | HostTextBlockHeader::kCellFormatTails | HostTextBlockHeader::kSectionRuns;
    return block;
}

TEST(TextBlockEdits, AnInsertedObjectMovesWhatFollowsIt) {
    HostTextBlock block = TwoParagraphs();
    // The later position goes first, so 1 still means the start of the text. The cell over 4 to 5
    // grows to 4 to 6 with the first insertion and moves to 5 to 7 with the second; the section
    // position goes from 6 to 7 to 8.
    InsertInlineObject(block, 5, Picture(100));
    InsertInlineObject(block, 1, Picture(200, 3));
    // The literal is split after each \x01 because a hex escape would take in the letters a, b or
    // d that follow.
    EXPECT_EQ(block.text,
              u"\x01"
              u"ab\nc\x01"
              u"d");
    EXPECT_EQ(block.charRuns[0].count, 4);
    EXPECT_EQ(block.charRuns[1].first, 5);
    EXPECT_EQ(block.charRuns[1].count, 4);
    EXPECT_EQ(block.paraRuns[1].first, 5);
    EXPECT_EQ(block.paraRuns[1].last, 8);
    EXPECT_EQ(block.tableList[0].cells[0].first, 5);
    EXPECT_EQ(block.tableList[0].cells[0].last, 7);
    EXPECT_EQ(block.sectionRuns[0].position, 8);
    // The items follow their characters; a name makes the block carry extensions.
    ASSERT_EQ(block.objects.size(), 2u);
    // Objects are kept in text order, not in the order of insertion: the picture of width 200 was
    // added last but stands first.
    EXPECT_EQ(block.objects[0].head.width, 200);
    EXPECT_EQ(block.objects[1].head.width, 100);
    EXPECT_TRUE(block.flags & HostTextBlockHeader::kObjectExtensions);

    CFTextBlock view;
    const Bytes bytes = block.Serialize();
    view.Parse(bytes);
    EXPECT_EQ(view.ObjectExtension(0).nameId, 3);
}

TEST(TextBlockEdits, AnObjectAtTheEndStaysOutOfARecordsRun) {
    HostTextBlock block = PlainBlock(u"link");
    // The run stops before the terminator at 5, so the insertion falls just behind it. The
    // character gets a run of its own with record id 0; growing the old run would make the object
    // part of the link.
    block.charRuns[0].count = 4;
    block.charRuns[0].recordId = 1;
    InsertInlineObject(block, 5, Picture(1));
    ASSERT_EQ(block.charRuns.size(), 2u);
    EXPECT_EQ(block.charRuns[1].first, 5);
    EXPECT_EQ(block.charRuns[1].count, 1);
    EXPECT_EQ(block.charRuns[1].recordId, 0);
    EXPECT_EQ(block.paraRuns[0].last, 6);
    // The terminator is now at 6. An object may go in front of it but not behind it.
    EXPECT_EQ(ErrorOf([&] { InsertInlineObject(block, 7, Picture(1)); }), ErrorCode::kInternal);
    // A block without runs has nothing for the character to join.
    HostTextBlock bare = PlainBlock(u"x");
    bare.charRuns.clear();
    EXPECT_EQ(ErrorOf([&] { InsertInlineObject(bare, 1, Picture(1)); }), ErrorCode::kInternal);
    bare = PlainBlock(u"x");
    bare.paraRuns.clear();
    EXPECT_EQ(ErrorOf([&] { InsertInlineObject(bare, 1, Picture(1)); }), ErrorCode::kInternal);
}

TEST(TextBlockEdits, CellsBeforeTheInsertionStayAndEmptyCellsKeepNoText) {
    Vector<HostTableGrid> tables{{1, 2, {{.first = 1, .last = 2}, {.first = 3, .last = 4}}},
                                 {1, 2, {{.first = 6, .last = 7}, {.first = 0, .last = 0}}}};
    // Cell 1 to 2 ends before position 4 and stays. Cell 3 to 4 contains it and becomes 3 to 5;
    // cell 6 to 7 moves on by one. First and last of 0 mark a cell without text, which must not be
    // shifted into one that has some.
    ShiftTableCells(tables, 4);
    EXPECT_EQ(tables[0].cells[0].last, 2);
    EXPECT_EQ(tables[0].cells[1].last, 5);
    EXPECT_EQ(tables[1].cells[0].first, 7);
    EXPECT_EQ(tables[1].cells[1].first, 0);
}

HostTextBlock WithRecords(u16 runId, u16 otherRunId) {
    HostTextBlock block = PlainBlock(u"abc");
    block.charRuns = {{.format = 1, .first = 1, .count = 1, .recordId = runId},
                      {.format = 1, .first = 2, .count = 1, .recordId = runId},
                      {.format = 1, .first = 3, .count = 2, .recordId = otherRunId}};
    // The part records stand in a different order from the runs, and no run uses id 7. This shows
    // that numbers follow the runs and that an unused record gets 0.
    for (const u16 id : {otherRunId, runId, u16{7}})
        block.partRecords.push_back({{.id = id, .kind = HostPartKind::kBookmark}, Hex("00 00")});
    return block;
}

TEST(TextBlockEdits, PartIdsAreGivenInTheOrderOfTheRuns) {
    HostTextBlock block = WithRecords(5, 9);
    HostDocument textBox;
    textBox.parts.push_back(WithRecords(3, 5));
    block.floatingObjects.push_back({{.type = HostItemType::kNestedDocument}, textBox.Serialize()});
    block.flags |= HostTextBlockHeader::kFloatingObjects;
    // These bytes are taken before the ids change, as the input for the second way below.
    Bytes serialised = block.Serialize();

    RecordIdRenumbering ids;
    ids.Renumber(block);
    EXPECT_EQ(block.charRuns[1].recordId, 1);
    EXPECT_EQ(block.charRuns[2].recordId, 2);
    EXPECT_EQ(block.partRecords[0].head.id, 2);
    EXPECT_EQ(block.partRecords[1].head.id, 1);
    EXPECT_EQ(block.partRecords[2].head.id, 0);
    // Within the text box the count starts again; an id seen before keeps its number.
    const HostDocumentView box = ParseHostDocument(block.floatingObjects[0].payload);
    CFTextBlock part;
    part.Parse(box.parts[0]);
    EXPECT_EQ(part.CharRun(0).recordId, 1);
    EXPECT_EQ(part.CharRun(2).recordId, 1);

    // A fresh object is needed, since the first one remembers the ids it has met.
    RecordIdRenumbering inPlace;
    inPlace.Renumber(serialised);
    EXPECT_EQ(serialised, block.Serialize());
}

// A block inside `levels` text boxes, each box a nested document of the one around it.
HostTextBlock Boxes(size_t levels) {
    // Builds from the inside out: the block so far is serialised into a box, and a new block is
    // put around it. With 0 levels the plain block comes back.
    HostTextBlock block = WithRecords(1, 2);
    for (size_t level = 0; level < levels; ++level) {
        HostDocument box;
        box.parts.push_back(std::move(block));
        block = WithRecords(1, 2);
        block.floatingObjects.push_back({{.type = HostItemType::kNestedDocument}, box.Serialize()});
        block.flags |= HostTextBlockHeader::kFloatingObjects;
    }
    return block;
}

TEST(TextBlockEdits, TextBoxesNestedPastTheLimitAreRefused) {
    // The limit itself is still accepted; one level more is refused.
    HostTextBlock deepest = Boxes(kMaxNestedBlockDepth);
    EXPECT_EQ(ErrorOf([&] { RecordIdRenumbering().Renumber(deepest); }), ErrorCode::kNone);
    HostTextBlock tooDeep = Boxes(kMaxNestedBlockDepth + 1);
    EXPECT_EQ(ErrorOf([&] { RecordIdRenumbering().Renumber(tooDeep); }), ErrorCode::kInternal);
}

}  // namespace
}  // namespace pvword::test
