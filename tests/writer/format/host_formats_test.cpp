/*
 * Checks how the host's character values become Word's: twips to half-points, and a whole
 * FI_CHARFORMAT to an FE_CHP by way of CharacterOf.
 */
#include "writer/format/host_formats.h"

#include <gtest/gtest.h>

namespace pvword::fltexp::test {
namespace {

TEST(HostFormats, BaselinesRoundToTheNearestHalfPointBothWays) {
    struct Case {
        i32 twips;
        i32 halfPoints;
    };
    // Halves round away from zero: 65 twips are 6.5 half-points and give 7, and -65 gives -7.
    const Case cases[] = {{60, 6}, {64, 6}, {65, 7}, {-60, -6}, {-64, -6}, {-65, -7}, {-960, -96}, {0, 0}};
    for (const Case& c : cases) EXPECT_EQ(HalfPointsOfBaseline(c.twips), c.halfPoints) << c.twips;
    // What the reader makes of the half-points (ten twips each) comes back unchanged: a subscript stays put.
    for (i32 twips = -960; twips <= 960; twips += 10)
        EXPECT_EQ(HalfPointsOfBaseline(10 * HalfPointsOfBaseline(twips)) * 10, twips);
}

TEST(HostFormats, ARunTakesItsFormatColoursAndFont) {
    FI_CHARFORMAT format{};
    format.height = -240;
    format.weight = FI_CHARFORMAT::kBold;
    format.underline = FI_CHARFORMAT::kWordsOnly;
    const FE_CHP chp = CharacterOf(format, -50, 0x0000FF, FI_CHARRUN::kNoShading, 4);
    // The height of -240 is in twips, and its sign is dropped: 240 / 10 half-points.
    EXPECT_EQ(chp.size, 24u);
    EXPECT_EQ(chp.position, -5);
    EXPECT_TRUE(chp.bold);
    EXPECT_EQ(chp.underline, 5);
    EXPECT_EQ(chp.textColour, 0x0000FFu);
    // The colour is kept as it is and also matched to a palette index, here 6 for red.
    EXPECT_EQ(chp.textIco, 6);
    EXPECT_EQ(chp.font, 4u);
    EXPECT_EQ(chp.shading.background, kAutomaticColour);
}

}  // namespace
}  // namespace pvword::fltexp::test
