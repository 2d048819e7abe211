/*
 * Feeds hand-built font tables of the three older layouts to ReadFontsWord1, ReadFontsWord2 and
 * ReadFontTable6 and checks the fonts that come out. Table puts the length word in front of the
 * entries, and each entry starts with a byte that counts the bytes after it. The readers treat bad
 * input differently: the first keeps what it has read, while the other two can report damage.
 * ReadFontTable6 also reads and updates a code page choice that the caller owns.
 */
#include "reader/legacy/font_tables_old.h"

#include <gtest/gtest.h>

#include "common/code_page.h"
#include "legacy_rig.h"
#include "support/bytes.h"

namespace pvword::test {
namespace {

CFCodePages WesternCodePages() {
    CodePageEnvironment environment;
    environment.ansiCodePage = 1252;
    environment.known = kAllCodePageBits;
    environment.installed = 0x1;
    return CFCodePages(environment);
}

// A font table: its u16 length, then the entries as given.
Bytes Table(std::initializer_list<Bytes> entries) {
    // Room for the length word, which counts itself and so can be filled in only when all entries
    // are in place.
    Bytes table{0, 0};
    for (const Bytes& entry : entries) table.insert(table.end(), entry.begin(), entry.end());
    table[0] = static_cast<u8>(table.size());
    table[1] = static_cast<u8>(table.size() >> 8);
    return table;
}

std::u16string Name(const CFFontTable& fonts, u32 ftc) {
    const WString name = FontName(fonts.Font(ftc));
    return std::u16string(name.begin(), name.end());
}

TEST(OldFontTables, WinWord1FontsFollowTheBuiltInOnes) {
    CFFontTable fonts;
    // The 7 counts the flag byte, five letters and the terminator. The second entry claims 2 bytes
    // but has only one.
    ReadFontsWord1(fonts, Table({Hex("07 16") + Ascii("Arial") + Hex("00"), Hex("02 21")}));
    ASSERT_EQ(fonts.Count(), 4u);  // the second entry is too short and ends the table
    EXPECT_EQ(Name(fonts, 0), u"Tms Rmn");
    EXPECT_EQ(fonts.Font(1).charset, 2);
    EXPECT_EQ(Name(fonts, 3), u"Arial");
    // 0x16 without the bit 0x04 is 0x12.
    EXPECT_EQ(fonts.Font(3).pitchAndFamily, 0x12);  // fTrueType dropped

    CFFontTable damaged;
    // A length of 1 is less than the length word itself, and the three built-in fonts still
    // remain.
    ReadFontsWord1(damaged, Hex("01 00"));
    EXPECT_EQ(damaged.Count(), 3u);
}

TEST(OldFontTables, WinWord2TableMissingOrDamaged) {
    CFCodePages codePages = WesternCodePages();
    CFFontTable missing;
    // One byte cannot hold a length word, so the table counts as missing and the built-in fonts
    // are used.
    ReadFontsWord2(missing, Hex("00"), codePages);
    ASSERT_EQ(missing.Count(), 3u);
    EXPECT_EQ(Name(missing, 2), u"Helv");

    CFFontTable fonts;
    ReadFontsWord2(fonts, Table({Hex("08 12 00") + Ascii("Sans") + Hex("00 00")}), codePages);
    // A table that is present replaces the built-in fonts, so its first entry is font 0.
    ASSERT_EQ(fonts.Count(), 1u);
    EXPECT_EQ(Name(fonts, 0), u"Sans");

    CFFontTable none;
    // The length covers only itself, so the table has no entries, and the byte after it does not
    // count.
    EXPECT_EQ(ErrorOf([&] { ReadFontsWord2(none, Hex("02 00 05"), codePages); }), ErrorCode::kDamaged);
    EXPECT_EQ(ErrorOf([&] { ReadFontsWord2(none, Table({Hex("02 12 00")}), codePages); }), ErrorCode::kDamaged);
}

TEST(OldFontTables, Word6NamesWeightsAndTheChineseChoice) {
    CFCodePages codePages = WesternCodePages();
    CFFontTable fonts;
    Word6FontCodePage codePage{950, false, true, false};
    // An empty name, then a GB2312 font whose name runs to the entry's end without a terminator.
    ReadFontTable6(fonts, Table({Hex("06 12 BC 02 A1 00 00"), Hex("08 12 90 01 86 00 53 6F 6E")}), codePages, codePage);
    ASSERT_EQ(fonts.Count(), 2u);
    EXPECT_EQ(Name(fonts, 0), u"Times New Roman");
    // The weight is stored low byte first: BC 02 is 0x02BC, or 700.
    EXPECT_EQ(fonts.Font(0).weight, 700);
    EXPECT_EQ(fonts.Font(0).charset, 0xA1);
    EXPECT_EQ(Name(fonts, 1), u"Son");
    // The GB2312 font moves the document from code page 950 to 936 and settles the choice, so
    // later fonts cannot change it.
    EXPECT_EQ(codePage.documentCodePage, 936u);
    EXPECT_FALSE(codePage.mayChooseChinese);

    CFFontTable empty;
    EXPECT_EQ(ErrorOf([&] { ReadFontTable6(empty, Table({Hex("03 12 00 00")}), codePages, codePage); }),
              ErrorCode::kDamaged);
    // The entry used here is long enough to be accepted, so the damage comes from a code page that
    // is not known.
    Word6FontCodePage unknown{64999, false, false, true};
    EXPECT_EQ(ErrorOf([&] { ReadFontTable6(empty, Table({Hex("06 12 90 01 00 00 00")}), codePages, unknown); }),
              ErrorCode::kDamaged);
}

TEST(OldFontTables, JapaneseNamesSavedAsWesternAreRecovered) {
    if (!IsSupportedCodePage(932)) GTEST_SKIP() << "no code page 932";
    CFCodePages codePages = WesternCodePages();
    CFFontTable fonts;
    Word6FontCodePage codePage{932, true, false, false};
    ReadFontTable6(fonts, Table({Hex("0C 31 90 01 00 00 8D D7 96 BE 92 A9 00")}), codePages, codePage);
    ASSERT_EQ(fonts.Count(), 1u);
    // The stored charset is 0, the Western one. The name's bytes form three double-byte characters
    // in code page 932, so the charset becomes 128, Japanese.
    EXPECT_EQ(fonts.Font(0).charset, 128);
    EXPECT_EQ(Name(fonts, 0), u"\u7D30\u660E\u671D");
}

}  // namespace
}  // namespace pvword::test
