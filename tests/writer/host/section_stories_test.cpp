/*
 * Checks how SettleSectionStories edits the header and footer slots of a list of sections in
 * place. A slot left absent lets the previous section's story run on, so a story that has to stop
 * needs the empty block instead. Stories are told apart by the address of their block, not by its
 * bytes.
 */
#include "writer/host/section_stories.h"

#include <gtest/gtest.h>

#include "writer/host/empty_story.h"

namespace pvword::fltexp {
namespace {

// The contents are equal; only the distinct addresses matter. Static storage keeps the spans made
// from them valid.
const std::array<u8, 4> kHeaderA{}, kHeaderB{}, kFooterA{};

SectionStory Story(const std::array<u8, 4>& block) { return {ByteSpan(block), {}, 0}; }

FE_SECTION Section(u32 number, bool titlePage = false) {
    FE_SECTION section;
    section.number = number;
    section.titlePage = titlePage;
    return section;
}

bool IsEmptyBlock(const SectionStory& story) { return story.block.data() == EmptyHostTextBlock().data(); }

TEST(SectionStories, AHeaderStopsAtTheNextSectionAndColumnSplitsCarryNothing) {
    // Two entries with number 1 are one section split by columns, so the second carries no story
    // of its own.
    Vector<FE_SECTION> sections{Section(1), Section(1), Section(2)};
    sections[0].stories[kOddHeaderStory] = Story(kHeaderA);
    sections[1].stories[kOddHeaderStory] = Story(kHeaderA);
    SettleSectionStories(sections, false);
    EXPECT_EQ(sections[0].stories[kOddHeaderStory].block.data(), kHeaderA.data());
    EXPECT_FALSE(sections[1].stories[kOddHeaderStory].IsPresent());
    // The header of section 1 would run on into section 2, so the empty block stops it. No footer
    // was ever set, so that slot stays absent.
    EXPECT_TRUE(IsEmptyBlock(sections[2].stories[kOddHeaderStory]));
    EXPECT_FALSE(sections[2].stories[kOddFooterStory].IsPresent());
}

TEST(SectionStories, EvenPagesShowTheOddStoryWhereThereIsNoEvenOne) {
    Vector<FE_SECTION> sections{Section(1), Section(2)};
    sections[0].stories[kOddFooterStory] = Story(kFooterA);
    sections[1].stories[kOddFooterStory] = Story(kFooterA);
    SettleSectionStories(sections, true);
    // With even pages on, the odd footer is copied into the even slot that has none; there is no
    // odd header to copy.
    EXPECT_EQ(sections[0].stories[kEvenFooterStory].block.data(), kFooterA.data());
    EXPECT_TRUE(IsEmptyBlock(sections[1].stories[kEvenFooterStory]));
    // The second section's footer is the first's, which runs on to it anyway.
    EXPECT_FALSE(sections[1].stories[kOddFooterStory].IsPresent());
    EXPECT_FALSE(sections[0].stories[kEvenHeaderStory].IsPresent());
}

TEST(SectionStories, ATitlePageWithoutItsOwnHeaderShowsTheOddOne) {
    Vector<FE_SECTION> sections{Section(1, true), Section(2), Section(3, true)};
    sections[0].stories[kOddHeaderStory] = Story(kHeaderA);
    sections[0].stories[kFirstFooterStory] = Story(kFooterA);
    sections[1].stories[kFirstHeaderStory] = Story(kHeaderB);
    sections[1].stories[kOddHeaderStory] = Story(kHeaderB);
    SettleSectionStories(sections, false);
    // A title page without its own first header takes the section's odd one, header A.
    EXPECT_EQ(sections[0].stories[kFirstHeaderStory].block.data(), kHeaderA.data());
    // Section 2 has no title page, so its first-page header is dropped.
    EXPECT_FALSE(sections[1].stories[kFirstHeaderStory].IsPresent());
    EXPECT_TRUE(IsEmptyBlock(sections[2].stories[kFirstHeaderStory]));
    // Header B differs from header A of the section before, so it stays.
    EXPECT_EQ(sections[1].stories[kOddHeaderStory].block.data(), kHeaderB.data());
}

}  // namespace
}  // namespace pvword::fltexp
