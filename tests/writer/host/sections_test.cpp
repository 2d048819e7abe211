/*
 * Checks how CFSections combines the section breaks in the main-text parts with the host's section
 * records. Breaks say where sections lie and records give their page, distances and stories; the
 * result is a list of FE_SECTION entries and a flag for even pages. Each test serializes parts and
 * records, parses the records into views, and then calls Read with the number of parts.
 */
#include "writer/host/sections.h"

#include <gtest/gtest.h>

#include "support/bytes.h"
#include "support/host_blocks.h"
#include "writer/host/empty_story.h"

namespace pvword::fltexp {
namespace {

using test::ErrorOf;

// First and last positions are one-based and inclusive: the text "Text" fills 1 to 4 and its end
// mark is 5, so {1, 1, 5} covers a whole part.
FI_SECTIONRUN Break(u16 section, u16 first, u16 position) { return {section, first, position, {}}; }

// Main-text parts of one paragraph each, with the given breaks.
Bytes Parts(std::initializer_list<Vector<FI_SECTIONRUN>> breaks) {
    Bytes bytes;
    ByteWriter out(bytes);
    for (const Vector<FI_SECTIONRUN>& runs : breaks) {
        HostTextBlock block = test::PlainBlock(u"Text");
        block.sectionRuns = runs;
        // The flag announces the break table in the serialized block, so it is set only when there
        // are breaks to write.
        if (!runs.empty()) block.flags |= HostTextBlockHeader::kSectionRuns;
        block.WriteTo(out);
    }
    return bytes;
}

HostSection PlainSection() {
    // The header starts from the default section's values, so a test changes only the fields it is
    // about.
    HostSection section;
    section.header = DefaultSectionView().header;
    return section;
}

// Keeps the part bytes, the records and the parsed views together for as long as the sections read
// from them. The records must be complete before they are parsed.
struct Document {
    Bytes parts;
    Bytes records;
    Vector<HostSectionView> views;
    CFSections sections;

    Document(Bytes partBytes, std::initializer_list<HostSection> hostSections) : parts(std::move(partBytes)) {
        ByteWriter out(records);
        for (const HostSection& section : hostSections) section.WriteTo(out);
        ParseHostSectionRecords(views, records, static_cast<u32>(hostSections.size()));
    }

    void Read(u16 partCount) { sections.ReadSections(parts, partCount, views, PageBlock{}); }
};

TEST(Sections, WithoutBreaksTheDocumentIsOneSectionOnItsPage) {
    Document document(Parts({{}, {}}), {});
    document.Read(2);
    ASSERT_EQ(document.sections.Sections().size(), 1u);
    const FE_SECTION& only = document.sections.Sections()[0];
    EXPECT_EQ(only.number, 1u);
    EXPECT_EQ(only.pageWidth, 12240u);
    EXPECT_EQ(only.margins, (std::array<u32, 4>{1800, 1440, 1800, 1440}));
    // Both side margins of 1800 come off the page width: 12240 - 3600 = 8640.
    EXPECT_EQ(only.textWidth, 12240u - 3600);
    EXPECT_EQ(only.headerDistance, kDefaultStoryDistance);
    EXPECT_FALSE(document.sections.EvenPages());
}

TEST(Sections, BreaksWithoutSectionRecordsAreTheOneDefaultSection) {
    // With no record to describe section 1, the break adds nothing, and one section with default
    // margins results.
    Document document(Parts({{Break(1, 1, 5)}}), {});
    document.Read(1);
    ASSERT_EQ(document.sections.Sections().size(), 1u);
    EXPECT_EQ(document.sections.Sections()[0].margins[kTopMargin], 1440u);
}

TEST(Sections, ASectionRunningOnIntoTheNextPartIsOneSection) {
    HostSection second = PlainSection();
    // The side margins add up to 1100 on a width of 1000, so both go and the text takes the full
    // width.
    second.header.pageWidth = 1000;
    second.header.leftMargin = 600;
    second.header.rightMargin = 500;
    // A top margin of 0 is a given value and is kept; the bottom margin stays at its default of
    // 1440.
    second.header.topMargin = 0;
    second.header.pageOptions = HostSectionRecord::kRestartNumbering;
    // Section 1 ends the first part and opens the second. Equal numbers across the part boundary
    // join, so three breaks make two sections.
    Document document(Parts({{Break(1, 1, 5)}, {Break(1, 1, 2), Break(2, 3, 5)}}), {PlainSection(), second});
    document.Read(2);
    ASSERT_EQ(document.sections.Sections().size(), 2u);
    const FE_SECTION& last = document.sections.Sections()[1];
    EXPECT_EQ(last.number, 2u);
    EXPECT_EQ(last.pageWidth, 1000u);
    EXPECT_EQ(last.margins, (std::array<u32, 4>{0, 0, 0, 1440}));
    EXPECT_EQ(last.textWidth, 1000u);
    EXPECT_TRUE(last.restartNumbering);
}

TEST(Sections, DistancesComeFromTheFieldOfTheStoriesThatTheSectionHas) {
    struct Case {
        StorySlot story;
        u16 primary;
        u16 secondary;
        u32 distance;
    };
    // Odd and even headers use the first field, a first-page header the second. 0xFFFF means not
    // given, and a header that is present then gets kGivenStoryDistance rather than the other
    // field's 300. A section with only a footer keeps the default header distance.
    for (const Case& row : {Case{kOddHeader, 400, 300, 400}, Case{kEvenHeader, 0xFFFF, 300, kGivenStoryDistance},
                            Case{kFirstHeader, 400, 300, 300}, Case{kOddFooter, 400, 300, kDefaultStoryDistance}}) {
        HostSection section = PlainSection();
        section.stories[row.story] = test::PlainBlock(u"H");
        section.header.headerDistance = row.primary;
        section.header.headerDistance2 = row.secondary;
        Document document(Parts({{Break(1, 1, 5)}}), {section});
        document.Read(1);
        EXPECT_EQ(document.sections.Sections()[0].headerDistance, row.distance) << row.story;
    }
}

TEST(Sections, BreaksThatContradictTheDocumentAreDamage) {
    const HostSection plain = PlainSection();
    // In turn the breaks start at 2 instead of 1, name a third section where there are two, name
    // section 0, run backwards, overlap at position 3, or are absent from the second part though
    // the first has them.
    for (const Bytes& parts : {Parts({{Break(1, 2, 5)}}), Parts({{Break(3, 1, 5)}}), Parts({{Break(0, 1, 5)}}),
                               Parts({{Break(2, 1, 2), Break(1, 3, 5)}}), Parts({{Break(1, 1, 3), Break(2, 3, 5)}}),
                               Parts({{Break(1, 1, 5)}, {}})}) {
        Document document(parts, {plain, plain});
        EXPECT_EQ(ErrorOf([&] { document.Read(2); }), ErrorCode::kDamaged);
    }
}

TEST(Sections, StoriesComeFromTheSectionThatAnIdNamesOrFromTheOneBefore) {
    HostSection first = PlainSection();
    first.stories[kOddHeader] = test::PlainBlock(u"Head");
    first.stories[kFirstFooter] = test::PlainBlock(u"Foot");
    // An even header in a single section is enough to turn even pages on for the whole document.
    first.stories[kEvenHeader] = test::PlainBlock(u"Even");
    HostSection second = PlainSection();
    // A story id is the one-based number of the section that owns the story, here the first
    // section's first-page footer. That gives the second section a title page too.
    second.header.storyIds[kFirstFooter] = 1;
    // Each slot has its own bit in the inherited set; this one takes the odd header from the
    // section before.
    second.header.pageOptions = HostSectionRecord::kInheritedStories.Holding(1 << kOddHeader);
    Document document(Parts({{Break(1, 1, 2), Break(2, 3, 5)}}), {first, second});
    document.Read(1);
    const FE_SECTION& a = document.sections.Sections()[0];
    const FE_SECTION& b = document.sections.Sections()[1];
    EXPECT_TRUE(document.sections.EvenPages());
    EXPECT_TRUE(a.titlePage);
    EXPECT_TRUE(b.titlePage);
    // The title page exists because of the footer alone, so its missing header is filled with the
    // odd one.
    EXPECT_EQ(a.stories[kFirstHeaderStory], a.stories[kOddHeaderStory]);
    // The second section's stories are the first's, which run on to it anyway.
    EXPECT_FALSE(b.stories[kOddHeaderStory].IsPresent());
    EXPECT_FALSE(b.stories[kFirstFooterStory].IsPresent());
    // Its even pages show the odd header that it takes from the first, not the first's even one.
    EXPECT_EQ(b.stories[kEvenHeaderStory], a.stories[kOddHeaderStory]);
    EXPECT_EQ(b.stories[kOddFooterStory].block.data(), nullptr);
}

TEST(Sections, APageNumberFieldSetsWhereNumberingStarts) {
    HostSection first = PlainSection();
    HostTextBlock footer = test::PlainBlock(u"1");
    HostPart number;
    // The id ties the record to the text: the footer's character run below names the same number,
    // 1.
    number.head.id = 1;
    number.head.kind = HostPartKind::kPageNumber;
    number.head.value = HostPartRecord::kFirstPage.Holding(5);
    footer.partRecords.push_back(number);
    footer.charRuns[0].recordId = 1;
    first.stories[kOddFooter] = footer;
    Document document(Parts({{Break(1, 1, 5)}}), {first});
    document.Read(1);
    // The 5 held by the field becomes the section's first page number and turns restarting on,
    // without the section's own restart option.
    EXPECT_EQ(document.sections.Sections()[0].firstPageNumber, 5u);
    EXPECT_TRUE(document.sections.Sections()[0].restartNumbering);
}

}  // namespace
}  // namespace pvword::fltexp
