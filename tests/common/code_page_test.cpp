#include "common/code_page.h"

#include <gtest/gtest.h>

#include "support/bytes.h"

namespace pvword::test {
namespace {

WString Convert(std::string_view hex, u32 codePage) {
    WString out = u"stale";
    EXPECT_TRUE(MultiByteToWString(out, Hex(hex), codePage));
    return out;
}

TEST(BuiltinCodePage, MapsThePublishedCharacters) {
    struct Case {
        u32 codePage;
        u8 byte;
        char16_t expected;
    };
    constexpr Case kCases[] = {
        {1252, 0x80, 0x20AC}, {1252, 0x81, 0x0081}, {1252, 0x9F, 0x0178}, {1252, 0xE9, 0x00E9}, {437, 0x01, 0x0001},
        {437, 0xB0, 0x2591},  {437, 0x7F, 0x007F},  {850, 0x9B, 0x00F8},  {720, 0x9F, 0x0627},  {720, 0x1F, 0x001F},
    };
    for (const Case& row : kCases) {
        const CodePageTable* table = GetBuiltinCodePageTable(static_cast<i32>(row.codePage));
        ASSERT_NE(table, nullptr);
        EXPECT_EQ((*table)[row.byte], row.expected) << row.codePage << " " << int{row.byte};
    }
    EXPECT_EQ(GetBuiltinCodePageTable(1251), nullptr);
    EXPECT_FALSE(HasBuiltinCodePageTable(0));
    EXPECT_TRUE(IsSupportedCodePage(1251));
    EXPECT_FALSE(IsSupportedCodePage(65000));
}

TEST(MultiByteToWString, ChoosesTableSystemOrUtf16) {
    EXPECT_EQ(Convert("80 41", 1252), u"\u20ACA");
    EXPECT_EQ(Convert("80 41", 0), u"\u20ACA");  // the ANSI code page is 1252
    EXPECT_EQ(Convert("C0 C1", 1251), u"\u0410\u0411");
    EXPECT_EQ(Convert("41 00 42 00 43 00 44", 1200), u"ABC");  // the odd byte is dropped
    EXPECT_EQ(Convert("", 1251), u"");
}

TEST(MultiByteToWString, FailsWithAnEmptyResult) {
    WString out = u"stale";
    EXPECT_FALSE(MultiByteToWString(out, Hex("41"), 65000));
    EXPECT_EQ(out, u"");
    out = u"stale";
    EXPECT_FALSE(MultiByteToWString(out, Hex("41 AA"), 1253, os::Unmappable::kFail));
    EXPECT_EQ(out, u"");
    EXPECT_FALSE(TerminatedToWString(out, nullptr, 1252));
    EXPECT_TRUE(TerminatedToWString(out, "", 1252));
    EXPECT_EQ(out, u"");
    EXPECT_TRUE(TerminatedToWString(out, u"\u4E2Dx", 1200));
    EXPECT_EQ(out, u"\u4E2Dx");
    EXPECT_TRUE(TerminatedToWString(out, "\xC0", 1251));
    EXPECT_EQ(out, u"\u0410");
}

TEST(MultiByteToWString, SurvivesEveryFailedAllocation) {
    const Bytes text = Hex("C0 C1 C2");
    for (u64 failing = 1;; ++failing) {
        HeapWatch watch(failing);
        WString out;
        const bool converted = MultiByteToWString(out, text, 1251);
        if (!watch.HasFailedOne()) {
            EXPECT_TRUE(converted);
            break;
        }
        EXPECT_FALSE(converted);
    }
}

TEST(WStringToMultiByte, ResolvesTheAnsiCodePage) {
    String out;
    ASSERT_TRUE(WStringToMultiByte(out, u"\u20ACx\u0416", 0));
    EXPECT_EQ(out, "\x80x?");
    EXPECT_FALSE(WStringToMultiByte(out, u"x", 65000));
    EXPECT_EQ(out, "");
}

}  // namespace
}  // namespace pvword::test
