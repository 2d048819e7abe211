/*
 * Checks that text, runs, formats and records stay in step while a part is built and edited. Text
 * is appended first and the run over it closed afterwards, so a run covers what came since the
 * last close. Positions and format indexes both start at 1, and a deleted range includes both its
 * ends. Runs name records by id, so dropping either one has to be followed up on the other side,
 * by the caller or through WithdrawPartRecord.
 */
#include "reader/text/part_builder.h"

#include <gtest/gtest.h>

#include "reader/text/part_records.h"
#include "support/bytes.h"

namespace pvword::test {
namespace {

// Equal arguments give looks that merge. The automatic colour is the default because
// WhitenRunRange recolours runs of that colour and leaves the 0x0000FF one alone.
RunLook Look(i16 height, u32 color = FI_CHARRUN::kAutomaticColor) {
    RunLook look;
    look.format.height = height;
    look.run.color = color;
    look.run.shading = FI_CHARRUN::kNoShading;
    return look;
}

TEST(PartBuilder, RunsOfOneLookBecomeOneAndFormatsAreKeptOnce) {
    CFPartBuilder builder;
    builder.Append(u"abc");
    builder.CloseCharRun(Look(-240), {});
    builder.Append(u"de");
    builder.CloseCharRun(Look(-240), {});  // a font switch back and forth closes a run of the same look
    builder.Append(u"f");
    builder.CloseCharRun(Look(-200), {});
    builder.Append(u"g");
    builder.CloseCharRun(Look(-240), {});
    // The merged run covers 1 to 5, "f" stands at 6 and "g" at 7. The last run cannot join the
    // first across "f", but it finds its format already stored and takes index 1 again.
    const Vector<FI_CHARRUN>& runs = builder.CharRuns();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].first, 1);
    EXPECT_EQ(runs[0].count, 5);
    EXPECT_EQ(runs[1].format, 2);
    EXPECT_EQ(runs[2].format, 1);
    EXPECT_EQ(runs[2].first, 7);
    EXPECT_EQ(builder.CharFormats().Size(), 2u);
}

TEST(PartBuilder, ForcedRunsOnlyForAnEmptyPartOrAnOpenRecord) {
    CFPartBuilder builder;
    EXPECT_TRUE(builder.NeedsCharRun(true, false));
    EXPECT_FALSE(builder.NeedsCharRun(false, false));
    // No text is appended in this test. One closed run, even an empty one, is enough to turn a
    // forced request down unless a record is open.
    builder.CloseCharRun(Look(-240), {});
    EXPECT_EQ(builder.CharRuns().front().count, 0);
    EXPECT_FALSE(builder.NeedsCharRun(true, false));
    EXPECT_TRUE(builder.NeedsCharRun(true, true));
}

TEST(PartBuilder, EmptyRunsFollowedByEmptyRunsGoWithTheirRecords) {
    CFPartBuilder builder;
    CFPartRecords records;
    const u16 bookmark = records.NextId();
    records.Add({bookmark, HostPartKind::kBookmark, 0, {}});
    builder.CloseCharRun(Look(-240), {bookmark, 0, 4});
    builder.CloseCharRun(Look(-180), {});
    builder.Append(u"x");
    builder.CloseCharRun(Look(-200), {});
    // RemoveEmptyRuns changes the builder alone and returns the record ids of the runs it dropped,
    // so the caller has to remove those records. Only the -240 run goes, and the -180 format moves
    // from index 2 to 1.
    for (const u16 id : builder.RemoveEmptyRuns()) records.Remove(id);
    const Vector<FI_CHARRUN>& runs = builder.CharRuns();
    ASSERT_EQ(runs.size(), 2u);  // the empty run before text stays
    EXPECT_EQ(runs[0].count, 0);
    EXPECT_EQ(runs[0].format, 1);  // the format of the removed run went with it
    EXPECT_EQ(runs[1].count, 1);
    EXPECT_EQ(builder.CharFormats().Size(), 2u);
    EXPECT_EQ(records.Count(), 0u);
}

TEST(PartBuilder, WhitensOnlyAutomaticRunsInsideTheRange) {
    CFPartBuilder builder;
    builder.Append(u"abcdef");
    builder.CloseCharRun(Look(-240), {});
    builder.Append(u"gh");
    builder.CloseCharRun(Look(-240, 0x0000FF), {});
    // The first run, 1 to 6, is split at 3, and its part from 3 to 6 turns white. Position 7 lies
    // in the range too, but its run has a colour of its own and is neither split nor recoloured.
    builder.WhitenRunRange(3, 7);
    const Vector<FI_CHARRUN>& runs = builder.CharRuns();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].count, 2);
    EXPECT_EQ(runs[1].first, 3);
    EXPECT_EQ(runs[1].count, 4);
    EXPECT_EQ(runs[1].color, 0xFFFFFFu);
    EXPECT_EQ(runs[2].color, 0x0000FFu);
}

TEST(PartBuilder, PositionsThatDoNotFitAreAnErrorNotAWrap) {
    CFPartBuilder builder;
    builder.Append(WString(70000, u'a'));
    EXPECT_EQ(ErrorOf([&] { builder.CloseCharRun(Look(-240), {}); }), ErrorCode::kInternal);
}

TEST(PartRecords, WithdrawnRecordLeavesRunsAndGivesItsIdBack) {
    CFPartBuilder builder;
    CFPartRecords records;
    builder.Append(u"ab");
    builder.CloseCharRun(Look(-240), {});
    const u16 id = records.NextId();
    records.SetOpen({id, 0, 7});
    records.Add({id, HostPartKind::kField, 0, {}});
    builder.Append(u"cd");
    builder.CloseCharRun(Look(-240), records.Open());
    // Until now the run of "cd" carries the record's id. With the id taken off, nothing tells it
    // from the run of "ab", and the two become one of 4 characters.
    WithdrawPartRecord(builder, records, id);
    ASSERT_EQ(builder.CharRuns().size(), 1u);
    EXPECT_EQ(builder.CharRuns()[0].count, 4);
    EXPECT_EQ(records.Count(), 0u);
    EXPECT_EQ(records.Open().id, 0);
    EXPECT_EQ(records.NextId(), id);

    // A withdrawn record that owned only an empty last run takes the run with it.
    const u16 empty = records.NextId();
    records.Add({empty, HostPartKind::kField, 0, {}});
    builder.CloseCharRun(Look(-200), {empty, 0, 7});
    // The withdrawn run above had characters and stayed as text; this one has none, and its -200
    // format has no other user.
    WithdrawPartRecord(builder, records, empty);
    EXPECT_EQ(builder.CharRuns().size(), 1u);
    EXPECT_EQ(builder.CharFormats().Size(), 1u);
}

TEST(PartRecords, AnOpenRecordIsCarriedIntoTheNextPart) {
    CFPartRecords records;
    const u16 id = records.NextId();
    records.SetOpen({id, 0, 1});
    records.Add({id, HostPartKind::kHyperlink, 0, {}});
    records.Add({id, HostPartKind::kHyperlink, 0, {}});  // the same id is not added twice
    EXPECT_EQ(records.Count(), 1u);
    // StartNextPart empties the list, so the open record must be saved before it; RestoreIfCarried
    // then puts it back.
    records.SaveRecordsOfOpenRun();
    records.StartNextPart();
    EXPECT_EQ(records.Count(), 0u);
    records.RestoreIfCarried();
    EXPECT_EQ(records.Count(), 1u);
    EXPECT_EQ(records.List()[0].head.kind, HostPartKind::kHyperlink);
}

TEST(PartBuilder, DeletingWholeParagraphsMovesWhatFollows) {
    CFPartBuilder builder;
    FI_PARAFORMAT plain{}, indented{};
    indented.leftIndent = 720;
    builder.Append(u"ab\n");
    builder.CloseCharRun(Look(-240), {});
    builder.CloseParagraphRun(plain, 0);
    builder.Append(u"cd\n");
    builder.CloseCharRun(Look(-200), {3, 0, 1});
    builder.CloseParagraphRun(indented, 0);
    builder.Append(u"ef\n");
    builder.CloseCharRun(Look(-240), {});
    builder.CloseParagraphRun(plain, 0);
    EXPECT_EQ(builder.DeleteParagraphRange(4, 6), Vector<u16>{3});
    EXPECT_EQ(builder.Text(), u"ab\nef\n");
    ASSERT_EQ(builder.CharRuns().size(), 1u);  // the runs on both sides look alike and become one
    EXPECT_EQ(builder.CharRuns()[0].count, 6);
    EXPECT_EQ(builder.CharFormats().Size(), 1u);
    ASSERT_EQ(builder.ParaRuns().size(), 2u);
    EXPECT_EQ(builder.ParaRuns()[1].first, 4);
    EXPECT_EQ(builder.ParaRuns()[1].last, 6);
    EXPECT_EQ(builder.ParaFormats().Size(), 1u);
    // Position 2 lies inside the first paragraph, so the range does not consist of whole
    // paragraphs and is refused.
    EXPECT_EQ(ErrorOf([&] { builder.DeleteParagraphRange(2, 3); }), ErrorCode::kInternal);
}

// Two deleted paragraphs of one format, with another between them: the format goes once, and no other with it.
TEST(PartBuilder, DeletedParagraphsThatShareAFormatDropItOnce) {
    CFPartBuilder builder;
    FI_PARAFORMAT plain{}, indented{};
    indented.leftIndent = 720;
    for (const auto& [text, format] :
         {std::pair{u"ab\n", &plain}, std::pair{u"cd\n", &indented}, std::pair{u"x\n", &plain},
          std::pair{u"ef\n", &indented}, std::pair{u"gh\n", &plain}}) {
        builder.Append(text);
        builder.CloseCharRun(Look(-240), {});
        builder.CloseParagraphRun(*format, 0);
    }
    // The paragraphs stand at 1-3, 4-6, 7-8, 9-11 and 12-14, so the middle three go. The deleted
    // plain one shares format 1 with the two that stay, so that format must survive.
    builder.DeleteParagraphRange(4, 11);
    EXPECT_EQ(builder.Text(), u"ab\ngh\n");
    EXPECT_EQ(builder.ParaFormats().Size(), 1u);
    ASSERT_EQ(builder.ParaRuns().size(), 2u);
    EXPECT_EQ(builder.ParaRuns()[1].format, builder.ParaRuns()[0].format);
}

// Paragraphs deleted up to the end of the text: the next paragraph begins where they began.
TEST(PartBuilder, DeletingTheLastParagraphsMovesTheParagraphStart) {
    CFPartBuilder builder;
    const FI_PARAFORMAT plain{};
    builder.Append(u"ab\n");
    builder.CloseCharRun(Look(-240), {});
    builder.CloseParagraphRun(plain, 0);
    builder.Append(u"\n");
    builder.CloseCharRun(Look(-240), {});
    builder.CloseParagraphRun(plain, 0);
    // This removes the lone line feed at 4. If the builder still held 5 as the next start, the
    // paragraph of "cd" would be recorded one position late.
    builder.DeleteParagraphRange(4, 4);
    builder.Append(u"cd\n");
    builder.CloseCharRun(Look(-240), {});
    builder.CloseParagraphRun(plain, 0);
    ASSERT_EQ(builder.ParaRuns().size(), 2u);
    EXPECT_EQ(builder.ParaRuns()[1].first, 4);
    EXPECT_EQ(builder.ParaRuns()[1].last, 6);
}

}  // namespace
}  // namespace pvword::test
