/*
 * Checks how CFRunFormats works out a run's own properties (Chp) and the style properties it is
 * compared with (CharacterStyle). The comparison starts from the paragraph's style, and a
 * character style is laid over it. Paragraph and character runs may be loaded in either order, and
 * loading either one refreshes the comparison.
 */
#include "writer/story/run_formats.h"

#include <gtest/gtest.h>

#include "support/host_blocks.h"
#include "writer/support/host_document_builder.h"

namespace pvword::fltexp {
namespace {

// Member order matters: runs is constructed from tabs and fonts, so both are declared ahead of it.
// The block stays a member beside the part parsed from it.
struct StyledPart {
    DefaultTabs tabs;
    CFFontTable fonts;
    CFHostStyles styles;
    Vector<FE_FORMAT> formats;
    Bytes block;
    CFTextBlock part;
    CFRunFormats runs{tabs, fonts};

    StyledPart() {
        Bytes records = test::StyleRecord(u"Normal");
        const Bytes strong = test::StyleRecord(u"Strong", HostStyleRecord::kCharacterStyle);
        records.insert(records.end(), strong.begin(), strong.end());
        styles.ReadStyleEntries(records, 2);
        // The formats parallel the style entries: index 0 is Normal and index 1 is Strong, a
        // character style.
        formats.resize(2);
        formats[0].character.size = 24;
        formats[1].kind = StyleKind::kCharacter;
        formats[1].istd = 20;
        formats[1].character.bold = true;
        // Only bold is in the mask, so the size held in this format must not reach a run.
        formats[1].propertyMask = char_property::kBold;
        runs.SetStyles(&styles, formats, &styles.IdMap());
        HostTextBlock host = pvword::test::PlainBlock(u"ab");
        host.charRuns[0].styleId = 1;
        // The first run covers only "a"; the second covers "b" and the end mark and uses the
        // character style.
        host.charRuns[0].count = 1;
        FI_CHARRUN second = host.charRuns[0];
        second.first = 2;
        second.count = 2;
        second.styleId = 2;
        host.charRuns.push_back(second);
        host.paraRuns[0].styleId = 1;
        block = host.Serialize();
        part.Parse(block);
    }
};

TEST(RunFormats, ARunLoadedBeforeItsParagraphIsComparedWithTheParagraphsStyle) {
    StyledPart styled;
    styled.runs.LoadCharacterRun(styled.part, 0);
    // No paragraph is loaded yet, so the comparison falls back to the default size. Loading the
    // paragraph brings in Normal's 24, while the run's own size remains 20.
    EXPECT_EQ(styled.runs.CharacterStyle().character.size, kDefaultHalfPoints);
    styled.runs.LoadParagraphRun(styled.part, 0);
    EXPECT_EQ(styled.runs.CharacterStyle().character.size, 24u);
    EXPECT_EQ(styled.runs.Chp().size, 20u);
}

TEST(RunFormats, ACharacterStyleSetsOnlyWhatItsMaskNames) {
    StyledPart styled;
    styled.runs.LoadParagraphRun(styled.part, 0);
    styled.runs.LoadCharacterRun(styled.part, 1);
    EXPECT_EQ(styled.runs.Chp().charIstd, 20);
    EXPECT_TRUE(styled.runs.CharacterStyle().character.bold);
    // The size still comes from the paragraph's style, although a character style now applies.
    EXPECT_EQ(styled.runs.CharacterStyle().character.size, 24u);
    // Going back to a run without a character style must clear both the bold and the style number
    // left by the previous run.
    styled.runs.LoadCharacterRun(styled.part, 0);
    EXPECT_EQ(styled.runs.Chp().charIstd, 0);
    EXPECT_FALSE(styled.runs.CharacterStyle().character.bold);
}

}  // namespace
}  // namespace pvword::fltexp
