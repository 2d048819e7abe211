#include <gtest/gtest.h>

#include "common/msdoc/sprm.h"
#include "format_fixtures.h"
#include "platform/base/byte_writer.h"
#include "reader/format/table_edits.h"
#include "support/bytes.h"

namespace pvword::test {
namespace {

using namespace sprm;

// sprmTDefTable for cells with the given boundaries; Tc80s are left out and read as zeros.
Bytes DefTable(std::initializer_list<i16> boundaries, size_t cellCount) {
    Bytes operand;
    ByteWriter writer(operand);
    writer.U8(static_cast<u8>(cellCount));
    for (const i16 boundary : boundaries) writer.I16(boundary);
    Bytes sprm;
    ByteWriter(sprm).U16(kTDefTable).U16(static_cast<u16>(operand.size() + 1)).Append(operand);
    return sprm;
}

Vector<i16> Boundaries(const CWTap& tap) {
    return Vector<i16>(tap.rgdxaCenter.begin(), tap.rgdxaCenter.begin() + tap.itcMac + 1);
}

// The walker takes the row part from the style again only after a row property was written: every way of writing one
// must say so, and a list without row properties, or one whose row properties the filter leaves out, must not.
TEST(TableSprms, WritingTheRowPartIsSignalled) {
    FormatRig rig;
    struct Case {
        Bytes grpprl;
        u8 filter;
        bool written;
    };
    const Case cases[] = {
        {Sprm(kPJc, {1}), kAllParts, false},
        {Sprm(kTTableHeader, {1}), kParagraphPart, false},
        {Sprm(kTTableHeader, {1}), kAllParts, true},
        {Join({Sprm(kPJc, {1}), DefTable({0, 1000}, 1)}), kParagraphPart | kTableRowPart, true},
        {Sprm16(kPIstd, 0), kParagraphPart | kTableRowPart, true},
    };
    rig.styles.Read(StyleSheet({{u"Normal"}}), 1, StyleSheetFormat::kWord97);
    for (const Case& test : cases) {
        rig.signals.rowPartWritten = false;
        rig.Apply(test.grpprl, test.filter);
        EXPECT_EQ(rig.signals.rowPartWritten, test.written) << "case " << (&test - cases);
    }
    rig.signals.rowPartWritten = false;
    rig.interpreter.ApplySprm(rig.current, kTTableHeader, Hex("01"), kAllParts);
    EXPECT_TRUE(rig.signals.rowPartWritten);
}

TEST(TableSprms, RowDefinitionAndItsLimits) {
    FormatRig rig;
    rig.Apply(Join({DefTable({0, 1000, 2000, 3000}, 3), Sprm16(kTDyaRowHeight, static_cast<u16>(-400))}));
    EXPECT_EQ(Boundaries(rig.current.tap), (Vector<i16>{0, 1000, 2000, 3000}));
    EXPECT_EQ(rig.current.tap.dyaRowHeight, -400);

    // No cells: nothing, and the walk goes on; 64 cells or too short an operand: the walk ends.
    rig.Apply(Join({DefTable({0}, 0), Sprm(kTTableHeader, {1})}));
    EXPECT_EQ(ErrorOf([&] { rig.Apply(Join({DefTable({}, 0), Sprm(kTTableHeader, {1})})); }), ErrorCode::kDamaged);
    EXPECT_EQ(rig.current.tap.itcMac, 3);
    EXPECT_EQ(rig.current.tap.fTableHeader, 1);
    Bytes many(2 * 65, 0);
    Bytes sixtyFour;
    ByteWriter(sixtyFour).U16(kTDefTable).U16(static_cast<u16>(many.size() + 2)).U8(64).Append(many);
    rig.Apply(Join({sixtyFour, Sprm(kTTableHeader, {0})}));
    EXPECT_EQ(rig.current.tap.itcMac, 3);
    EXPECT_EQ(rig.current.tap.fTableHeader, 1);
    rig.Apply(Join({DefTable({0, 1000}, 2), Sprm(kTTableHeader, {0})}));
    EXPECT_EQ(rig.current.tap.fTableHeader, 1);
}

TEST(TableSprms, EditsOfTheCells) {
    FormatRig rig;
    rig.current.pap.fTtp = 1;
    rig.Apply(Join({DefTable({0, 1000, 2000, 3000}, 3), Sprm(kTDelete, {1, 2})}));
    EXPECT_EQ(Boundaries(rig.current.tap), (Vector<i16>{0, 2000, 3000}));

    rig.current.tap.dxaGapHalf = 100;
    rig.Apply(Sprm16(kTDxaLeft, 500));
    EXPECT_EQ(Boundaries(rig.current.tap), (Vector<i16>{400, 2400, 3400}));

    rig.Apply(Sprm(kTInsert, {1, 2, 0xF4, 0x01}));  // two cells of 500 where cell 1 was; it moves on
    EXPECT_EQ(Boundaries(rig.current.tap), (Vector<i16>{400, 2400, 2900, 3400, 4400}));

    rig.Apply(Sprm(kTMerge, {0, 2}));
    EXPECT_EQ(rig.current.tap.rgtc[0].tcgrf, kTcFirstMerged);
    EXPECT_EQ(rig.current.tap.rgtc[1].tcgrf, kTcMerged);
    // A range beyond the row is refused, and nothing after it is read.
    rig.Apply(Join({Sprm(kTSplit, {3, 9}), Sprm(kTSplit, {0, 2})}));
    EXPECT_EQ(rig.current.tap.rgtc[0].tcgrf, kTcFirstMerged);
    rig.Apply(Sprm(kTSplit, {0, 2}));
    EXPECT_EQ(rig.current.tap.rgtc[0].tcgrf, 0);

    rig.Apply(Sprm(kTDxaCol, {0, 1, 0x64, 0x00}));  // cell 0 becomes 100 wide; the rest moves along
    EXPECT_EQ(Boundaries(rig.current.tap), (Vector<i16>{400, 500, 1000, 1500, 2500}));

    rig.Apply(Sprm(kTDelete, {2, 4}));  // up to the end: the first deleted cell's left edge ends the row
    EXPECT_EQ(Boundaries(rig.current.tap), (Vector<i16>{400, 500, 1000}));
}

TEST(TableSprms, InsertingBeyondSixtyThreeCellsIsRefused) {
    CWTap tap;
    ASSERT_TRUE(ApplyTInsert(tap, 0, 60, 100));
    EXPECT_FALSE(ApplyTInsert(tap, 0, 4, 100));
    EXPECT_TRUE(ApplyTInsert(tap, 70, 3, 100));  // past the row: appended
    EXPECT_EQ(tap.itcMac, 63);
    EXPECT_EQ(tap.rgdxaCenter[63], 6300);
}

}  // namespace
}  // namespace pvword::test
