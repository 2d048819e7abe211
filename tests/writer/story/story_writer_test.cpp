/*
 * Checks the whole export by building host documents, writing them as Word binary files and
 * looking at the resulting text, header fields and table stream. Most checks follow character
 * positions: text is stored in two-byte characters from offset 1024, and the tables for sections
 * and headers refer to it by position. Expected values therefore depend on every mark the writer
 * adds or replaces.
 */
#include "writer/story/story_writer.h"

#include <gtest/gtest.h>

#include "support/host_blocks.h"
#include "writer/format/grpprl.h"
#include "writer/support/exported_document.h"

namespace pvword::fltexp {
namespace {

using pvword::test::PlainBlock;
using test::ExportDocument;

HostDocument DocumentOf(std::initializer_list<HostTextBlock> parts) {
    HostDocument document;
    document.parts = parts;
    return document;
}

// A main-text part with the section breaks that the host gives it.
HostTextBlock WithBreaks(WStringView text, Vector<FI_SECTIONRUN> breaks) {
    // The breaks and their flag go together; the flag tells readers of the block that the break
    // table is there.
    HostTextBlock part = PlainBlock(text);
    part.sectionRuns = std::move(breaks);
    part.flags |= HostTextBlockHeader::kSectionRuns;
    return part;
}

TEST(StoryWriter, OneEmptyParagraphIsOneMark) {
    const auto exported = ExportDocument(DocumentOf({PlainBlock(u"")}));
    ASSERT_EQ(exported.code, 0);
    EXPECT_EQ(exported.fib.base.fcMin, 1024u);
    // One paragraph mark of two bytes: 1024 + 2 = 1026.
    EXPECT_EQ(exported.fib.base.fcMac, 1026u);
    EXPECT_EQ(exported.fib.rgLw97.ccpText, 1u);
    EXPECT_EQ(exported.Text(), u"\r");
}

TEST(StoryWriter, CharactersBecomeWhatWordHasForThem) {
    // The literals are split because a hex escape takes in every hex digit after it; joined, \x1E
    // and the c would be one escape. Of the characters here, 0x1E becomes 0x1F, 0x02 and the
    // unpaired surrogate 0xDC00 vanish, the full pair stays, and the line break becomes a
    // paragraph mark.
    const std::u16string text =
        u"a\tb\x1E"
        u"c\x0B\x02"
        u"d\xDC00"
        u"e\xD83D\xDE00"
        u"f\n\x2002g";
    const auto exported = ExportDocument(DocumentOf({PlainBlock(text)}));
    ASSERT_EQ(exported.code, 0);
    EXPECT_EQ(exported.Text(),
              u"a\tb\x1F"
              u"c\x0B"
              u"de\xD83D\xDE00"
              u"f\r\x2002g\r");
}

TEST(StoryWriter, ASurrogatePairSplitByARunKeepsBothHalvesAndGainsASpace) {
    HostTextBlock part = PlainBlock(u"x\xD83D\xDE00y");
    // The first run ends after the high surrogate and the second begins at position 3 with the low
    // one. Both halves must come out next to each other, with the added space after them.
    part.charRuns[0].count = 2;
    FI_CHARRUN second = part.charRuns[0];
    second.first = 3;
    second.count = 3;
    part.charRuns.push_back(second);
    const auto exported = ExportDocument(DocumentOf({part}));
    ASSERT_EQ(exported.code, 0);
    EXPECT_EQ(exported.Text(), u"x\xD83D\xDE00 y\r");
}

TEST(StoryWriter, PartsRunOnAndSectionsBreakWhereTheHostSaysSo) {
    // Section 2 starts on the end mark of the first part and continues in the second. The line
    // break at position 4, the last of section 1, becomes the section mark, and the parts join
    // without an extra paragraph.
    HostDocument document =
        DocumentOf({WithBreaks(u"One\n", {{1, 1, 4, {}}, {2, 5, 5, {}}}), WithBreaks(u"Two", {{2, 1, 4, {}}})});
    document.sections.resize(2);
    const auto exported = ExportDocument(document);
    ASSERT_EQ(exported.code, 0);
    EXPECT_EQ(exported.Text(), u"One\x0CTwo\r");
    const FcLcb sed = exported.fib.rgFcLcb[size_t(FibSlot::kPlcfSed)];
    // Two sections need three positions of 4 bytes and two descriptors of 12: 36 bytes in all.
    EXPECT_EQ(sed.lcb, 4u * 3 + 12 * 2);
    // The second position is 4, just after "One" and its section mark.
    EXPECT_EQ(ByteReader(exported.table).Seek(sed.fc + 4).U32(), 4u);
}

// Sections without text of their own end inside the first paragraph, as the reader finds them in a document that
// starts with section marks: each becomes a bare section mark ahead of the paragraph, and every section starts after
// the one before.
TEST(StoryWriter, SectionsThatEndInsideAParagraphAreWrittenAheadOfIt) {
    // Sections 1 and 2 end after "T" and "i", inside the title. Section 3 takes the rest with its
    // line break, and section 4 holds the empty paragraph.
    HostDocument document =
        DocumentOf({WithBreaks(u"Title\n\n", {{1, 1, 1, {}}, {2, 2, 2, {}}, {3, 3, 6, {}}, {4, 7, 7, {}}}),
                    WithBreaks(u"End", {{5, 1, 4, {}}})});
    document.sections.resize(5);
    const auto exported = ExportDocument(document);
    ASSERT_EQ(exported.code, 0);
    EXPECT_EQ(exported.Text(),
              u"\x0C\x0CTitle\x0C\r\x0C"
              u"End\r");
    const FcLcb sed = exported.fib.rgFcLcb[size_t(FibSlot::kPlcfSed)];
    ASSERT_EQ(sed.lcb, 4u * 6 + 12 * 5);
    ByteReader cps = ByteReader(exported.table).Seek(sed.fc);
    Vector<u32> starts;
    // Five of the six positions are starts; the last closes the table. The two bare marks fill 0
    // and 1, "Title" with its mark 2 to 7, and the empty paragraph with its mark 8 and 9, so "End"
    // starts at 10.
    for (int entry = 0; entry < 5; ++entry) starts.push_back(cps.U32());
    EXPECT_EQ(starts, (Vector<u32>{0, 1, 2, 8, 10}));
}

TEST(StoryWriter, HeaderStoriesFollowTheMainText) {
    HostDocument document = DocumentOf({WithBreaks(u"Body", {{1, 1, 5, {}}})});
    HostSection section;
    section.stories[kOddHeader] = PlainBlock(u"Head");
    document.sections.push_back(section);
    const auto exported = ExportDocument(document);
    ASSERT_EQ(exported.code, 0);
    EXPECT_EQ(exported.fib.rgLw97.ccpText, 5u);
    EXPECT_EQ(exported.Text(), u"Body\rHead\r\r\r\r");
    // The header takes six characters, "Head" and two marks, and one further mark makes 7. The
    // text ends with one more mark that this count leaves out.
    EXPECT_EQ(exported.fib.rgLw97.ccpHdd, 7u);
    const FcLcb hdd = exported.fib.rgFcLcb[size_t(FibSlot::kPlcfHdd)];
    // Six leading entries come before the section's six story slots, and two closing positions
    // follow.
    ASSERT_EQ(hdd.lcb, 4u * (6 + 8));
    ByteReader positions = ByteReader(exported.table).Seek(hdd.fc);
    Vector<u32> cps;
    for (int entry = 0; entry < 14; ++entry) cps.push_back(positions.U32());
    // Equal neighbours mean an empty slot. Only the eighth entry has length, 0 to 6, and that is
    // the odd header; the slots after it all start and end at 6.
    EXPECT_EQ(cps, (Vector<u32>{0, 0, 0, 0, 0, 0, 0, 0, 6, 6, 6, 6, 6, 9}));
}

TEST(StoryWriter, ABulletedParagraphJoinsAList) {
    HostTextBlock part = PlainBlock(u"Item\nPlain");
    // The paragraphs need separate formats because only the first is numbered; the second
    // paragraph's run is pointed at format 2 below.
    part.paraFormats.push_back(part.paraFormats[0]);
    part.paraFormats[0].numbering.style = NumberingRecord::kBullet;
    part.paraFormats[0].numbering.level = 1;
    part.paraFormats[1].numbering.style = NumberingRecord::kNone;
    part.paraRuns[1].format = 2;
    part.flags |= HostTextBlockHeader::kParaFormatTails;
    const auto exported = ExportDocument(DocumentOf({part}));
    ASSERT_EQ(exported.code, 0);
    EXPECT_EQ(exported.Text(), u"Item\rPlain\r");
    // Both tables must have content: one holds the list and the other the override through which a
    // paragraph refers to it.
    EXPECT_NE(exported.fib.rgFcLcb[size_t(FibSlot::kPlfLst)].lcb, 0u);
    EXPECT_NE(exported.fib.rgFcLcb[size_t(FibSlot::kPlfLfo)].lcb, 0u);
}

// The number takes the look of the run in which its paragraph begins, not of the run before.
TEST(StoryWriter, ANumbersLookIsThatOfItsParagraphsFirstRun) {
    HostTextBlock part = PlainBlock(u"Plain\nBold");
    part.paraFormats.push_back(part.paraFormats[0]);
    part.paraFormats[0].numbering.style = NumberingRecord::kNone;
    part.paraFormats[1].numbering.style = NumberingRecord::kArabic;
    part.paraFormats[1].numbering.level = 1;
    part.paraRuns[1].format = 2;
    part.flags |= HostTextBlockHeader::kParaFormatTails;
    part.charFormats.push_back(part.charFormats[0]);
    part.charFormats[1].weight = FI_CHARFORMAT::kBold;
    FI_CHARRUN bold = part.charRuns[0];
    // The first run covers "Plain" and its line break, and the bold run starts at 7, exactly where
    // the numbered paragraph begins.
    part.charRuns[0].count = 6;
    bold.format = 2;
    bold.first = 7;
    bold.count = 5;
    part.charRuns.push_back(bold);
    const auto exported = ExportDocument(DocumentOf({part}));
    ASSERT_EQ(exported.code, 0);
    // A two-byte count and a single 28-byte list entry come before the first level.
    constexpr size_t kFirstLvlf = 2 + 28;
    // Takes the level's 28-byte head and room for two property blocks of up to 255 bytes each, as
    // their sizes are single bytes.
    ByteReader lvl(ByteReader(exported.table)
                       .Seek(exported.fib.rgFcLcb[size_t(FibSlot::kPlfLst)].fc + kFirstLvlf)
                       .Take(28 + 2 * 255));
    lvl.Skip(24);
    const u8 chpxSize = lvl.U8();
    const u8 papxSize = lvl.U8();
    // Two more bytes end the head, and the paragraph properties lie ahead of the character
    // properties wanted here.
    lvl.Skip(2 + papxSize);
    const Vector<test::Sprm> chpx = test::ParseGrpprl(lvl.Take(chpxSize));
    const test::Sprm* boldSprm = test::Find(chpx, sprm::kCFBold);
    ASSERT_NE(boldSprm, nullptr);
    EXPECT_EQ(boldSprm->Value(), 1u);
}

// Reads the default tab distance straight from the document properties in the table stream; 0
// means the default stops are off.
u16 DefaultTabInterval(const test::ExportedDocument& exported) {
    constexpr size_t kDxaTab = 10;
    return ByteReader(exported.table).Seek(exported.fib.rgFcLcb[size_t(FibSlot::kDop)].fc + kDxaTab).U16();
}

TEST(StoryWriter, ParagraphsWithoutStopsSwitchTheDefaultStopsOff) {
    HostTextBlock part = PlainBlock(u"a\nb");
    EXPECT_EQ(DefaultTabInterval(ExportDocument(DocumentOf({part}))), 1134);
    // An unused position in the first tab entry means that the format has no stops at all.
    part.paraFormats[0].tabs[0] = {TabStop::kLeft, TabStop::kUnusedPosition};
    // One paragraph format alone never switches them off.
    EXPECT_EQ(DefaultTabInterval(ExportDocument(DocumentOf({part}))), 1134);
    part.paraFormats.push_back(part.paraFormats[0]);
    // A right-margin stop in first place also counts as having no stops. Both formats now lack
    // them, so the interval falls from 1134 to 0.
    part.paraFormats[1].tabs[0].kind = TabStop::kRightMargin;
    part.paraRuns[1].format = 2;
    EXPECT_EQ(DefaultTabInterval(ExportDocument(DocumentOf({part}))), 0);
}

TEST(StoryWriter, LongTextKeepsFcAndCpTogether) {
    WString text(20000, u'x');
    // Every thousandth character is a line break, including the last, so the added end mark forms
    // an empty paragraph of its own.
    for (size_t at = 999; at < text.size(); at += 1000) text[at] = u'\n';
    const auto exported = ExportDocument(DocumentOf({PlainBlock(text)}));
    ASSERT_EQ(exported.code, 0);
    WString expected = text;
    std::ranges::replace(expected, u'\n', u'\r');
    expected += u'\r';
    EXPECT_EQ(exported.Text(), WStringView(expected));
    // 20001 characters of two bytes each end at 1024 + 40002 = 41026, so file offsets and
    // character positions stay in step over the whole length.
    EXPECT_EQ(exported.fib.base.fcMac, 1024u + 2 * expected.size());
}

}  // namespace
}  // namespace pvword::fltexp
