/*
 * Maps RGB colours to the nearest palette index, builds shading operands from a colour, mixes two
 * colours by a pattern, and widens 16-bit shading. Colours keep red in the low byte, and
 * kAutoColor stands apart from the palette as index 0.
 */
#include "common/msdoc/colour.h"

#include <gtest/gtest.h>

#include "common/msdoc/shading.h"

namespace pvword::test {
namespace {

TEST(Colour, NearestIcoPrefersExactThenClosestThenFirst) {
    EXPECT_EQ(NearestIco(0x0000FF), 6u);
    EXPECT_EQ(NearestIco(0x0000F0), 6u);
    // 0x7F7F7F is one step per channel from the grey at index 15, so an inexact colour still finds
    // its neighbour.
    EXPECT_EQ(NearestIco(0x7F7F7F), 15u);
    EXPECT_EQ(NearestIco(0x000000), 1u);
    EXPECT_EQ(NearestIco(0xFFFFFF), 8u);
    EXPECT_EQ(NearestIco(kAutoColor), 0u);
    // An index past the palette gives the automatic colour, not an error.
    EXPECT_EQ(ColorOfIco(17), kAutoColor);
}

TEST(Colour, RgbToIcoFillsBothShadingForms) {
    const ShadingOperands red = RgbToIco(0x0000F0);
    // The 16-bit form can hold just the nearest index, 6, while the wide form below keeps 0x0000F0
    // unchanged.
    EXPECT_EQ(kShd80Back.Of(red.shd80), 6u);
    EXPECT_EQ(kShd80Fore.Of(red.shd80), 0u);
    EXPECT_EQ(red.shd.cvFore, kAutoColor);
    EXPECT_EQ(red.shd.cvBack, 0x0000F0u);
    EXPECT_EQ(red.shd.ipat, 0);
    const ShadingOperands automatic = RgbToIco(kAutoColor);
    EXPECT_EQ(automatic.shd80, 0);
    EXPECT_EQ(automatic.shd.cvBack, kAutoColor);
}

TEST(Colour, MixShadingColorWeighsByThePattern) {
    Colorref foreground = 0x000000;
    EXPECT_TRUE(MixShadingColor(foreground, 0xFFFFFF, 8));
    // Pattern 8 weighs both colours equally: half of 0xFF is 127.5, cut down to 0x7F.
    EXPECT_EQ(foreground, 0x7F7F7Fu);
    foreground = 0x0000FF;
    EXPECT_TRUE(MixShadingColor(foreground, 0xFF0000, 1));  // solid: all foreground
    EXPECT_EQ(foreground, 0x0000FFu);
    // For patterns without a mix the function returns false and must leave the caller's foreground
    // untouched.
    for (const i32 pattern : {0, 20, 62, -1}) {
        foreground = 0x123456;
        EXPECT_FALSE(MixShadingColor(foreground, 0xFFFFFF, pattern));
        EXPECT_EQ(foreground, 0x123456u);
    }
}

TEST(Shading, ConvertShd80) {
    // The flag chooses what nil shading becomes: automatic colours with pattern 0, or a wide nil
    // value with its fields filled with ones.
    const Shd nilClear = ConvertShd80(kShd80Nil, true);
    EXPECT_EQ(nilClear.cvFore, kAutoColor);
    EXPECT_EQ(nilClear.ipat, 0);
    const Shd nil = ConvertShd80(kShd80Nil, false);
    EXPECT_EQ(nil.cvFore, 0xFFFFFFFFu);
    EXPECT_EQ(nil.ipat, 0xFFFF);
    const Shd shaded = ConvertShd80(
        static_cast<u16>(kShd80Fore.Holding(6) | kShd80Back.Holding(7) | kShd80Pattern.Holding(63)), false);
    EXPECT_EQ(shaded.cvFore, 0x0000FFu);
    EXPECT_EQ(shaded.cvBack, 0x00FFFFu);
    // Pattern 63 comes back as 61, while both colour indexes are looked up as usual.
    EXPECT_EQ(shaded.ipat, 61);
    EXPECT_EQ(ConvertShd80(0, false).cvBack, kAutoColor);
}

}  // namespace
}  // namespace pvword::test
