#include "writer/format/list_tables.h"

#include "platform/base/byte_reader.h"
#include "writer/format/grpprl.h"

namespace pvword::fltexp::test {
namespace {

constexpr u32 kSymbol = 2;

struct Paragraph {
    NumberingRecord record{};
    ListInput input;

    Paragraph(NumberingRecord::Style style, u16 level) {
        record.style = style;
        record.level = level;
        record.follow = NumberingRecord::kFollowTab;
        input.numbering = &record;
        input.format.height = -240;
        input.leftIndent = 720;
        input.firstLineIndent = -360;
    }
    ListReference In(CFListTables& lists) { return lists.RegisterParagraphList(input, {}); }
};

TEST(ListTables, ParagraphsOfOneKindShareAListAndAnOverride) {
    CFListTables lists(kSymbol);
    Paragraph bullet(NumberingRecord::kBullet, 1);
    const ListReference first = bullet.In(lists);
    EXPECT_EQ(first.listOverride, 1u);
    EXPECT_EQ(first.level, 0);
    const ListReference second = bullet.In(lists);
    EXPECT_EQ(second.listOverride, 1u);
    EXPECT_EQ(lists.ListCount(), 1u);

    Paragraph number(NumberingRecord::kArabic, 1);
    EXPECT_EQ(number.In(lists).listOverride, 2u);
    Paragraph deeper(NumberingRecord::kArabic, 3);
    deeper.input.leftIndent = 1440;
    const ListReference nested = deeper.In(lists);
    EXPECT_EQ(nested.listOverride, 2u);
    EXPECT_EQ(nested.level, 2);
    EXPECT_TRUE(lists.List(2).severalLevels);
    EXPECT_TRUE(lists.List(2).levels[2].inUse);
}

TEST(ListTables, ASubLevelThatStartsAgainAfterItsParentStaysInTheList) {
    CFListTables lists(kSymbol);
    Paragraph top(NumberingRecord::kArabic, 1);
    Paragraph sub(NumberingRecord::kLowerLetter, 2);
    sub.record.flags = NumberingRecord::kRestart;
    sub.record.value = 1;
    EXPECT_EQ(top.In(lists).listOverride, 1u);
    EXPECT_EQ(sub.In(lists).listOverride, 1u);
    EXPECT_EQ(top.In(lists).listOverride, 1u);
    EXPECT_EQ(sub.In(lists).listOverride, 1u);
    // Starting again at another number needs an override of its own; at the top level, a list of its own.
    sub.record.value = 5;
    top.In(lists);
    EXPECT_EQ(sub.In(lists).listOverride, 2u);
    EXPECT_EQ(lists.ListCount(), 1u);
    top.record.flags = NumberingRecord::kRestart;
    EXPECT_EQ(top.In(lists).listOverride, 3u);
    EXPECT_EQ(lists.ListCount(), 2u);
}

TEST(ListTables, ANumbersLookDoesNotPartOneListFromAnother) {
    CFListTables lists(kSymbol);
    Paragraph plain(NumberingRecord::kArabic, 1);
    Paragraph bold(NumberingRecord::kArabic, 1);
    bold.input.format.weight = FI_CHARFORMAT::kBold;
    bold.input.textColour = 0x0000FF;
    EXPECT_EQ(plain.In(lists).listOverride, 1u);
    EXPECT_EQ(bold.In(lists).listOverride, 1u);
    // Another text after the number is another numbering.
    bold.record.charAfter = u')';
    EXPECT_EQ(bold.In(lists).listOverride, 2u);
}

TEST(ListTables, ABulletWhoseIndentsTheLevelWouldChangeIsAnotherList) {
    CFListTables lists(kSymbol);
    Paragraph indented(NumberingRecord::kBullet, 1);
    Paragraph flush(NumberingRecord::kBullet, 1);
    flush.input.leftIndent = 0;
    flush.input.firstLineIndent = 360;
    EXPECT_EQ(indented.In(lists).listOverride, 1u);
    EXPECT_EQ(flush.In(lists).listOverride, 2u);
    EXPECT_EQ(indented.In(lists).listOverride, 1u);
    EXPECT_EQ(flush.In(lists).listOverride, 2u);
}

// Levels of a hierarchical list as the reader gives them: each level's text before the number is what stands between
// the numbers, less what the level above shows after its own.
TEST(ListTables, AHierarchicalLevelShowsEachSeparatorOnce) {
    using namespace std::string_view_literals;
    struct Case {
        u16 depth;
        char16_t after;                // of every level
        std::u16string_view before;    // of the deepest level
        std::u16string_view expected;  // the placeholders 0 to 3 as octal escapes
    };
    for (const Case& c :
         {Case{2, u'.', u"", u"\0.\1."sv}, Case{3, u'.', u".", u"\0.\1.\2."sv}, Case{4, u'.', u"..", u"\0.\1.\2.\3."sv},
          Case{3, u'.', u"-", u"\0.\1-\2."sv}, Case{3, 0, u"..", u"\0.\1.\2"sv}}) {
        CFListTables lists(kSymbol);
        const WString names[] = {WString(c.before)};
        for (u16 level = 1; level <= c.depth; ++level) {
            Paragraph paragraph(NumberingRecord::kArabic, level);
            paragraph.record.flags = NumberingRecord::kShowsHigherLevels;
            paragraph.record.charAfter = c.after;
            if (level == c.depth && !c.before.empty()) paragraph.record.textBeforeId = 1;
            paragraph.input.leftIndent = static_cast<i16>(360 * level);
            ASSERT_EQ(lists.RegisterParagraphList(paragraph.input, names).listOverride, 1u);
        }
        std::array<u8, 9> placeholders{};
        const WString text = NumberText(lists.List(1), c.depth - 1, placeholders);
        EXPECT_EQ(text, c.expected) << c.depth;
        EXPECT_EQ(placeholders[c.depth - 1], text.size() - (c.after != 0 ? 1 : 0));
    }
}

// A reader counts a level that a deeper paragraph skips at its start, and the level's next paragraph one on.
TEST(ListTables, EachParagraphGetsItsOwnNumberFromTheList) {
    CFListTables lists(kSymbol);
    Paragraph top(NumberingRecord::kArabic, 1);
    Paragraph middle(NumberingRecord::kArabic, 2);
    Paragraph deep(NumberingRecord::kArabic, 3);
    top.record.value = middle.record.value = deep.record.value = 1;
    top.In(lists);
    deep.In(lists);
    middle.record.value = 2;
    middle.record.flags = NumberingRecord::kRestart;
    EXPECT_EQ(middle.In(lists).listOverride, 1u);
    EXPECT_EQ(lists.List(1).levels[1].start, 1u);  // the skip counted 1, the paragraph shows 2

    // A number that the list would not give next starts the level again in an override of the same list.
    middle.record.value = 7;
    const ListReference again = middle.In(lists);
    EXPECT_EQ(again.listOverride, 2u);
    EXPECT_EQ(lists.ListCount(), 1u);
    middle.record.flags = NumberingRecord::kContinue;
    EXPECT_EQ(middle.In(lists).listOverride, 2u);  // 8 follows 7 there
    EXPECT_EQ(deep.In(lists).listOverride, 2u);
    // The override would start its level at 7 again after a higher level: that goes back to the list's own.
    top.record.value = 2;
    EXPECT_EQ(top.In(lists).listOverride, 1u);
    middle.record.value = 1;
    EXPECT_EQ(middle.In(lists).listOverride, 1u);
    WordStream table;
    FibImage fib;
    lists.WriteListTables(table, fib);
    ByteReader reader(table.Contents());
    reader.Skip(fib.Slot(FibSlot::kPlfLfo).fc);
    EXPECT_EQ(reader.U32(), 2u);
    EXPECT_EQ(reader.Skip(16 + 12).U8(), 1u);  // the second override has one level
    reader.Skip(3);
    EXPECT_EQ(reader.U32(), 0xFFFFFFFFu);
    EXPECT_EQ(reader.U32(), 0xFFFFFFFFu);
    EXPECT_EQ(reader.I32(), 7);
    EXPECT_EQ(reader.U32(), 0x31u);  // level 1, its start given, its level following
    // The level starts at the override's number too, so that it starts there again below a higher level.
    EXPECT_EQ(reader.I32(), 7);
    const u8 chpx = reader.Skip(20).U8(), papx = reader.U8();
    const u16 characters = reader.Skip(2u + papx + chpx).U16();
    reader.Skip(2u * characters);
    EXPECT_EQ(reader.Position(), fib.Slot(FibSlot::kPlfLfo).fc + fib.Slot(FibSlot::kPlfLfo).lcb);
}

TEST(ListTables, ANumberAfterABulletGoesOnInItsList) {
    CFListTables lists(kSymbol);
    Paragraph number(NumberingRecord::kArabic, 1);
    Paragraph sub(NumberingRecord::kArabic, 2);
    Paragraph bullet(NumberingRecord::kBullet, 1);
    number.record.value = sub.record.value = 1;
    number.record.flags = sub.record.flags = NumberingRecord::kContinue;
    EXPECT_EQ(number.In(lists).listOverride, 1u);
    EXPECT_EQ(bullet.In(lists).listOverride, 2u);
    EXPECT_EQ(number.In(lists).listOverride, 1u);
    EXPECT_EQ(bullet.In(lists).listOverride, 2u);
    EXPECT_EQ(sub.In(lists).listOverride, 1u);
    // A bullet between two paragraphs of a deeper level leaves their count alone: the second goes on from the first
    // where a new override would start it again at its value.
    EXPECT_EQ(bullet.In(lists).listOverride, 2u);
    EXPECT_EQ(sub.In(lists).listOverride, 1u);
    EXPECT_EQ(sub.In(lists).listOverride, 1u);
    EXPECT_EQ(lists.ListCount(), 2u);
}

TEST(ListTables, NoListForWhatIsNoNumberOrTooDeep) {
    CFListTables lists(kSymbol);
    Paragraph text(NumberingRecord::kNone, 1);
    EXPECT_EQ(text.In(lists).listOverride, 0u);
    Paragraph tooDeep(NumberingRecord::kArabic, 11);
    EXPECT_EQ(tooDeep.In(lists).listOverride, 0u);
    Paragraph deepBullet(NumberingRecord::kBullet, 11);
    EXPECT_EQ(deepBullet.In(lists).level, 8);
    ListInput none;
    EXPECT_EQ(lists.RegisterParagraphList(none, {}).listOverride, 0u);
}

TEST(ListTables, BulletsAreSymbolCharactersWhateverTheRunsFont) {
    CFListTables lists(kSymbol);
    Paragraph bullet(NumberingRecord::kBullet, 1);
    bullet.record.bullet = u'o';
    bullet.input.font = 5;
    bullet.In(lists);
    EXPECT_EQ(lists.List(1).levels[0].font, kSymbol);
    EXPECT_EQ(lists.List(1).levels[0].start, 0xF06Fu);
}

TEST(ListTables, AnUnknownStyleIsASymbolBullet) {
    CFListTables lists(kSymbol);
    Paragraph odd(static_cast<NumberingRecord::Style>(9), 1);
    odd.In(lists);
    const FE_LVL& level = lists.List(1).levels[0];
    EXPECT_TRUE(level.IsBullet());
    EXPECT_EQ(level.start, FE_LVL::kDefaultBullet);
    EXPECT_EQ(level.font, kSymbol);
}

TEST(ListTables, NumbersCountOnUnlessTheyRestart) {
    CFListTables lists(kSymbol);
    Paragraph number(NumberingRecord::kArabic, 1);
    number.record.value = 4;
    number.In(lists);
    number.In(lists);
    number.record.flags = NumberingRecord::kRestart;
    EXPECT_EQ(number.In(lists).listOverride, 2u);
    EXPECT_EQ(lists.List(1).levels[0].start, 4u);
    EXPECT_EQ(lists.List(2).levels[0].start, 4u);
}

TEST(ListTables, ANumberedListAfterABulletedOneStartsAtItsOwnNumber) {
    CFListTables lists(kSymbol);
    Paragraph bullet(NumberingRecord::kBullet, 1);
    bullet.In(lists);
    Paragraph number(NumberingRecord::kArabic, 1);
    number.record.value = 1;
    const ListReference numbered = number.In(lists);
    EXPECT_EQ(lists.List(numbered.listOverride).levels[0].start, 1u);
}

TEST(ListTables, ANumberingOfAnotherKindStartsAtItsOwnNumber) {
    CFListTables lists(kSymbol);
    Paragraph arabic(NumberingRecord::kArabic, 1);
    arabic.record.value = 1;
    arabic.In(lists);
    arabic.In(lists);
    Paragraph roman(NumberingRecord::kUpperRoman, 1);
    roman.record.value = 1;
    const ListReference list = roman.In(lists);
    EXPECT_EQ(list.listOverride, 2u);
    EXPECT_EQ(lists.List(2).levels[0].start, 1u);
    // Arabic numbers that go on after the Roman ones go on from the last Arabic number, 2, not from their start.
    const ListReference again = arabic.In(lists);
    ASSERT_EQ(again.listOverride, 3u);
    EXPECT_EQ(lists.List(3).levels[0].start, 3u);
}

TEST(ListTables, AfterTheLastListNewKindsOfListParagraphsGetNone) {
    CFListTables lists(kSymbol);
    Paragraph number(NumberingRecord::kArabic, 1);
    number.record.flags = NumberingRecord::kRestart;
    for (size_t i = 0; i < CFListTables::kMaxLists; ++i) EXPECT_NE(number.In(lists).listOverride, 0u);
    EXPECT_EQ(number.In(lists).listOverride, 0u);
    EXPECT_EQ(lists.ListCount(), CFListTables::kMaxLists);
}

TEST(ListTables, WritesListsLevelsOverridesAndNames) {
    CFListTables lists(kSymbol);
    Paragraph number(NumberingRecord::kUpperRoman, 1);
    number.record.charAfter = u')';
    number.In(lists);
    WordStream table;
    FibImage fib;
    lists.WriteListTables(table, fib);
    ByteReader reader(table.Contents());
    EXPECT_EQ(fib.Slot(FibSlot::kPlfLst).lcb, 30u);
    EXPECT_EQ(reader.U16(), 1u);
    EXPECT_EQ(reader.I32(), 1);
    EXPECT_EQ(reader.I32(), 2);
    EXPECT_EQ(reader.Skip(18).U8(), 0x01);  // a simple list
    reader.Skip(1);
    EXPECT_EQ(reader.I32(), 1);         // iStartAt
    EXPECT_EQ(reader.U8(), 1);          // upper-case roman
    EXPECT_EQ(reader.Skip(1).U8(), 1);  // the placeholder is the first character
    reader.Skip(8);
    EXPECT_EQ(reader.U8(), 0);  // a tab follows the number
    reader.Skip(8);
    const u8 chpxSize = reader.U8();
    const u8 papxSize = reader.U8();
    reader.Skip(2);
    const Vector<Sprm> papx = ParseGrpprl(reader.Take(papxSize));
    const Sprm* tab = Find(papx, sprm::kPChgTabs);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->operand, pvword::test::Hex("05 00 01 D002 06"));
    const Vector<Sprm> chpx = ParseGrpprl(reader.Take(chpxSize));
    EXPECT_EQ(Find(chpx, sprm::kCHps)->Value(), 24u);
    EXPECT_EQ(reader.U16(), 2u);
    EXPECT_EQ(reader.Utf16(2), (WString{0, u')'}));
    EXPECT_EQ(reader.Position(), fib.Slot(FibSlot::kPlfLfo).fc);
    EXPECT_EQ(reader.U32(), 1u);
    EXPECT_EQ(reader.I32(), 1);
    EXPECT_EQ(reader.Skip(12).U32(), 0xFFFFFFFFu);
    EXPECT_EQ(fib.Slot(FibSlot::kSttbListNames).lcb, 8u);
    EXPECT_EQ(reader.U16(), 0xFFFFu);
}

}  // namespace
}  // namespace pvword::fltexp::test
