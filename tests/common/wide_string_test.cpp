#include "common/wide_string.h"

#include <gtest/gtest.h>

namespace pvword::test {
namespace {

TEST(WcsNICmp, FoldsOnlyAsciiLettersAndStopsAtTerminators) {
    EXPECT_TRUE(WcsNICmp(u"symbol", u"SYMBOL", 6));
    EXPECT_FALSE(WcsNICmp(u"Symbol", u"Symbo", 6));
    EXPECT_TRUE(WcsNICmp(u"ab", u"ab", 10));
    EXPECT_TRUE(WcsNICmp(u"ab", WStringView(u"ab\0cd", 5), 10));
    EXPECT_TRUE(WcsNICmp(u"abc", u"abd", 2));
    EXPECT_TRUE(WcsNICmp(u"x", u"y", 0));
    EXPECT_FALSE(WcsNICmp(u"\u00E9", u"\u00C9", 1));
    EXPECT_FALSE(WcsNICmp(u"[", u"{", 1));
}

TEST(WideString, TrimsReplacesAndUpperCases) {
    WString text = u"  a b  ";
    TrimSpaces(text);
    EXPECT_EQ(text, u"a b");
    text = u"\t\t";
    TrimSpaces(text);
    EXPECT_EQ(text, u"\t\t");
    text = u"   ";
    TrimSpaces(text);
    EXPECT_EQ(text, u"");

    text = u"stra\u00DFe";
    EXPECT_TRUE(WStrToUpperAscii(text));
    EXPECT_EQ(text, u"STRA\u00DFE");
    text = u"123";
    EXPECT_FALSE(WStrToUpperAscii(text));

    text = u"a\\b\\c";
    WStrReplaceChar(text, u'\\', u'/');
    EXPECT_EQ(text, u"a/b/c");
}

TEST(WideString, SafeLengthsRefuseNull) {
    EXPECT_EQ(SafeWcsLen(nullptr), -1);
    EXPECT_EQ(SafeStrLen(nullptr), -1);
    EXPECT_EQ(SafeWcsLen(u"abc"), 3);
    EXPECT_EQ(SafeStrLen(""), 0);
}

}  // namespace
}  // namespace pvword::test
