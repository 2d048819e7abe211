/*
 * Checks which defaults CWState::Reset writes and where they come from. The mask picks the parts
 * to reset; font and page values are taken from the state's own defaults, else from the record
 * registered for the thread, else from built-in values.
 */
#include "reader/format/state.h"

#include <gtest/gtest.h>

namespace pvword::test {
namespace {

TEST(CWState, ResetsOnlyTheNamedPartsToTheirDefaults) {
    CWState state;
    state.Reset(kAllParts);
    state.pap.jc = 3;
    state.chp.hps = 48;
    state.tap.itcMac = 4;
    state.Reset(kCharacterPart);
    EXPECT_EQ(state.chp.hps, 20);
    EXPECT_EQ(state.chp.istd, 10);
    EXPECT_EQ(state.chp.fcPic, 0xFFFFFFFFu);
    EXPECT_EQ(state.chp.cv, kAutoColor);
    EXPECT_EQ(state.pap.jc, 3);
    EXPECT_EQ(state.tap.itcMac, 4);
    state.Reset(kParagraphPart | kTableRowPart);
    EXPECT_EQ(state.pap.dyaLine, 240);
    EXPECT_EQ(state.pap.lvl, 9);
    EXPECT_EQ(state.pap.shd.cvFore, kAutoColor);
    EXPECT_EQ(state.tap.itcMac, 0);
    // The 63rd cell's shading is reset too, although the row now has no cells.
    EXPECT_EQ(state.tap.rgshd[62].cvBack, kAutoColor);
}

TEST(CWState, FontsAndPageComeFromTheDefaultsWhenThereAreAny) {
    CWState state;
    // The built-in values appear only while no record is registered on this thread, so a test that
    // registers one must also remove it.
    state.Reset(kCharacterPart | kSectionPart);
    EXPECT_EQ(state.chp.ftc[kOtherFont], 0);
    EXPECT_EQ(state.sep.xaPage, 12240u);
    EXPECT_EQ(state.sep.dxaLeft, 1800u);

    DocumentDefaults defaults;
    defaults.fonts = {3, 4, 5, 6};
    defaults.pageWidth = 11906;
    defaults.gutter = 100;
    // The state keeps a pointer, and the new values show only after the next Reset.
    state.defaults = &defaults;
    state.Reset(kCharacterPart | kSectionPart);
    EXPECT_EQ(state.chp.ftc[kComplexFont], 6);
    EXPECT_EQ(state.sep.xaPage, 11906u);
    EXPECT_EQ(state.sep.xaPageNUp, 11906u);
    EXPECT_EQ(state.sep.dzaGutter, 100u);
    EXPECT_EQ(state.sep.dyaHdrTop, 720u);
}

TEST(CWState, AStateWithoutDefaultsFindsThoseOfTheThreadsReader) {
    CFThreadRecord record;
    record.defaults.fonts = {7, 7, 7, 7};
    record.defaults.pageHeight = 16838;
    RegisterThreadRecord(record);
    CWState state;
    state.Reset(kCharacterPart | kSectionPart);
    // Reset has stored the pointer by now, and record outlives the checks below.
    UnregisterThreadRecord(record);
    EXPECT_EQ(state.defaults, &record.defaults);
    EXPECT_EQ(state.chp.ftc[kAsciiFont], 7);
    EXPECT_EQ(state.sep.yaPage, 16838u);

    CWSep sep;
    sep.Reset(nullptr);  // outside any reader: Word's Letter page
    EXPECT_EQ(sep.yaPage, 15840u);
    EXPECT_EQ(sep.dyaBottom, 1440u);
}

}  // namespace
}  // namespace pvword::test
