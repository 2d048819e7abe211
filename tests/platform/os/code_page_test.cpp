/*
 * Checks the conversion between code pages and UTF-16 in both directions against characters
 * spelled out for each code page. Widen decodes hex text and marks the test as failed if the
 * conversion reports failure. Input without a counterpart is replaced by U+FFFD or by a chosen
 * character, or refused when decoding with kFail.
 */
#include "platform/os/code_page.h"

#include <gtest/gtest.h>

#include "support/bytes.h"

namespace pvword::test {
namespace {

WString Widen(u32 codePage, std::string_view hex, os::Unmappable unmappable = os::Unmappable::kReplace) {
    WString out;
    EXPECT_TRUE(os::MultiByteToWide(codePage, Hex(hex), out, unmappable));
    return out;
}

TEST(SystemCodePage, KnowsTheWindowsNumbers) {
    for (const u32 codePage : {874u, 932u, 936u, 949u, 950u, 1250u, 1251u, 1255u, 1258u, 1361u, 10000u, 65001u}) {
        EXPECT_TRUE(os::IsValidCodePage(codePage)) << codePage;
    }
    // 65000 is the Windows number of UTF-7, which is not supported here.
    EXPECT_FALSE(os::IsValidCodePage(65000));
    EXPECT_FALSE(os::IsValidCodePage(12345));
    WString out;
    // An unknown code page fails even for a byte that is plain ASCII.
    EXPECT_FALSE(os::MultiByteToWide(12345, Hex("41"), out));
}

TEST(SystemCodePage, DoubleByteCodePagesPairTheirBytes) {
    EXPECT_EQ(Widen(932, "82 A0 41 93 FA"), u"\u3042A\u65E5");  // hiragana a, A, the sun
    EXPECT_EQ(Widen(936, "C4 E3 BA C3"), u"\u4F60\u597D");
    EXPECT_EQ(Widen(949, "C7 D1"), u"\uD55C");
    EXPECT_EQ(Widen(950, "A4 A4"), u"\u4E2D");
}

TEST(SystemCodePage, AccentedCodePagesGiveOneCharacterPerByte) {
    // 1258: a followed by the combining acute; 1255: bet followed by the point dagesh.
    EXPECT_EQ(Widen(1258, "61 EC"), u"a\u0301");
    // The point stays a character of its own; composing the pair would give U+FB31 here and U+00E1
    // for the Vietnamese one above.
    EXPECT_EQ(Widen(1255, "E1 CC 41"), u"\u05D1\u05BC\u0041");
}

TEST(SystemCodePage, UndefinedBytesDoNotStopTheConversion) {
    EXPECT_EQ(Widen(1253, "41 AA 42"), u"A\uFFFDB");  // 0xAA is unassigned in Greek
    EXPECT_EQ(Widen(932, "41 82"), u"A\uFFFD");       // a lead byte at the end
    EXPECT_EQ(Widen(65001, "41 FF 42"), u"A\uFFFDB");
    WString out;
    EXPECT_FALSE(os::MultiByteToWide(1253, Hex("41 AA"), out, os::Unmappable::kFail));
    EXPECT_FALSE(os::MultiByteToWide(932, Hex("82"), out, os::Unmappable::kFail));
}

TEST(SystemCodePage, WideTextGoesBackWithADefaultForWhatIsMissing) {
    String out;
    // Starts as true, so that the check below shows it being reset when nothing was replaced.
    bool usedDefault = true;
    ASSERT_TRUE(os::WideToMultiByte(1251, u"\u0416A", out, '?', &usedDefault));
    // The literal is split because the A would otherwise be read as a further digit of the hex
    // escape.
    EXPECT_EQ(out,
              "\xC6"
              "A");
    EXPECT_FALSE(usedDefault);
    out.clear();
    // The surrogate pair of U+1F600 gives one default character and not two, hence two question
    // marks in all.
    ASSERT_TRUE(os::WideToMultiByte(1252, u"a\u4E2D\U0001F600b", out, '?', &usedDefault));
    EXPECT_EQ(out, "a??b");
    EXPECT_TRUE(usedDefault);
    out.clear();
    ASSERT_TRUE(os::WideToMultiByte(932, u"\u3042", out));
    EXPECT_EQ(out, "\x82\xA0");
}

}  // namespace
}  // namespace pvword::test
