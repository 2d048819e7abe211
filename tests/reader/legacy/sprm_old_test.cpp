#include "reader/legacy/sprm_old.h"

#include <gtest/gtest.h>

#include "legacy_rig.h"
#include "support/bytes.h"

namespace pvword::test {
namespace {

TEST(OldSprms, LineSpacingAndStyleCodesAreWidened) {
    LegacyRig rig(LegacyKind::kWinWord2);
    rig.current.pap.fMultLinespace = 1;
    rig.Apply(Hex("14 68 01  05 02"));  // dyaLine 360 in two bytes, then jc 2
    EXPECT_EQ(rig.current.pap.dyaLine, 360);
    EXPECT_EQ(rig.current.pap.fMultLinespace, 0);
    EXPECT_EQ(rig.current.pap.jc, 2);

    rig.Apply(Hex("03 01 00  04 01  4C 05"));  // permutation and level are dropped; old 76 too
    EXPECT_EQ(rig.current.pap.jc, 2);
    rig.Apply(Hex("47 02"));  // dxaSpace in units of 5 twips
    EXPECT_EQ(rig.current.chp.dxaSpace, 10);
}

TEST(OldSprms, MajorityComesBetweenWhatPrecedesAndWhatFollows) {
    LegacyRig rig(LegacyKind::kWinWord2);
    // bold on, majority of a block with bold set, italic on
    rig.Apply(Hex("3C 01  4E 02 01 00  3D 01"));
    EXPECT_EQ(rig.current.chp.fBold, 0);
    EXPECT_EQ(rig.current.chp.fItalic, 1);

    LegacyRig word1(LegacyKind::kWinWord1);
    word1.current.chp.hps = 24;
    word1.styles.StyleState().chp.hps = 20;
    word1.Apply(Hex("4E 05 00 10 00 00 18"));  // a WinWord 1 block whose hps byte is 24
    EXPECT_EQ(word1.current.chp.hps, 20);
}

TEST(OldSprms, TableDefinitionsThatOverclaimAreCutToTheList) {
    LegacyRig rig(LegacyKind::kWinWord2);
    rig.Apply(Hex("98 40 00 01 00 00 D0 07"), kTableRowPart);  // cb 64, one cell, its two boundaries
    EXPECT_EQ(rig.current.tap.itcMac, 1);
    EXPECT_EQ(rig.current.tap.rgdxaCenter[1], 2000);
}

TEST(ChpBlocks, TogglesInvertTheStyleAndPresentValuesApply) {
    LegacyRig word2(LegacyKind::kWinWord2);
    word2.styles.StyleState().chp.fBold = 1;
    word2.ApplyBlock(Hex("01 04  15 00  00 00 1C 00  00 1E"));
    EXPECT_EQ(word2.current.chp.fBold, 0);
    EXPECT_EQ(word2.current.chp.fStrike, 1);
    EXPECT_EQ(word2.current.chp.hps, 28);
    EXPECT_EQ(word2.current.chp.kul, 0);     // not present
    EXPECT_EQ(word2.current.chp.ico, 16);    // 0x1E counts as 16
    EXPECT_EQ(word2.current.chp.fcPic, 0u);  // zero-padded
    EXPECT_EQ(word2.signals.changedChp,
              u32{kChangedBold | kChangedStrike | kChangedSize | kChangedColor | kChangedPosition});

    LegacyRig word1(LegacyKind::kWinWord1);
    word1.ApplyBlock(Hex("04 78  05 00  1E FE  00 34  01 02 03 04"));
    EXPECT_EQ(word1.current.chp.fStrike, 1);
    EXPECT_EQ(word1.current.chp.ftc[kOtherFont], 5);
    EXPECT_EQ(word1.current.chp.hps, 30);
    EXPECT_EQ(word1.current.chp.hpsPos, -2);
    EXPECT_EQ(word1.current.chp.kul, 3);
    EXPECT_EQ(word1.current.chp.fcPic, 0x030201u);
}

}  // namespace
}  // namespace pvword::test
