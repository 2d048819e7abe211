#include "reader/legacy/sprm6.h"

#include <gtest/gtest.h>

#include "legacy_rig.h"
#include "support/bytes.h"

namespace pvword::test {
namespace {

TEST(Sprm6, FillersArePassedOverAndUnknownCodesEndTheList) {
    LegacyRig rig;
    rig.Apply(Hex("FE 05 02 FF 07 01 D2 08 01"));  // filler, jc 2, filler, fKeep 1, code 210, fKeepFollow 1
    EXPECT_EQ(rig.current.pap.jc, 2);
    EXPECT_EQ(rig.current.pap.fKeep, 1);
    EXPECT_EQ(rig.current.pap.fKeepFollow, 0);

    rig.Apply(Hex("01 08 01"));  // code 1 is no sprm
    EXPECT_EQ(rig.current.pap.fKeepFollow, 0);
    rig.Apply(Hex("08 01"), kCharacterPart);  // outside the filter
    EXPECT_EQ(rig.current.pap.fKeepFollow, 0);
}

TEST(Sprm6, TabChangesWhoseLengthOverclaimsTakeTheRestOfTheList) {
    LegacyRig rig;
    rig.Apply(Hex("0F C8 00 01 D0 02 00"));  // claims 200 bytes; no deletions, one stop at 720
    ASSERT_EQ(rig.current.pap.tabs.itbdMac, 1);
    EXPECT_EQ(rig.current.pap.tabs.rgdxaTab[0], 720);

    LegacyRig counted;
    counted.Apply(Hex("0F 0A 00 05 D0 02 00"));  // counts that need as much as the claim end the list
    EXPECT_EQ(counted.current.pap.tabs.itbdMac, 0);
}

TEST(Sprm6, TabChangesWithCloseZonesMayCountTheirLength) {
    LegacyRig rig;
    rig.current.pap.tabs.itbdMac = 1;
    rig.current.pap.tabs.rgdxaTab[0] = 1000;
    // length 255: one deletion at 990 within 20, one stop added at 1440; then jc 2
    rig.Apply(Hex("17 FF 01 DE 03 14 00 01 A0 05 00  05 02"));
    ASSERT_EQ(rig.current.pap.tabs.itbdMac, 1);
    EXPECT_EQ(rig.current.pap.tabs.rgdxaTab[0], 1440);
    EXPECT_EQ(rig.current.pap.jc, 2);
    rig.Apply(Hex("17 0C 00"));  // a length beyond the list ends it
    rig.Apply(Hex("17 FF 02 00"));
    EXPECT_EQ(rig.current.pap.tabs.itbdMac, 1);
}

TEST(Sprm6, OutlineTextsAreWidenedInTheFontsCodePage) {
    LegacyRig rig;
    Bytes olst(212, 0);
    olst[148] = 'a';
    olst[149] = 0xE9;  // e acute in code page 1252
    Bytes list{133, 212};
    list.insert(list.end(), olst.begin(), olst.end());
    rig.Apply(list);
    EXPECT_EQ(rig.current.sep.olstAnm[148], 'a');
    EXPECT_EQ(rig.current.sep.olstAnm[150], 0xE9);
    EXPECT_EQ(rig.current.sep.olstAnm[151], 0);
    list[1] = 211;
    list.pop_back();
    list.push_back(5);  // jc after a short OLST is not reached
    list.push_back(1);
    rig.Apply(list);
    EXPECT_EQ(rig.current.pap.jc, 0);
}

TEST(Sprm6, TogglesCompareWithTheStyleState) {
    struct Case {
        u8 operand, before, style, expected;
    };
    for (const Case& c : {Case{129, 0, 1, 0}, {129, 1, 0, 1}, {128, 0, 1, 1}, {255, 0, 0, 1}, {7, 1, 0, 1}}) {
        LegacyRig rig;
        rig.styles.StyleState().chp.fBold = c.style;
        rig.current.chp.fBold = c.before;
        rig.Apply({85, c.operand});
        EXPECT_EQ(rig.current.chp.fBold, c.expected) << int(c.operand);
        EXPECT_EQ(rig.signals.changedChp, u32{kChangedBold});
    }
}

TEST(Sprm6, AnldTextIsWidenedAndShortOperandsLeaveTheNumbering) {
    LegacyRig rig;
    Bytes anld(52, 0);
    anld[0] = 4;  // nfc
    anld[1] = 1;  // one character before
    anld[2] = 1;  // one after
    anld[20] = '(';
    anld[21] = ')';
    Bytes list{12, 51};
    list.insert(list.end(), anld.begin(), anld.begin() + 51);
    rig.Apply(list);
    EXPECT_EQ(rig.current.pap.anld[0], 0);

    list = {12, 52};
    list.insert(list.end(), anld.begin(), anld.end());
    rig.Apply(list);
    EXPECT_EQ(rig.current.pap.anld[0], 4);
    EXPECT_EQ(rig.current.pap.anld[20], '(');
    EXPECT_EQ(rig.current.pap.anld[22], ')');
    EXPECT_EQ(rig.current.pap.anld[24], 0);
}

TEST(Sprm6, TableDefinitionBeyondSixtyThreeCellsEndsTheList) {
    LegacyRig rig;
    rig.Apply(Hex("BE 0C 00 02 00 00 E8 03 D0 07 00 00 FF FF"));  // two cells, one cell's bytes
    ASSERT_EQ(rig.current.tap.itcMac, 2);
    EXPECT_EQ(rig.current.tap.rgdxaCenter[2], 2000);
    EXPECT_EQ(rig.current.tap.rgtc[0].brcTop.IsNil(), true);
    EXPECT_EQ(rig.current.tap.rgtc[1].brcTop.dptLineWidth, 0);  // missing cells read as zeros

    Bytes tooMany{190, 0x84, 0x00, 64};
    tooMany.resize(tooMany.size() + 130, 0);
    tooMany.push_back(5);  // jc after it
    tooMany.push_back(1);
    rig.Apply(tooMany);
    EXPECT_EQ(rig.current.tap.itcMac, 2);
    EXPECT_EQ(rig.current.pap.jc, 0);
}

// Cell shadings, column widths and shading ranges count cells inside their operands: none reaches past the row's
// cells or the 63 that a row can hold.
TEST(Sprm6, CountsInsideTableOperandsStayWithinTheRow) {
    LegacyRig rig;
    rig.Apply(Hex("BE 0C 00 02 00 00 E8 03 D0 07 00 00 FF FF"));  // two cells
    rig.current.pap.fTtp = 1;
    rig.current.tap.rgbrcTable[0].dptLineWidth = 4;
    const Bytes borders(BytesOf(rig.current.tap.rgbrcTable).begin(), BytesOf(rig.current.tap.rgbrcTable).end());
    Bytes shadings{191, 130};  // 65 shadings of pattern 1, two more than a row has
    for (int i = 0; i < 65; ++i) shadings.insert(shadings.end(), {0x00, 0x04});
    rig.Apply(shadings);
    EXPECT_EQ(rig.current.tap.rgshd[62].ipat, 1);
    EXPECT_EQ(Bytes(BytesOf(rig.current.tap.rgbrcTable).begin(), BytesOf(rig.current.tap.rgbrcTable).end()), borders);

    rig.Apply(Hex("C4 00 40 F4 01  05 01"));  // widths up to boundary 64: passed over
    EXPECT_EQ(rig.current.tap.rgdxaCenter[1], 1000);
    EXPECT_EQ(rig.current.pap.jc, 1);
    rig.Apply(Hex("C4 00 03 F4 01  05 02"));  // widths of cells 0..2 of 2: the row's take them, the list goes on
    EXPECT_EQ(rig.current.tap.rgdxaCenter[1], 500);
    EXPECT_EQ(rig.current.tap.rgdxaCenter[2], 1000);
    EXPECT_EQ(rig.current.tap.itcMac, 2);
    EXPECT_EQ(rig.current.pap.jc, 2);
    rig.Apply(Hex("C8 00 03 00 08"));  // a shading of cells 0..2 of 2 is ignored
    EXPECT_EQ(rig.current.tap.rgshd[0].ipat, 1);
    rig.Apply(Hex("C8 01 02 00 08"));
    EXPECT_EQ(rig.current.tap.rgshd[1].ipat, 2);
}

TEST(Sprm6, SectionAndCharacterValues) {
    LegacyRig rig;
    rig.Apply(Hex("A6 60 FA  5D 03 00  61 07 04"));  // dxaLeft -1440, font 3, lid 0x0407
    EXPECT_EQ(rig.current.sep.dxaLeft, 1440u);
    EXPECT_EQ(rig.current.chp.ftc, (std::array<u16, 4>{3, 3, 3, 3}));
    EXPECT_EQ(rig.current.chp.lidFE80, 0x0407);

    rig.Apply(Hex("49 01 00 01"));  // a Macintosh character set
    EXPECT_EQ(rig.codePages.macintoshCalls, 1u);
    rig.Apply(Hex("44 02 01 02  05 01"));  // a picture location too short ends the list
    EXPECT_EQ(rig.current.pap.jc, 0);
}

// Word 6's sprmCDefault clears the right-to-left bold and italic too, which the Word 97 sprm leaves.
TEST(Sprm6, DefaultClearsTheRightToLeftTogglesToo) {
    LegacyRig rig;
    rig.Apply(Hex("55 01 6F 00 01 70 00 01"));  // bold, right-to-left bold and italic
    ASSERT_EQ(rig.current.chp.fBoldBi + rig.current.chp.fItalicBi, 2);
    rig.Apply(Hex("52 00"));
    EXPECT_EQ(rig.current.chp.fBold, 0);
    EXPECT_EQ(rig.current.chp.fBoldBi, 0);
    EXPECT_EQ(rig.current.chp.fItalicBi, 0);
    EXPECT_EQ(rig.current.chp.cv, kAutoColor);
    EXPECT_EQ(rig.signals.changedChp & kChangedAll, u32{kChangedAll});
}

TEST(Sprm6, MajorityTakesTheStyleValueWhereTheListAgrees) {
    LegacyRig rig;
    rig.current.chp.fBold = 1;
    rig.current.chp.fItalic = 1;
    rig.styles.StyleState().chp.fItalic = 1;
    rig.Apply(Hex("67 02 55 01"));  // majority of {bold on}
    EXPECT_EQ(rig.current.chp.fBold, 0);
    EXPECT_EQ(rig.current.chp.fItalic, 1);

    rig.current.chp.fBold = 1;
    rig.Apply(Hex("67 04 67 02 55 01"));  // a majority inside one is not followed
    EXPECT_EQ(rig.current.chp.fBold, 1);
}

TEST(Sprm6, FarEastFilesGiveFontSlotsWhereOthersGiveRightToLeft) {
    LegacyRig farEast(LegacyKind::kWord6FarEast);
    farEast.Apply(Hex("6F 05 00 70 06 00"));
    EXPECT_EQ(farEast.current.chp.ftc[kAsciiFont], 5);
    EXPECT_EQ(farEast.current.chp.ftc[kEastAsianFont], 6);

    LegacyRig western;
    western.Apply(Hex("6F 00 01 71 00 09"));
    EXPECT_EQ(western.current.chp.fBoldBi, 1);
    EXPECT_EQ(western.current.chp.ftc[kComplexFont], 9);
}

}  // namespace
}  // namespace pvword::test
