#include "common/format_names.h"

#include <gtest/gtest.h>

namespace pvword::test {
namespace {

TEST(NumberFormatFromName, FindsEverySpellingAndCanonicalisesIt) {
    struct Case {
        WStringView argument;
        bool initialIsFirstCap;
        i32 index;
        WStringView after;
    };
    const Case kCases[] = {
        {u"Arabic", false, 4, u"Arabic"},
        {u"ARABISCH", false, 4, u"Arabic"},
        {u"arabisch", false, 4, u"Arabic"},
        {u"aLPHABETIC", false, 52, u"alphabetic"},
        {u"Alphabetic", false, 1, u"ALPHABETIC"},
        {u"alphabetisch", false, 52, u"alphabetic"},
        {u"r\u00F6misch", false, 53, u"roman"},
        {u"rOMAN", false, 53, u"roman"},
        {u"hex", false, 33, u"Hex"},
        {u"Initial", false, 13, u"Caps"},
        {u"Initial", true, 21, u"FirstCap"},
        {u"gro\u00DFschrift", false, 47, u"Upper"},
        {u"mergeformat", false, 39, u"MERGEFORMAT"},
        {u"Nowhere", false, -1, u"Nowhere"},
        {u"", false, -1, u""},
    };
    for (const Case& row : kCases) {
        WString argument(row.argument);
        EXPECT_EQ(NumberFormatFromName(argument, row.initialIsFirstCap), row.index);
        EXPECT_EQ(argument, row.after);
    }
    EXPECT_EQ(NumberFormatCode(52), 4u);
    EXPECT_EQ(NumberFormatName(33), u"Hex");
}

TEST(NumberFormatFromSwitches, TakesTheFirstStarSwitchThatNamesANumberFormat) {
    struct Case {
        WStringView instruction;
        i32 code;
    };
    constexpr Case kCases[] = {
        {u" PAGE \\* MERGEFORMAT \\* roman ", 2},
        {u"PAGE \\* Nowhere \\* roman", -7},
        {u"PAGE \\# \"roman\" \\* Arabic", 0},
        {u"\"QUOTED PAGE\" \\* \"ALPHABETIC\"", 3},
        {u"\"UNCLOSED \\* roman", -7},
        {u"\\* roman", 2},
        {u"PAGE \\*Hex", 8},
        {u"PAGE \\* ", -7},
        {u"  ", -7},
        {u"NUMPAGES \\* Upper", -7},
    };
    for (const Case& row : kCases) EXPECT_EQ(NumberFormatFromSwitches(row.instruction, -7), row.code);
}

TEST(NormalizeCaseFormat, GivesTheHostNameForKnownSpellings) {
    struct Case {
        WStringView format;
        WStringView after;
    };
    constexpr Case kCases[] = {
        {u"grossbuchstaben", u"Uppercase"},   {u"Grossbuchstaben", u"Uppercase"}, {u"Uppercase", u"Uppercase"},
        {u"satzanfang GROSS", u"Title case"}, {u"MM/dd/yyyy", u"MM/dd/yyyy"},     {u"", u""},
    };
    for (const Case& row : kCases) {
        WString format(row.format);
        NormalizeCaseFormat(format);
        EXPECT_EQ(format, row.after);
    }
}

}  // namespace
}  // namespace pvword::test
