/*
 * Converts borders stored as Brc80, Brc6 and Brc2 words into Brc values, and measures such borders
 * in twips. Line widths in a Brc count eighths of a point, and a nil border is distinct from a
 * border of type 0. The last test sends whole cell arrays through these conversions and reuses the
 * same cells, so a value left over from an earlier conversion would show.
 */
#include "common/msdoc/border.h"

#include <gtest/gtest.h>

#include "common/msdoc/cell.h"
#include "support/bytes.h"

namespace pvword::test {
namespace {

TEST(Border, ConvertBrc80) {
    const Brc border = ConvertBrc80({4, kBrcSingle, 6, 0x23});  // 3 points of space, shadow
    EXPECT_EQ(border.cv, 0x0000FFu);
    EXPECT_EQ(border.dptLineWidth, 4);
    EXPECT_EQ(kBrcSpace.Of(border.flags), 3u);
    EXPECT_EQ(kBrcShadow.Of(border.flags), 1u);
    EXPECT_TRUE(ConvertBrc80(Brc80::Nil()).IsNil());
    EXPECT_EQ(ConvertBrc80({}).brcType, 0);
    EXPECT_EQ(ConvertBrc80({}).cv, kAutoColor);
}

TEST(Border, ConvertBrc6) {
    // In 0x0049, bits 0-2 hold width 1, which becomes 6 eighths of a point; bits 3-4 hold type 1
    // and bits 6-10 colour 1, black.
    const Brc single = ConvertBrc6(0x0049);
    EXPECT_EQ(single.cv, 0u);
    EXPECT_EQ(single.dptLineWidth, 6);
    EXPECT_EQ(single.brcType, kBrcSingle);
    // Width codes 6 and 7 select dotted and dashed lines instead of a thickness. Bit 5 is the
    // shadow, and the space starts at bit 11.
    const Brc dotted = ConvertBrc6(0x0006 | 0x0020 | (2 << 11));
    EXPECT_EQ(dotted.dptLineWidth, 1);
    EXPECT_EQ(dotted.brcType, kBrcDotted);
    EXPECT_EQ(kBrcShadow.Of(dotted.flags), 1u);
    EXPECT_EQ(kBrcSpace.Of(dotted.flags), 2u);
    EXPECT_EQ(ConvertBrc6(0x0007).brcType, kBrcDashed);
    EXPECT_TRUE(ConvertBrc6(0xFFFF).IsNil());
    EXPECT_TRUE(ConvertBrc6ToBrc80(0xFFFF).IsNil());
    EXPECT_EQ(ConvertBrc6ToBrc80(0x0049).ico, 1);
    EXPECT_EQ(ConvertBrc6ToBrc80(0x0049).dptLineWidth, 6);
}

TEST(Border, ConvertBrc2MeasuresInScreenPixels) {
    const u16 firstLineOnly = 1 << 6;
    // One pixel is 576 / 96 = 6 eighths of a point at 96 dpi; at 120 dpi it is 4.8, which rounds
    // to 5.
    EXPECT_EQ(ConvertBrc2(firstLineOnly, 96).dptLineWidth, 6);
    EXPECT_EQ(ConvertBrc2(firstLineOnly, 120).dptLineWidth, 5);
    EXPECT_EQ(ConvertBrc2(firstLineOnly, 96).brcType, kBrcSingle);
    EXPECT_EQ(ConvertBrc2(firstLineOnly, 96).cv, kAutoColor);
    EXPECT_EQ(ConvertBrc2(0x0049, 96).brcType, kBrcDouble);
    // Seven pixels at 1 dpi come to 4032 eighths, so the width is capped at 255.
    EXPECT_EQ(ConvertBrc2(7 << 6, 1).dptLineWidth, 255);
    // A zero word gives a Brc of type 0 that is not nil, yet the same word gives a nil Brc80.
    EXPECT_EQ(ConvertBrc2(0, 96).brcType, 0);
    EXPECT_FALSE(ConvertBrc2(0, 96).IsNil());
    EXPECT_TRUE(ConvertBrc2ToBrc80(0, 96).IsNil());
    EXPECT_TRUE(ConvertBrc2(0x0001, 96).IsNil());  // a second line without a first
    EXPECT_EQ(ConvertBrc2ToBrc80(firstLineOnly | 1 << 14, 96).flags, 0x20);
}

TEST(Border, BrcWidthTwips) {
    struct Case {
        u8 type;
        u8 width;
        bool artInPoints;
        u32 twips;
    };
    // An eighth of a point is 2.5 twips, so width 4 gives 10. Width 0 counts as 6 eighths (15
    // twips), double and triple lines multiply by 2 and 3, and type 0 has no width whatever is
    // stored.
    constexpr Case kCases[] = {
        {kBrcSingle, 4, false, 10}, {kBrcSingle, 0, false, 15}, {kBrcTriple, 6, false, 45}, {kBrcTriple, 0, false, 45},
        {70, 12, true, 240},        {70, 12, false, 30},        {kBrcThick, 0, false, 15},  {kBrcDouble, 0, false, 30},
        {kBrcDouble, 4, false, 20}, {0, 8, false, 0},
    };
    for (const Case& row : kCases) {
        EXPECT_EQ(BrcWidthTwips({0, row.width, row.type, 0}, row.artInPoints), row.twips) << int{row.type};
    }
    EXPECT_EQ(BrcWidthTwips(Brc::Nil(), false), 0u);
}

TEST(Cells, MissingCellsHaveNoBorders) {
    // One Tc80 with a single black top border; the second cell is not stored.
    const Bytes stored = Hex("01 00 E8 03 04 01 01 00 00000000 00000000 00000000");
    Tc cells[2];
    ConvertTc80Array(cells, stored);
    EXPECT_EQ(cells[0].tcgrf, 1);
    EXPECT_EQ(cells[0].wWidth, 1000);
    EXPECT_EQ(cells[0].brcTop.cv, 0u);
    EXPECT_EQ(cells[0].brcTop.dptLineWidth, 4);
    EXPECT_EQ(cells[1].wWidth, 0);
    EXPECT_EQ(cells[1].brcTop.brcType, 0);

    // These ten bytes are the flags, then the top, left, bottom and right borders. No width is
    // stored, so wWidth must fall from 1000 to 0.
    const Bytes shortCell = Hex("02 00 49 00 FF FF 00 00 40 00");
    ConvertTc6Array(std::span(cells, 1), shortCell);
    EXPECT_EQ(cells[0].tcgrf, 2);
    EXPECT_EQ(cells[0].wWidth, 0);
    EXPECT_EQ(cells[0].brcTop.brcType, kBrcSingle);
    EXPECT_TRUE(cells[0].brcLeft.IsNil());

    ConvertTc2Array(std::span(cells, 1), shortCell, 120, 96);
    EXPECT_EQ(cells[0].brcTop.brcType, kBrcDouble);
    EXPECT_EQ(cells[0].brcTop.dptLineWidth, 6);    // vertical resolution
    EXPECT_EQ(cells[0].brcRight.dptLineWidth, 5);  // horizontal resolution
}

}  // namespace
}  // namespace pvword::test
