/*
 * Checks how section entries and text blocks become the host's finished records. The section tests
 * fill SectionEntry values through Sections and Give, pass them to FinishSections and look at
 * which stories the resulting HostSection records hold or inherit. The record tests give blocks
 * arbitrary record ids and check the numbers that replace them, first on one block through
 * RecordIdRenumbering, then on a whole document through BuildHostDocument, with a serialised text
 * box inside it.
 */
#include "reader/result/result_block.h"

#include <gtest/gtest.h>

#include "hostblock/text_block_edits.h"
#include "support/host_blocks.h"

namespace pvword::test {
namespace {

Vector<SectionEntry> Sections(size_t count) {
    Vector<SectionEntry> sections(count);
    for (SectionEntry& section : sections) FixSectionProps(section, 0);
    return sections;
}

// Appends rather than replaces, so two calls with the same kind leave a story in two parts.
void Give(SectionEntry& section, HeaderKind kind, WStringView text) {
    section.Stories(kind).push_back(TextPart(PlainBlock(text)));
}

// Bit n of the result stands for story index n, so a section that inherits just the odd header
// gives 1 << kOddHeader.
u32 Inherited(const HostSection& section) {
    return HostSectionRecord::kInheritedStories.Of(section.header.pageOptions);
}

TEST(ResultSections, AStoryOfAnEarlierSectionIsInheritedNotCopied) {
    Vector<SectionEntry> sections = Sections(2);
    Give(sections[0], HeaderKind::kOddHeader, u"Head\n");
    const Vector<HostSection> records = FinishSections(sections, false);
    EXPECT_EQ(records[0].stories[kOddHeader]->text, u"Head\n");
    EXPECT_EQ(Inherited(records[0]), 0u);
    EXPECT_FALSE(records[1].stories[kOddHeader].has_value());
    EXPECT_EQ(Inherited(records[1]), 1u << kOddHeader);
}

TEST(ResultSections, FacingPagesGetAnEmptyEvenStoryBesideAnOddOne) {
    Vector<SectionEntry> sections = Sections(1);
    Give(sections[0], HeaderKind::kOddHeader, u"Odd\n");
    const Vector<HostSection> records = FinishSections(sections, true);
    ASSERT_TRUE(records[0].stories[kEvenHeader].has_value());
    EXPECT_EQ(records[0].stories[kEvenHeader]->text, u"");
    // There is no odd footer here, so no even footer is made up beside it.
    EXPECT_FALSE(records[0].stories[kEvenFooter].has_value());
}

TEST(ResultSections, AFirstPageHeaderMovesToTheNextSectionThatHasAFirstPage) {
    Vector<SectionEntry> sections = Sections(2);
    Give(sections[0], HeaderKind::kFirstHeader, u"Title page\n");
    // Section 0 has the text but no title page, so the story waits for section 1, whose flag is
    // set.
    sections[1].sep.fTitlePage = 1;
    const Vector<HostSection> records = FinishSections(sections, false);
    EXPECT_FALSE(records[0].stories[kFirstHeader].has_value());
    ASSERT_TRUE(records[1].stories[kFirstHeader].has_value());
    EXPECT_EQ(records[1].stories[kFirstHeader]->text, u"Title page\n");
    EXPECT_TRUE(records[1].stories[kFirstFooter].has_value()) << "an empty first-page footer goes with it";
}

TEST(ResultSections, SplitStoriesAreMergedIntoOne) {
    Vector<SectionEntry> sections = Sections(1);
    Give(sections[0], HeaderKind::kOddFooter, u"one\n");
    Give(sections[0], HeaderKind::kOddFooter, u"two\n");
    const Vector<HostSection> records = FinishSections(sections, false);
    EXPECT_EQ(records[0].stories[kOddFooter]->text, u"one\ntwo\n");
}

TEST(ResultBlock, RecordIdsAreNumberedInTheOrderOfTheirFirstRun) {
    HostTextBlock block = PlainBlock(u"abcd");
    // The copies share one position and length, so the order of the runs in the list decides the
    // numbering.
    block.charRuns.resize(4, block.charRuns[0]);
    const u16 ids[] = {7, 3, 7, 9};
    for (size_t i = 0; i < 4; ++i) block.charRuns[i].recordId = ids[i];
    // The runs name 7, 3 and 9 first in that order, so these become 1, 2 and 3. The second 7 adds
    // no number, and record 5, which no run names, gets 0.
    for (const u16 id : {u16{9}, u16{3}, u16{5}, u16{7}}) block.partRecords.push_back({HostPartRecord{id}, {}});
    RecordIdRenumbering renumbering;
    renumbering.Renumber(block);
    EXPECT_EQ(block.charRuns[0].recordId, 1);
    EXPECT_EQ(block.charRuns[1].recordId, 2);
    EXPECT_EQ(block.charRuns[2].recordId, 1);
    EXPECT_EQ(block.charRuns[3].recordId, 3);
    const u16 expected[] = {3, 2, 0, 1};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(block.partRecords[i].head.id, expected[i]);
}

// The ids of a text box's own records count from 1 within it, and a record that runs on into the next main part
// keeps its number there.
TEST(ResultBlock, TextBoxesAndLaterPartsTakeTheNumbersOfTheDocument) {
    // The box uses 57 and the main parts 40 and 41, so the two counts can be told apart: 40
    // becomes 1 in both parts, 41 becomes 2, and 57 becomes 1 within the box.
    HostTextBlock inBox = PlainBlock(u"x");
    inBox.charRuns[0].recordId = 57;
    inBox.partRecords.push_back({HostPartRecord{57}, {}});
    HostDocument box;
    box.parts.push_back(inBox);
    HostTextBlock first = PlainBlock(u"a");
    first.charRuns[0].recordId = 40;
    first.partRecords.push_back({HostPartRecord{40}, {}});
    first.floatingObjects.push_back({{.type = HostItemType::kNestedDocument}, box.Serialize()});
    first.flags |= HostTextBlockHeader::kFloatingObjects;
    HostTextBlock second = PlainBlock(u"bc");
    second.charRuns.resize(2, second.charRuns[0]);
    second.charRuns[0].count = 1;
    second.charRuns[1].first = 2;
    second.charRuns[0].recordId = 40;
    second.charRuns[1].recordId = 41;
    second.partRecords = {{HostPartRecord{40}, {}}, {HostPartRecord{41}, {}}};
    Vector<SectionEntry> sections = Sections(1);
    const HostDocument document = BuildHostDocument({first, second}, sections, CFObjectRecord(), 1800, false, true);
    EXPECT_EQ(document.parts[0].charRuns[0].recordId, 1);
    EXPECT_EQ(document.parts[1].charRuns[0].recordId, 1);
    EXPECT_EQ(document.parts[1].charRuns[1].recordId, 2);
    EXPECT_EQ(document.parts[1].partRecords[1].head.id, 2);
    // The box travels as serialised bytes, so its payload is parsed again to see the new ids.
    CFTextBlock boxPart;
    boxPart.Parse(ParseHostDocument(document.parts[0].floatingObjects[0].payload).parts[0]);
    EXPECT_EQ(boxPart.CharRun(0).recordId, 1);
    EXPECT_EQ(boxPart.PartRecords()[0].head.id, 1);
}

}  // namespace
}  // namespace pvword::test
