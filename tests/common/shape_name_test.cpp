/*
 * Adds, strips and recognises the name prefixes that carry a shape's id or mark a shape as
 * ignored. The functions edit the name in place, and matching is case-sensitive.
 */
#include "common/shape_name.h"

#include <gtest/gtest.h>

namespace pvword::test {
namespace {

TEST(ShapeName, StripsTheIdPrefixUpToItsUnderscore) {
    struct Case {
        WStringView name;
        bool stripped;
        WStringView after;
    };
    // After "_pv_id_" the text up to the next underscore goes too, so "12_" vanishes with it. With
    // no further underscore just the fixed part is removed, which leaves "7".
    constexpr Case kCases[] = {
        {u"_pv_id_12_Picture 1", true, u"Picture 1"},
        {u"_pv_id_7", true, u"7"},
        {u"_pv_id_", true, u""},
        {u"_pv_id", false, u"_pv_id"},
        {u"_PV_ID_1_x", false, u"_PV_ID_1_x"},
        {u"Picture 1", false, u"Picture 1"},
    };
    for (const Case& row : kCases) {
        WString name(row.name);
        EXPECT_EQ(StripShapeIdPrefix(name), row.stripped);
        EXPECT_EQ(name, row.after);
    }
}

TEST(ShapeName, AddedPrefixesAreRecognisedAgain) {
    WString name = u"Chart";
    AddShapeIdPrefix(name, 3);
    EXPECT_EQ(name, u"_pv_id_3_Chart");
    EXPECT_TRUE(HasShapeIdPrefix(name));
    name = u"x";
    AddShapeIdPrefix(name, 0);
    EXPECT_EQ(name, u"_pv_id_0_x");
    name = u"x";
    // The largest u32 must be written as unsigned digits, not as -1.
    AddShapeIdPrefix(name, 4294967295u);
    EXPECT_EQ(name, u"_pv_id_4294967295_x");

    // An empty name becomes the bare mark, which must still be recognised; the check looks at how
    // the name starts, so text after the mark is fine.
    name.clear();
    AddShapeIgnorePrefix(name);
    EXPECT_EQ(name, u"_pv_ignore");
    EXPECT_TRUE(IsIgnoredShapeName(name));
    EXPECT_TRUE(IsIgnoredShapeName(u"_pv_ignoreShape"));
    EXPECT_FALSE(IsIgnoredShapeName(u"_PV_IGNORE"));
    EXPECT_FALSE(IsIgnoredShapeName(u"_pv_ignor"));
}

}  // namespace
}  // namespace pvword::test
