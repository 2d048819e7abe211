#include "common/field_keywords.h"

#include <gtest/gtest.h>

namespace pvword::test {
namespace {

TEST(FieldKeywords, LookUpExactlyByKeyword) {
    struct Case {
        WStringView keyword;
        u32 type;
    };
    constexpr Case kCases[] = {
        {u"PAGE", 33}, {u"page", 0},       {u"=", 34},       {u"SDTROW", 101}, {u"SDTBLOCK", 100},
        {u"XE", 4},    {u"HYPERLINK", 88}, {u"", 0},         {u"PAGE ", 0},    {u"BIBLIOGRAPHY", 97},
        {u"REF", 3},   {u"SAVEDATE", 22},  {u"SECTION", 65}, {u"ZZZ", 0},      {u"FORMDROPDOWN", 83},
    };
    for (const Case& row : kCases) EXPECT_EQ(FieldTypeFromKeyword(row.keyword), row.type);
    for (u32 type = 0; type < kFieldTypeCount; ++type) {
        if (!FieldKeyword(type).empty()) {
            EXPECT_EQ(FieldTypeFromKeyword(FieldKeyword(type)), type);
        }
    }
    EXPECT_TRUE(FieldKeyword(76).empty());
    EXPECT_TRUE(FieldKeyword(kFieldTypeCount).empty());
}

TEST(FieldKeywords, HiddenBookmarksNeedAPrefixAndMore) {
    EXPECT_TRUE(IsHiddenBookmarkName(u"_Toc12345"));
    EXPECT_TRUE(IsHiddenBookmarkName(u"_Hlk1"));
    EXPECT_TRUE(IsHiddenBookmarkName(u"_Ref9"));
    EXPECT_FALSE(IsHiddenBookmarkName(u"_Toc"));
    EXPECT_FALSE(IsHiddenBookmarkName(u"_toc12345"));
    EXPECT_FALSE(IsHiddenBookmarkName(u"Toc12345"));
}

}  // namespace
}  // namespace pvword::test
