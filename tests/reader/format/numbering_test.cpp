/*
 * Drives CFParagraphNumbering one paragraph at a time and checks the NumberingRecord that each
 * paragraph yields. NumberingRig turns list and override specs into table bytes held by TestSink;
 * the numbering code fetches the parsed tables through the sink and reports fonts, text and
 * finished records back to it. Its counts last from one Number call to the next, so the order of
 * calls within a test decides whether a record continues or restarts.
 */
#include "reader/format/numbering.h"

#include <gtest/gtest.h>

#include "common/msdoc/sprm.h"
#include "format_fixtures.h"
#include "reader/format/font_table.h"
#include "support/bytes.h"

namespace pvword::test {
namespace {

using namespace sprm;

// Records what the numbering code reports. ReadListTables parses whatever bytes are present when
// it is called, so a test can replace lists or overrides after the rig is built, as long as it
// does so before the first Number.
struct TestSink final : NumberingSink {
    Bytes lists, overrides;
    u32 lcbPlfLst = 0;
    FI_CHARFORMAT font{};
    WString fonts;    // the characters that selected a font
    WString emitted;  // real text
    Vector<NumberingRecord> records;
    int begins = 0;

    void ReadListTables(CFListTables& tables) override {
        CFStringPool pool;
        tables.Read(lists, lcbPlfLst, overrides, pool);
    }
    void BeginNumber() override { ++begins; }
    void SelectNumberFont(char16_t ch) override { fonts.push_back(ch); }
    const FI_CHARFORMAT& NumberFont() const override { return font; }
    void EmitNumberText(char16_t ch) override { emitted.push_back(ch); }
    void EndNumber(const NumberingRecord& record) override { records.push_back(record); }
    bool ApplyLegacyNumbering(NumberingRecord&) override { return false; }
};

// pool stands above numbering because members are built in declaration order and numbering is
// given it; slots, signals and interpreter come from the base, which is built earlier still.
struct NumberingRig : FormatRig {
    CFStringPool pool;
    TestSink sink;
    CFParagraphNumbering numbering{slots, signals, interpreter, pool};

    NumberingRig(std::initializer_list<ListSpec> lists, std::initializer_list<OverrideSpec> overrides) {
        sink.lists = ListBytes(lists, sink.lcbPlfLst);
        sink.overrides = OverrideBytes(overrides);
        interpreter.SetSettings({.hasListOverrides = true});
    }
    // The reset keeps the previous paragraph's properties out of this one, while numbering keeps
    // its counts. ilfo counts from one: 1 is the first override. The result is the newest record
    // in the sink, so back() relies on ApplyParagraphNumbering having ended a number.
    NumberingRecord Number(u16 ilfo, u8 ilvl = 0) {
        current.Reset(kParagraphPart);
        Apply(Join({Sprm16(kPIlfo, ilfo), Sprm(kPIlvl, {ilvl})}));
        numbering.ApplyParagraphNumbering(current, sink);
        numbering.EndParagraph();
        return sink.records.back();
    }
};

// Brace lists keep the nulls, at which a plain literal would end. The unit \0 stands for the
// number of the first level and \1 for that of the second.
const std::u16string kFirstLevel{u'\0', u'.'};
const std::u16string kSecondLevel{u'\0', u'.', u'\1', u'.'};

TEST(Numbering, ArabicLevelsCountAndContinue) {
    NumberingRig rig({{9, {{kFirstLevel}, {kSecondLevel}}}}, {{9}});
    const NumberingRecord first = rig.Number(1);
    EXPECT_EQ(first.style, NumberingRecord::kArabic);
    EXPECT_EQ(first.level, 1);
    EXPECT_EQ(first.charAfter, u'.');
    EXPECT_EQ(first.textBeforeId, 0);
    EXPECT_EQ(first.textAfterId, 0);
    EXPECT_EQ(first.follow, NumberingRecord::kFollowTab);
    EXPECT_EQ(first.value, 1);
    // A list where some level shows a higher level's number marks even its first level so.
    EXPECT_TRUE(first.flags & NumberingRecord::kShowsHigherLevels);

    const NumberingRecord second = rig.Number(1);
    EXPECT_TRUE(second.flags & NumberingRecord::kContinue);
    EXPECT_FALSE(second.flags & NumberingRecord::kRestart);
    EXPECT_EQ(second.value, 1);  // the host counts on from the sequence's start

    const NumberingRecord nested = rig.Number(1, 1);
    // Records count levels from one, so ilvl 1 is reported as 2.
    EXPECT_EQ(nested.level, 2);
    EXPECT_TRUE(nested.flags & NumberingRecord::kShowsHigherLevels);
    EXPECT_EQ(nested.charBefore, 0);  // the level above already shows the full stop
    EXPECT_EQ(nested.textBeforeId, 0);
    EXPECT_EQ(rig.sink.begins, 3);
    // The full stops travel in the record's charBefore and charAfter, so none is emitted as real
    // text.
    EXPECT_TRUE(rig.sink.emitted.empty());
}

TEST(Numbering, TwoListsInTurnRestartAtEachChange) {
    NumberingRig rig({{7, {{kFirstLevel}}}, {8, {{kFirstLevel}}}}, {{7}, {8}});
    EXPECT_TRUE(rig.Number(1).flags & NumberingRecord::kStandsAlone);
    const NumberingRecord other = rig.Number(2);
    EXPECT_TRUE(other.flags & NumberingRecord::kRestart);
    const NumberingRecord back = rig.Number(1);
    EXPECT_TRUE(back.flags & NumberingRecord::kRestart);
    // The first list has already numbered one paragraph, so its restart has to name 2. The next
    // paragraph continues and repeats that 2, the start of its sequence, although it is the list's
    // third.
    EXPECT_EQ(back.value, 2);
    const NumberingRecord again = rig.Number(1);
    EXPECT_TRUE(again.flags & NumberingRecord::kContinue);
    EXPECT_EQ(again.value, 2);
}

TEST(Numbering, AStartOverrideRestartsOnlyItsFirstParagraph) {
    NumberingRig rig({{9, {{kFirstLevel}}}}, {{9, 5}});
    const NumberingRecord first = rig.Number(1);
    EXPECT_EQ(first.value, 5);
    EXPECT_TRUE(first.flags & NumberingRecord::kRestart);
    const NumberingRecord second = rig.Number(1);
    EXPECT_FALSE(second.flags & NumberingRecord::kRestart);
    // Still 5, the start of the sequence; a second restart here would show the number 5 twice.
    EXPECT_EQ(second.value, 5);
}

TEST(Numbering, BulletsAndTextOnlyLevels) {
    // The length 5 keeps the trailing null, so the level text is "Note" and a placeholder that has
    // no number to show.
    NumberingRig rig(
        {{1, {{u"\uF0B7", Lvlf::kBulletNfc}}}, {2, {{std::u16string(u"Note\0", 5), Lvlf::kNoNumberNfc, 1, 1}}}},
        {{1}, {2}});
    // The sink hands this font out through NumberFont, so it must be set before the bullet is
    // numbered.
    SetFontName(rig.sink.font, u"Symbol");
    const NumberingRecord bullet = rig.Number(1);
    EXPECT_EQ(bullet.style, NumberingRecord::kBullet);
    EXPECT_EQ(bullet.bullet, 0xB7);
    EXPECT_EQ(bullet.bulletSize, NumberingRecord::kTextSize);

    const NumberingRecord note = rig.Number(2);
    EXPECT_EQ(note.style, NumberingRecord::kNone);
    EXPECT_EQ(note.follow, NumberingRecord::kFollowSpace);
    // Neither the placeholder nor the bullet character reaches the emitted text.
    EXPECT_EQ(rig.sink.emitted, u"Note");
}

TEST(Numbering, LevelIndentsComeFirstAndTheParagraphsOwnWin) {
    LevelSpec level{kFirstLevel};
    level.papx = Sprm16(kPDxaLeft, 720);
    NumberingRig rig({{9, {level}}}, {{9}});
    // Number is not used here because the test has to look at the state between applying the
    // properties and numbering the paragraph.
    rig.current.Reset(kParagraphPart);
    rig.Apply(Join({Sprm16(kPIlfo, 1), Sprm16(kPDxaLeft, 1440)}));
    EXPECT_EQ(rig.current.pap.dxaLeft, 0);  // deferred
    rig.numbering.ApplyParagraphNumbering(rig.current, rig.sink);
    // The level's 720 is applied first and the deferred 1440 after it; in the other order the
    // level would overwrite the paragraph's own indent.
    EXPECT_EQ(rig.current.pap.dxaLeft, 1440);
    ASSERT_EQ(rig.current.pap.tabs.itbdMac, 1);  // the number's tab reaches the indent
    EXPECT_EQ(rig.current.pap.tabs.rgdxaTab[0], 1440);
    EXPECT_TRUE(rig.numbering.TabAdded());
    // Sprms left pending would be applied again to a later paragraph.
    EXPECT_TRUE(rig.interpreter.PendingListSprms().empty());
}

TEST(Numbering, NumberFormats) {
    NumberingRig rig({}, {});
    struct Case {
        u32 value;
        u8 nfc;
        u16 style;
        u16 number;
    };
    // Values a style cannot show fall back to 1: Roman numerals stop at 3999, so 4000 gives 1, and
    // 70000 does not fit the 16-bit number.
    for (const Case& c : {Case{4000, 1, NumberingRecord::kUpperRoman, 1},
                          {3999, 2, NumberingRecord::kLowerRoman, 3999},
                          {3, 3, NumberingRecord::kUpperLetter, 3},
                          {70000, 0, NumberingRecord::kArabic, 1},
                          {5, 4, NumberingRecord::kLowerLetter, 5},
                          {9, 22, NumberingRecord::kArabic, 9}}) {
        ASSERT_TRUE(rig.numbering.SetNumberFormat(c.value, c.nfc));
        EXPECT_EQ(rig.numbering.Record().style, c.style);
        EXPECT_EQ(rig.numbering.Record().value, c.number);
    }
    EXPECT_FALSE(rig.numbering.SetNumberFormat(1, Lvlf::kBulletNfc));
    EXPECT_FALSE(rig.numbering.SetNumberFormat(1, Lvlf::kNoNumberNfc));
}

TEST(Numbering, ListsWithoutEntriesAreDamage) {
    NumberingRig rig({{9, {{kFirstLevel}}}}, {{9}});
    rig.sink.lists = Hex("0000");
    EXPECT_EQ(ErrorOf([&] { rig.Number(1); }), ErrorCode::kDamaged);
    NumberingRig noOverrides({{9, {{kFirstLevel}}}}, {{9}});
    noOverrides.sink.overrides = Hex("00000000");
    EXPECT_EQ(ErrorOf([&] { noOverrides.Number(1); }), ErrorCode::kDamaged);
    NumberingRig beyond({{9, {{kFirstLevel}}}}, {{9}});
    // The single override is ilfo 1, so 2 finds no entry; unlike the empty tables above, this is
    // not an error.
    EXPECT_EQ(beyond.Number(2).style, NumberingRecord::kNone);  // an ilfo beyond the overrides: no number
}

}  // namespace
}  // namespace pvword::test
