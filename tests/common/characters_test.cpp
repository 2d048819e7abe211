#include <gtest/gtest.h>

#include "common/language.h"
#include "common/symbol_font.h"
#include "common/upper_case.h"

namespace pvword::test {
namespace {

TEST(WCharUpper, CapitalisesLettersOfEveryScriptAndNothingElse) {
    struct Case {
        char16_t character;
        char16_t capital;
    };
    constexpr Case kCases[] = {
        {u'a', u'A'},
        {u'Z', u'Z'},
        {u'1', u'1'},
        {u'\u00E9', u'\u00C9'},
        {u'\u00FF', u'\u0178'},
        {u'\u00DF', 0xDF},
        {u'\u0101', 0x0100},
        {u'\u0100', 0x100},
        {u'\u03B1', u'\u0391'},
        {u'\u03C2', u'\u03A3'},
        {u'\u0436', 0x416},
        {u'\u0561', 0x531},
        {u'\u4E2D', 0x4E2D},
        {u'\uFF41', u'\uFF21'},
        {u'\u00F7', 0xF7},
        {u'\u1F00', 0x1F08},
        {u'\u2170', 0x2160},
        {u'{', u'{'},
        // Alpha, eta and omega with ypogegrammeni: their simple capital is the title-case letter.
        {u'\u1F80', 0x1F88},
        {u'\u1FA7', 0x1FAF},
        {u'\u1FB3', 0x1FBC},
        {u'\u1FC3', 0x1FCC},
        {u'\u1FF3', 0x1FFC},
    };
    for (const Case& row : kCases) {
        EXPECT_EQ(WCharUpper(row.character), row.capital) << std::hex << int{row.character};
    }
}

TEST(CharUpperAnsi, CapitalisesWithinTheAnsiCodePage) {
    EXPECT_EQ(CharUpperAnsi('a'), 'A');
    EXPECT_EQ(CharUpperAnsi(0xE9), 0xC9);  // e acute
    EXPECT_EQ(CharUpperAnsi(0xFF), 0x9F);  // y diaeresis
    EXPECT_EQ(CharUpperAnsi(0x9A), 0x8A);  // s caron
    EXPECT_EQ(CharUpperAnsi(0xB5), 0xB5);  // micro sign: its capital is not in the code page
    EXPECT_EQ(CharUpperAnsi(0xDF), 0xDF);
    EXPECT_EQ(CharUpperAnsi('1'), '1');
}

TEST(CharUpperInCodePage, CapitalisesWithinTheGivenCodePage) {
    struct Case {
        u8 byte;
        u32 codePage;
        u8 capital;
    };
    for (const Case& c : {Case{'a', 1251, 'A'},
                          {0xFF, 1251, 0xDF},    // ya
                          {0xFF, 1252, 0x9F},    // y diaeresis
                          {0x82, 437, 0x90},     // e acute
                          {0xE1, 437, 0xE1},     // sharp s: no capital of its own
                          {0xB5, 1252, 0xB5},    // micro sign: its capital is not in the code page
                          {0x82, 932, 0x82}}) {  // a lead byte is not a character
        EXPECT_EQ(CharUpperInCodePage(c.byte, c.codePage), c.capital) << int(c.byte) << " " << c.codePage;
    }
}

TEST(UnicodeToSymbolChar, FollowsTheSymbolFontsEncoding) {
    EXPECT_EQ(UnicodeToSymbolChar(0x03B1), 0x61);
    EXPECT_EQ(UnicodeToSymbolChar(0x2192), 0xAE);
    EXPECT_EQ(UnicodeToSymbolChar(0x0028), 0x28);
    EXPECT_EQ(UnicodeToSymbolChar(0x3009), 0xF1);
    EXPECT_EQ(UnicodeToSymbolChar(0x0041), 0);
    EXPECT_EQ(UnicodeToSymbolChar(0x3008), 0);
    EXPECT_EQ(UnicodeToSymbolChar(0xFFFF), 0);
}

TEST(CountryCodeToLcid, GivesTheLanguageOrTheNeutralOne) {
    EXPECT_EQ(CountryCodeToLcid(49), 0x0407);
    EXPECT_EQ(CountryCodeToLcid(1), 0x0409);
    EXPECT_EQ(CountryCodeToLcid(995), 0x0437);
    EXPECT_EQ(CountryCodeToLcid(0), kNeutralLanguage);
    EXPECT_EQ(CountryCodeToLcid(999), kNeutralLanguage);
    EXPECT_EQ(CountryCodeToLcid(65536 + 49), kNeutralLanguage);
}

}  // namespace
}  // namespace pvword::test
