/*
 * Drives CFPartAssembler by hand, without a document, and checks where its finished parts go. The
 * assembler tests put in text or bytes, end the run, paragraph or part, and read the result from
 * the builder, from MainParts or, for headers, from the section table. The last test covers
 * HeaderTable on its own.
 */
#include "reader/story/part_assembler.h"

#include <gtest/gtest.h>

namespace pvword::test {
namespace {

// An assembler over an empty font table and style sheet, filing into one section.
struct Fixture {
    // Members are built in the order declared, and assembler is handed several of those above it,
    // so it must stay below them.
    DocumentDefaults defaults;
    HandlerSlots slots;
    CWFormatSignals signals;
    CFStyleSheet styles{slots, signals, defaults};
    CFFontTable fonts;
    CFCodePages codePages{CodePageEnvironment{}};
    CWState current;
    CFPartBuilder builder;
    CFPartRecords records;
    CFSectionTable sections;
    FI_TABLE tables{builder, records, current};
    CFPartAssembler assembler{builder, records, FormatServices{current, fonts, styles, codePages, defaults}, sections,
                              tables};

    Fixture() {
        slots.style = &styles;
        sections.Init(2, &defaults);
        assembler.Position().kept = true;
    }
};

TEST(PartAssembler, AMainPartEndsWithATerminatorParagraphAndItsSection) {
    Fixture f;
    f.builder.Append(u"one");
    f.assembler.EndParagraph(false);
    f.assembler.FinishTextPart(false);
    ASSERT_EQ(f.assembler.MainParts().size(), 1u);
    const HostTextBlock& part = f.assembler.MainParts()[0];
    EXPECT_EQ(part.text, u"one\n");
    ASSERT_EQ(part.paraRuns.size(), 2u);
    // The text is 4 characters long, so the terminator sits at position 5, one past it, and the
    // run of section 1 ends there.
    EXPECT_EQ(part.paraRuns[1].first, 5);
    EXPECT_EQ(part.paraRuns[1].last, 5);
    ASSERT_EQ(part.sectionRuns.size(), 1u);
    EXPECT_EQ(part.sectionRuns[0].section, 1);
    EXPECT_EQ(part.sectionRuns[0].position, 5);
    EXPECT_TRUE(part.flags & HostTextBlockHeader::kSectionRuns);
}

TEST(PartAssembler, ABreakAtThePartsStartEndsTheEarlierPart) {
    Fixture f;
    f.builder.Append(u"ab");
    f.assembler.EndParagraph(false);
    f.assembler.FinishTextPart(false);
    // The earlier part is already filed, so the break lands on its terminator, at position 4 after
    // the 3 characters of text, and section 1 then ends at 3. Advance comes before AddSectionRun
    // because the new run has to name section 2.
    f.sections.Advance(true, f.current.sep);
    f.assembler.AddSectionRun(1);
    const Vector<FI_SECTIONRUN>& entries = f.assembler.MainParts()[0].sectionRuns;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].position, 3);
    EXPECT_EQ(entries[1].section, 2);
    EXPECT_EQ(entries[1].first, 4);
    EXPECT_EQ(entries[1].position, 4);
}

TEST(PartAssembler, PendingBytesAreDecodedInTheSelectedCodePage) {
    Fixture f;
    // 0x80 is the euro sign in Windows-1252 but a control character in Latin-1, so this byte shows
    // that a code page was applied.
    for (const u8 byte : {u8{'a'}, u8{0x80}, u8{0xE9}}) f.assembler.AppendByte(byte);
    f.assembler.FlushCharRun();
    EXPECT_EQ(f.builder.Text(), u"a\u20AC\u00E9");
    ASSERT_EQ(f.builder.CharRuns().size(), 1u);
    EXPECT_EQ(f.builder.CharRuns()[0].count, 3);
}

TEST(PartAssembler, PartsOfStoriesThatAreNotKeptAreDropped) {
    Fixture f;
    // kept is still true from the fixture, so it is the story kind that has this part dropped.
    f.assembler.Position().story = StoryKind::kFootnotes;
    f.builder.Append(u"note");
    f.assembler.FinishTextPart(false);
    EXPECT_TRUE(f.assembler.MainParts().empty());
    EXPECT_TRUE(f.builder.Empty());

    f.assembler.Position() = {StoryKind::kHeaders, true, HeaderKind::kFirstFooter};
    f.builder.Append(u"foot");
    f.assembler.TerminatePart();
    f.assembler.FinishTextPart(false);
    const Vector<TextPart>& footers = f.sections.At(0).Stories(HeaderKind::kFirstFooter);
    ASSERT_EQ(footers.size(), 1u);
    EXPECT_EQ(footers[0].Block().text, u"foot");
    EXPECT_FALSE(footers[0].Block().flags & HostTextBlockHeader::kSectionRuns);
}

TEST(HeaderTable, TheOlderFormatsStoreOnlyTheSubStoriesThatExist) {
    HeaderTable table;
    table.AssignOlder({0, 12, 20}, 0, {0x2});  // one section with an odd header of 12 characters
    ASSERT_TRUE(table.Usable());
    EXPECT_EQ(table.Start(0, HeaderKind::kOddHeader), 0u);
    EXPECT_EQ(table.End(0, HeaderKind::kOddHeader), 12u);
    EXPECT_EQ(table.Start(0, HeaderKind::kEvenHeader), table.End(0, HeaderKind::kEvenHeader));
    EXPECT_EQ(table.Start(0, HeaderKind::kFirstFooter), table.End(0, HeaderKind::kFirstFooter));
    EXPECT_EQ(table.SectionStart(1), 12u);

    // The separator takes 0 to 5, so the section's own stories start at 5. The odd header, whose
    // bit is clear, starts there too without using up a limit, and the footer takes 5 to 12.
    table.AssignOlder({0, 5, 12, 20}, 0x1, {0x8});  // a footnote separator, then an odd footer
    EXPECT_EQ(table.Start(0, HeaderKind::kOddFooter), 5u);
    EXPECT_EQ(table.End(0, HeaderKind::kOddFooter), 12u);
    EXPECT_EQ(table.Start(0, HeaderKind::kOddHeader), 5u);
}

}  // namespace
}  // namespace pvword::test
