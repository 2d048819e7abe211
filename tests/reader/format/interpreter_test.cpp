/*
 * Applies single sprms or short lists of them to a FormatRig and checks the paragraph, character
 * and section state that results. The style state is set by hand where an operation compares with
 * it. Operands are written byte by byte in little-endian order, and many of them are out of range,
 * truncated or refer to themselves, to fix which input is ignored, limited or reported as an
 * error.
 */
#include "reader/format/interpreter.h"

#include <gtest/gtest.h>

#include "common/msdoc/sprm.h"
#include "format_fixtures.h"
#include "support/bytes.h"

namespace pvword::test {
namespace {

using namespace sprm;

TEST(Interpreter, TogglesCompareWithTheStyleState) {
    struct Case {
        u8 operand;
        u8 before;
        u8 expected;
    };
    for (const Case& c :
         {Case{0x81, 1, 0}, {0x80, 0, 1}, {2, 0, 0}, {2, 1, 1}, {1, 0, 1}, {255, 0, 1}, {0, 1, 0}, {7, 1, 1}}) {
        FormatRig rig;
        rig.styles.StyleState().chp.fBold = 1;
        rig.current.chp.fBold = c.before;
        rig.Apply(Sprm(kCFBold, {c.operand}));
        EXPECT_EQ(rig.current.chp.fBold, c.expected) << int(c.operand);
    }
    FormatRig rig;
    // Imprint does not follow the toggle rule: an operand of 2 switches it on. It also leaves no
    // change signal, while italic does.
    rig.Apply(Sprm(kCFImprint, {2}));
    EXPECT_EQ(rig.current.chp.fImprint, 1);
    EXPECT_EQ(rig.signals.changedChp, 0u);
    rig.Apply(Sprm(kCFItalic, {1}));
    EXPECT_EQ(rig.signals.changedChp, u32{kChangedItalic});
}

TEST(Interpreter, ParagraphValuesOutOfRangeAreHeldBack) {
    FormatRig rig;
    // A value out of range leaves the old alignment in place.
    rig.Apply(Sprm(kPJc, {4}));
    EXPECT_EQ(rig.current.pap.jc, 0);
    rig.Apply(Sprm(kPJc80, {2}));
    EXPECT_EQ(rig.current.pap.jc, 2);

    struct Case {
        u16 istd;
        i8 change;
        u16 istdAfter;
        u8 lvlAfter;
    };
    for (const Case& c :
         {Case{3, -1, 2, 1}, {3, -5, 1, static_cast<u8>(-3)}, {3, 8, 9, 10}, {0, 1, 0, 2}, {10, 1, 10, 2}}) {
        rig.current.pap.istd = c.istd;
        rig.current.pap.lvl = 2;
        rig.Apply(Sprm(kPIncLvl, {static_cast<u8>(c.change)}));
        EXPECT_EQ(rig.current.pap.istd, c.istdAfter) << c.istd << " " << int(c.change);
        EXPECT_EQ(rig.current.pap.lvl, c.lvlAfter) << c.istd << " " << int(c.change);
    }
    // The two styles next to the heading range keep their level here as well.
    for (const u16 istd : {0, 10}) {
        rig.current.pap.istd = istd;
        rig.current.pap.lvl = 9;
        rig.Apply(Sprm(kPOutLvl, {1}));
        EXPECT_EQ(rig.current.pap.lvl, 9);
    }
}

TEST(Interpreter, SizesStayWithinTheirBounds) {
    struct Case {
        u16 hps;
        i16 change;
        u16 expected;
    };
    // 20 - 30 is raised to 8, and 1000 + 32000 = 33000 is cut to 32766.
    for (const Case& c : {Case{20, -30, 8}, {1000, 32000, 32766}, {20, 4, 24}}) {
        FormatRig rig;
        rig.current.chp.hps = c.hps;
        rig.Apply(Sprm(kCHpsInc1, {static_cast<u8>(c.change), static_cast<u8>(c.change >> 8)}));
        EXPECT_EQ(rig.current.chp.hps, c.expected);
    }
    FormatRig rig;
    rig.current.chp.hps = 20;
    // The operand is a percentage added to the size: 20 + 20 * 50 / 100 = 30.
    rig.Apply(Sprm16(kCHpsMul, 50));
    EXPECT_EQ(rig.current.chp.hps, 30);
    EXPECT_EQ(rig.signals.changedChp, u32{kChangedSize});
}

TEST(Interpreter, TheGroupFilterAndTheGroupsDecideWhatIsApplied) {
    FormatRig rig;
    const Bytes papx = Join({Sprm(kPJc, {1}), Sprm(kPFKeep, {1})});
    rig.Apply(papx, kCharacterPart);
    EXPECT_EQ(rig.current.pap.jc, 0);
    EXPECT_EQ(rig.current.pap.fKeep, 0);
    rig.Apply(papx, kParagraphPart);
    EXPECT_EQ(rig.current.pap.jc, 1);
    // The same operation in groups 0, 6 and 7 is never applied.
    for (const u16 group : {0, 6, 7}) {
        rig.current.pap.jc = 0;
        // Bits 10 to 12 hold the group. The other bits stay, so the operand keeps its length and
        // only the group can be the reason for the refusal.
        rig.Apply(Sprm(static_cast<u16>((kPJc & ~0x1C00) | group << 10), {2}), kAllParts);
        EXPECT_EQ(rig.current.pap.jc, 0);
    }
}

TEST(Interpreter, ListIndexes) {
    FormatRig rig;
    rig.Apply(Sprm16(kPIlfo, 5));
    EXPECT_EQ(rig.current.pap.ilfo, 0);  // the document has no PlfLfo
    // The legacy index is accepted even without list overrides, unlike the 5 before it.
    rig.Apply(Sprm16(kPIlfo, kLegacyListIlfo));
    EXPECT_EQ(rig.current.pap.ilfo, kLegacyListIlfo);
    rig.interpreter.SetSettings({.hasListOverrides = true});
    rig.Apply(Sprm16(kPIlfo, 3));
    EXPECT_EQ(rig.current.pap.ilfo, 3);

    // A numbered paragraph's indents wait, whole, for its list level.
    const Bytes left = Sprm16(kPDxaLeft, 720);
    rig.Apply(Join({left, Sprm16(kPDxaRight, 100)}));
    EXPECT_EQ(rig.current.pap.dxaLeft, 0);
    EXPECT_EQ(rig.current.pap.dxaRight, 100);
    // The sprm is kept with its code, so it can be applied later as it is. The right indent is not
    // held back.
    EXPECT_TRUE(SameBytes(rig.interpreter.PendingListSprms(), left));

    // Leaving the list drops what it gave; 0xF801 means no list as well.
    rig.current.pap.dxaLeft1 = -360;
    rig.current.pap.tabs.itbdMac = 1;
    rig.Apply(Sprm16(kPIlfo, 0xF801));
    // Index, first line indent, tabs and waiting sprms must all go together. With the list gone,
    // the same left indent takes effect at once.
    EXPECT_EQ(rig.current.pap.ilfo, 0);
    EXPECT_EQ(rig.current.pap.dxaLeft1, 0);
    EXPECT_EQ(rig.current.pap.tabs.itbdMac, 0);
    EXPECT_TRUE(rig.interpreter.PendingListSprms().empty());
    rig.Apply(left);
    EXPECT_EQ(rig.current.pap.dxaLeft, 720);
}

TEST(Interpreter, TabChanges) {
    FormatRig rig;
    CWTabs& tabs = rig.current.pap.tabs;
    // Add 720 and 1440; then at 720 only the descriptor changes, and 1440 goes.
    rig.Apply(Sprm(kPChgTabsPapx, {0, 2, 0xD0, 0x02, 0xA0, 0x05, 1, 1}));
    rig.Apply(Sprm(kPChgTabsPapx, {1, 0xA0, 0x05, 1, 0xD0, 0x02, 3}));
    ASSERT_EQ(tabs.itbdMac, 1);
    EXPECT_EQ(tabs.rgdxaTab[0], 720);
    EXPECT_EQ(tabs.rgtbd[0], 3);
    // A deletion with a tolerance takes the stop near it.
    rig.Apply(Sprm(kPChgTabs, {1, 0xC0, 0x02, 0x20, 0x00, 0}));
    EXPECT_EQ(tabs.itbdMac, 0);

    // More than 64 stops are cut at 64; counts beyond the operand are cut to what it holds.
    Bytes many = {0, 70};
    for (int i = 0; i < 70; ++i) many.insert(many.end(), {static_cast<u8>(i + 1), 0});
    many.insert(many.end(), 70, 0);
    // Put together by hand, since Sprm() takes only an initializer list. The operand is 2 + 140 +
    // 70 = 212 bytes, which still fits the length byte.
    rig.Apply(Join({Hex("0DC6"), Bytes{static_cast<u8>(many.size())}, many}));
    EXPECT_EQ(tabs.itbdMac, 64);
    EXPECT_EQ(tabs.rgdxaTab[63], 64);
    tabs = {};
    // 200 additions are claimed, but the two bytes left hold one position and no descriptor; an
    // addition needs three bytes.
    rig.Apply(Sprm(kPChgTabsPapx, {0, 200, 0x10, 0x00}));
    EXPECT_EQ(tabs.itbdMac, 0);  // not even one addition with its descriptor
}

TEST(Interpreter, MalformedOperandsAreDamageButTruncatedListsEndQuietly) {
    FormatRig rig;
    EXPECT_EQ(ErrorOf([&] { rig.Apply(Hex("0DC6")); }), ErrorCode::kNone);  // fewer than three bytes
    // For this sprm a length byte of 255 means that the size follows from the counts inside. Here
    // the counts point past the end, so no size can be found.
    EXPECT_EQ(ErrorOf([&] { rig.Apply(Hex("15C6FF 01")); }), ErrorCode::kDamaged);
    EXPECT_EQ(ErrorOf([&] { rig.Apply(Hex("15C6FF 0500")); }), ErrorCode::kDamaged);
    EXPECT_EQ(ErrorOf([&] { rig.Apply(Hex("08D6 0200 00")); }), ErrorCode::kDamaged);
    // 0xD608 has a two-byte length, and only one byte of it is present.
    EXPECT_EQ(ErrorOf([&] { rig.Apply(Hex("08D6 01")); }), ErrorCode::kDamaged);
    // The ordinary length of 9 runs past the two bytes left. The list ends there, and the
    // alignment applied before it stays.
    EXPECT_EQ(ErrorOf([&] { rig.Apply(Join({Sprm(kPJc, {1}), Hex("0DC6 09 0000")})); }), ErrorCode::kNone);
    EXPECT_EQ(rig.current.pap.jc, 1);

    // A short revision-mark operand is skipped whole, and the next sprm is read after it.
    rig.Apply(Join({Sprm(kPPropRMark90, {1, 2, 3, 4, 5}), Sprm(kPFKeep, {1})}));
    EXPECT_EQ(rig.current.pap.fPropRMark, 0);
    EXPECT_EQ(rig.current.pap.fKeep, 1);
}

TEST(Interpreter, ColourIndexesAboveSixteenAreAutomatic) {
    FormatRig rig;
    rig.Apply(Sprm(kCIco, {6}));
    // Colours are stored as 0xBBGGRR, so red is 0x0000FF.
    EXPECT_EQ(rig.current.chp.cv, 0x0000FFu);
    rig.Apply(Sprm(kCIco, {17}));
    EXPECT_EQ(rig.current.chp.ico, 0);
    EXPECT_EQ(rig.current.chp.cv, kAutoColor);
    // The way back works too: a full colour that matches a palette entry sets its index.
    rig.Apply(Sprm32(kCCv, 0x808000));
    EXPECT_EQ(rig.current.chp.ico, 10);
    // Five bits of foreground, five of background and six of pattern. Foreground 31 is above 16
    // and becomes automatic, background 2 is blue, and pattern 63 ends up as 61.
    rig.Apply(Sprm16(kPShd80, 0xFFFF & (31 | 2 << 5 | 63 << 10)));
    EXPECT_EQ(rig.current.pap.shd.cvFore, kAutoColor);
    EXPECT_EQ(rig.current.pap.shd.cvBack, 0xFF0000u);
    EXPECT_EQ(rig.current.pap.shd.ipat, 61);
}

TEST(Interpreter, SectionColumnsStayWithinTheColumnArrays) {
    FormatRig rig;
    // The field holds the number of columns minus one, so 300 is limited to 44. Index 44 is the
    // last one that takes a width, 45 lies beyond it, and the negative margin is stored as its
    // absolute value.
    rig.Apply(Join({Sprm16(kSCcolumns, 300), Sprm(kSDxaColWidth, {44, 0x10, 0x00}), Sprm(kSDxaColWidth, {45, 1, 0}),
                    Sprm16(kSDxaLeft, static_cast<u16>(-500))}));
    EXPECT_EQ(rig.current.sep.ccolM1, 44);
    EXPECT_EQ(rig.current.sep.rgdxaColumnWidth[44], 16u);
    EXPECT_EQ(rig.current.sep.dxaLeft, 500u);
}

TEST(Interpreter, StylePermutationsNeverReachPastTheirOperand) {
    FormatRig rig;
    rig.current.pap.istd = 3;
    // istdFirst 1, istdLast 5, but only two entries: istd 3 keeps its style.
    rig.Apply(Sprm(kPIstdPermute, {0, 0, 1, 0, 5, 0, 7, 0, 8, 0}));
    EXPECT_EQ(rig.current.pap.istd, 3);
    rig.current.pap.istd = 2;
    // The entries start at style 1, so style 2 takes the second one, 8.
    rig.Apply(Sprm(kPIstdPermute, {0, 0, 1, 0, 5, 0, 7, 0, 8, 0}));
    EXPECT_EQ(rig.current.pap.istd, 8);  // beyond the (empty) style sheet: only the index is taken
}

TEST(Interpreter, HugePapxReadsTheDataStreamOnceDeep) {
    FormatRig rig;
    DataBytes data;
    // At 0: a list that sets jc and names itself again; at 12: an empty one.
    const Bytes inner = Join({Sprm(kPJc, {2}), Sprm32(kPHugePapx, 0)});
    // The word in front is the length of the list: 3 + 6 = 9 bytes. With it the list fills 11
    // bytes, and the resize pads it to 12.
    data.bytes = Join({Bytes{static_cast<u8>(inner.size()), 0}, inner});
    data.bytes.resize(12);
    data.bytes.insert(data.bytes.end(), {0, 0});
    // Must come before SetDataSource, as it checks the case without a data stream.
    EXPECT_EQ(ErrorOf([&] { rig.Apply(Sprm32(kPHugePapx, 0)); }), ErrorCode::kNotADocument);
    rig.interpreter.SetDataSource(&data);
    // The reference inside the list to itself is not followed again; otherwise this call would not
    // end.
    rig.Apply(Sprm32(kPHugePapx, 0));
    EXPECT_EQ(rig.current.pap.jc, 2);
    rig.current.pap.jc = 0;
    rig.Apply(Sprm32(kPHugePapx, 12));
    EXPECT_EQ(rig.current.pap.jc, 0);
    // The data is 14 bytes long, so position 13 leaves only one byte for the two-byte length.
    EXPECT_EQ(ErrorOf([&] { rig.Apply(Sprm32(kPHugePapx, 13)); }), ErrorCode::kRead);
}

TEST(Interpreter, TableDepthIsBounded) {
    FormatRig rig;
    rig.Apply(Sprm32(kPItap, 2));
    EXPECT_EQ(rig.current.pap.fInTable, 1);
    // Added to the depth of 2 this exceeds a 32-bit signed integer, so the sum has to be limited
    // without overflowing.
    rig.Apply(Sprm32(kPDtap, 0x7FFFFFFF));
    EXPECT_EQ(rig.current.pap.itap, static_cast<i32>(kMaxTableDepth));
    rig.Apply(Sprm32(kPItap, 0));
    EXPECT_EQ(rig.current.pap.fInTable, 0);
}

TEST(Interpreter, MajorityTakesTheStyleValueWhereTheListSetsTheDefault) {
    FormatRig rig;
    rig.styles.StyleState().chp.fBold = 1;
    rig.styles.StyleState().chp.hps = 28;
    rig.current.chp.fBold = 0;
    rig.current.chp.hps = 20;
    rig.current.chp.fItalic = 1;
    // The list sets bold off and size 20: the fields equal to that take the style's values.
    rig.Apply(Sprm(kCMajority, {0x35, 0x08, 0x00, 0x43, 0x4A, 20, 0}));
    EXPECT_EQ(rig.current.chp.fBold, 1);
    EXPECT_EQ(rig.current.chp.hps, 28);
    EXPECT_EQ(rig.current.chp.fItalic, 1);
}

}  // namespace
}  // namespace pvword::test
