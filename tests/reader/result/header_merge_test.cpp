/*
 * Joins host text blocks, in pairs with MergeBlocks and as whole lists with MergeTextParts, and
 * checks that everything pointing into the text or a table still points at the same thing. Text
 * positions count from 1, so those of the second block move up by the length of the text before
 * it. Formats and names are also numbered from 1, and equal ones are shared, which means that
 * their numbers have to be mapped instead of merely shifted.
 */
#include "reader/result/header_merge.h"

#include <gtest/gtest.h>

#include "support/host_blocks.h"

namespace pvword::test {
namespace {

// A block as the reader makes it: its one character run stops before the terminator.
HostTextBlock ReaderBlock(WStringView text) {
    // The run's count has 16 bits, so the text must not exceed 65535 characters. An empty text
    // leaves a run of length 0.
    HostTextBlock block = PlainBlock(text);
    block.charRuns[0].count = static_cast<u16>(text.size());
    return block;
}

// Both positions are inclusive: for "ab\n" the cell covers 1 to 3. The format is the number of an
// entry in the block's cellFormats.
HostTableGrid OneCell(u16 first, u16 last, u16 format) {
    HostTableGrid grid{1, 1, {}};
    HostCell cell{};
    cell.first = first;
    cell.last = last;
    cell.format = format;
    grid.cells.push_back(cell);
    return grid;
}

TEST(HeaderMerge, JoinsTextRunsAndFormats) {
    const HostTextBlock merged = MergeBlocks(ReaderBlock(u"123456789\n"), ReaderBlock(u"abcde"));
    EXPECT_EQ(merged.text, u"123456789\nabcde");
    ASSERT_EQ(merged.charRuns.size(), 1u);  // equal looks become one run
    EXPECT_EQ(merged.charRuns[0].count, 15);
    EXPECT_EQ(merged.charFormats.size(), 1u);
    EXPECT_EQ(merged.paraFormats.size(), 1u);
    ASSERT_EQ(merged.paraRuns.size(), 2u);
    EXPECT_EQ(merged.paraRuns[1].first, 11);
    // Fifteen characters put the terminator at 16. The last paragraph run includes it, while the
    // character run stops before it.
    EXPECT_EQ(merged.paraRuns[1].last, 16);

    HostTextBlock bold = ReaderBlock(u"abcde");
    bold.charFormats[0].weight = FI_CHARFORMAT::kBold;
    const HostTextBlock open = MergeBlocks(ReaderBlock(u"123456789"), bold);
    EXPECT_EQ(open.text, u"123456789\nabcde");  // a paragraph end is added
    ASSERT_EQ(open.charRuns.size(), 2u);
    // The added paragraph end takes the look of the text before it, so the first run grows from 9
    // to 10 and the bold one starts at 11.
    EXPECT_EQ(open.charRuns[0].count, 10);
    EXPECT_EQ(open.charRuns[1].first, 11);
    EXPECT_EQ(open.charRuns[1].format, 2);
}

TEST(HeaderMerge, KeepsTheTablesAndNamesOfBoth) {
    HostTextBlock a = ReaderBlock(u"ab\n");
    HostTextBlock b = ReaderBlock(u"cd\n");
    HostCellFormat shaded{};
    shaded.shading = 0xFF;
    a.cellFormats = {HostCellFormat{}};
    b.cellFormats = {shaded};
    a.tableList = {OneCell(1, 3, 1)};
    b.tableList = {OneCell(1, 3, 1)};
    // Only the first block has the flag set, yet the second block's table has to arrive as well.
    a.flags |= HostTextBlockHeader::kTableList;
    a.names = {u"One", u"Two"};
    b.names = {u"Two", u"Three"};
    b.paraFormats[0].numbering.textBeforeId = 2;
    const HostTextBlock merged = MergeBlocks(a, b);
    ASSERT_EQ(merged.tableList.size(), 2u);
    EXPECT_EQ(merged.tableList[1].cells[0].first, 4);
    EXPECT_EQ(merged.tableList[1].cells[0].last, 6);
    EXPECT_EQ(merged.tableList[1].cells[0].format, 2);
    EXPECT_EQ(merged.cellFormats.size(), 2u);
    EXPECT_TRUE(merged.flags & HostTextBlockHeader::kTableList);
    EXPECT_EQ(merged.names, (Vector<WString>{u"One", u"Two", u"Three"}));
    // The second block's name 2 is "Three". "Two" is already there and is shared, so "Three"
    // becomes name 3, not 4.
    EXPECT_EQ(merged.paraFormats.back().numbering.textBeforeId, 3);
}

// Adds the object and sets the flag that announces the list. A nameId of 0 stands for no name, as
// names count from 1.
HostTextBlock WithFloating(HostTextBlock block, u16 anchor, u16 nameId = 0) {
    HostFloatingObject object{};
    object.head.anchor = anchor;
    object.head.nameId = nameId;
    object.payload = {static_cast<u8>(anchor)};
    block.floatingObjects.push_back(object);
    block.flags |= HostTextBlockHeader::kFloatingObjects;
    return block;
}

Vector<u16> AnchorsOf(const HostTextBlock& block) {
    Vector<u16> anchors;
    for (const HostFloatingObject& object : block.floatingObjects) anchors.push_back(object.head.anchor);
    return anchors;
}

// The floating objects of every part stay anchored where their text went, including those of parts without text.
TEST(HeaderMerge, KeepsTheFloatingObjectsOfEveryPart) {
    HostTextBlock a = WithFloating(ReaderBlock(u"ab\n"), 1);
    HostTextBlock b = WithFloating(ReaderBlock(u"cd"), 2, 1);
    b.names = {u"Box"};
    const HostTextBlock merged = MergeBlocks(a, b);
    // The first block's text has three characters, so the second block's anchor 2 becomes 5.
    ASSERT_EQ(AnchorsOf(merged), (Vector<u16>{1, 3 + 2}));
    EXPECT_TRUE(merged.flags & HostTextBlockHeader::kFloatingObjects);
    EXPECT_EQ(merged.floatingObjects[1].head.nameId, 1);
    EXPECT_EQ(merged.names, Vector<WString>{u"Box"});

    struct Case {
        const char* what;
        Vector<TextPart> parts;
        Vector<u16> anchors;
    } cases[] = {
        {"an empty first part",
         {TextPart(WithFloating(ReaderBlock(u""), 1)), TextPart(WithFloating(ReaderBlock(u"xy\n"), 2))},
         {1, 2}},
        {"an empty last part",
         {TextPart(WithFloating(ReaderBlock(u"xy\n"), 2)), TextPart(WithFloating(ReaderBlock(u""), 1))},
         {2, 3 + 1}},
    };
    // MergeTextParts works on the list in place, so the cases cannot be const.
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        MergeTextParts(c.parts);
        ASSERT_EQ(c.parts.size(), 1u);
        // A part without text adds no paragraph end, but its object survives: behind "xy\n" its
        // anchor 1 becomes 4, the position of the terminator.
        EXPECT_EQ(c.parts[0].Block().text, u"xy\n");
        EXPECT_EQ(AnchorsOf(c.parts[0].Block()), c.anchors);
        EXPECT_TRUE(c.parts[0].Block().flags & HostTextBlockHeader::kFloatingObjects);
    }
}

TEST(HeaderMerge, ListsEndWithOnePartWithinTheLimit) {
    Vector<TextPart> parts{TextPart(ReaderBlock(WString(39999, u'a') + u'\n')),
                           TextPart(ReaderBlock(WString(19999, u'b') + u'\n')),
                           TextPart(ReaderBlock(WString(29999, u'c') + u'\n'))};
    MergeTextParts(parts);
    ASSERT_EQ(parts.size(), 1u);
    // 40000 and 20000 characters fit together; 30000 more would pass what 16-bit positions can
    // hold, and that part is left out of the list.
    EXPECT_EQ(parts[0].Block().text.size(), 60000u);

    // The limit counts each part's terminator: a pair that would leave its terminator at position 65536 stays apart.
    Vector<TextPart> atTheLimit{TextPart(ReaderBlock(WString(30000, u'a'))),
                                TextPart(ReaderBlock(WString(35533, u'b')))};
    MergeTextParts(atTheLimit);
    ASSERT_EQ(atTheLimit.size(), 1u);
    // Exactly 30000 shows that the first part is untouched: no paragraph end was added for a merge
    // that did not take place.
    EXPECT_EQ(atTheLimit[0].Block().text.size(), 30000u);

    Vector<TextPart> emptyFirst{TextPart(ReaderBlock(u"")), TextPart(ReaderBlock(u"x\n"))};
    MergeTextParts(emptyFirst);
    ASSERT_EQ(emptyFirst.size(), 1u);
    EXPECT_EQ(emptyFirst[0].Block().text, u"x\n");
}

}  // namespace
}  // namespace pvword::test
