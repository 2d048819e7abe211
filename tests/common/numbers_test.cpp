/*
 * Parses and formats integers in UTF-16 text and decodes HTML entity names. Parsing skips leading
 * blanks, takes an optional sign and stops at the first unit that is not a digit, so text without
 * digits gives 0. The cases centre on the edges of the 32-bit range, where the functions differ.
 */
#include "common/numbers.h"

#include <gtest/gtest.h>

#include "common/html_entity.h"

namespace pvword::test {
namespace {

TEST(WStrToInt, ReadsSignAndDigitsAndReportsOverflow) {
    struct Case {
        WStringView text;
        i32 value;
    };
    // Values up to 4294967295 keep their 32 bits, so 2147483648 turns negative. Beyond that the
    // result sticks at all ones: 4294967296 gives -1, not the 0 that wrapping would give.
    constexpr Case kCases[] = {
        {u"  -42x", -42},    {u"\t+7", 7},    {u"4294967295", -1},
        {u"4294967296", -1}, {u"", 0},        {u"-", 0},
        {u"abc", 0},         {u" 12 34", 12}, {u"2147483648", static_cast<i32>(0x80000000)},
        {u"-0", 0},
    };
    for (const Case& row : kCases) EXPECT_EQ(WStrToInt(row.text), row.value) << row.text.size();
    EXPECT_EQ(static_cast<u32>(WStrToInt(u"4294967295")), 0xFFFFFFFFu);
}

TEST(WStrToIntSat, ClampsToTheI32Range) {
    struct Case {
        WStringView text;
        i32 saturated;
        i32 wrapped;
    };
    // Without saturation, a number too large for 32 bits gives -1 whatever its sign: -99999999999
    // is not negated to 1. -3000000000 still fits as a magnitude, so it is negated modulo 2^32.
    constexpr Case kCases[] = {
        {u"3000000000", 2147483647, static_cast<i32>(3000000000u)},
        {u"-3000000000", -2147483647 - 1, static_cast<i32>(0u - 3000000000u)},
        {u"99999999999", 2147483647, -1},
        {u"-99999999999", -2147483647 - 1, -1},
        {u"-2147483648", -2147483647 - 1, -2147483647 - 1},
        {u"25", 25, 25},
    };
    for (const Case& row : kCases) {
        EXPECT_EQ(WStrToIntSat(row.text, true), row.saturated);
        EXPECT_EQ(WStrToIntSat(row.text, false), row.wrapped);
    }
}

TEST(IntToWStr, WritesDigitsInAnyRadix) {
    EXPECT_EQ(IntToWStr(255, 16), u"ff");
    // The value travels as u32, and the last argument makes the function read it as signed.
    EXPECT_EQ(IntToWStr(static_cast<u32>(-5), 10, true), u"-5");
    EXPECT_EQ(IntToWStr(0, 10), u"0");
    // Radix 2 gives the longest result, 32 digits.
    EXPECT_EQ(IntToWStr(0xFFFFFFFF, 2), WString(32, u'1'));
    EXPECT_EQ(IntToWStr(35, 36), u"z");
}

TEST(DecodeHtmlEntity, KnowsNamesAndDecimalReferences) {
    struct Case {
        WStringView name;
        char16_t character;
    };
    // Malformed references and unknown names give 0. A well-formed decimal reference whose number
    // is refused, such as 10 or anything above 65535, gives 'X' instead. Names match in full and
    // by case.
    constexpr Case kCases[] = {
        {u"#65", 0x41},          {u"#10", u'X'}, {u"#65536", u'X'}, {u"#", 0},       {u"#x41", 0}, {u"#6a", 0},
        {u"nbsp", 0xA0},         {u"NBSP", 0},   {u"amp", u'&'},    {u"quot", u'"'}, {u"", 0},     {u"ampx", 0},
        {u"#99999999999", u'X'},
    };
    for (const Case& row : kCases) EXPECT_EQ(DecodeHtmlEntity(row.name), row.character) << row.name.size();
}

}  // namespace
}  // namespace pvword::test
