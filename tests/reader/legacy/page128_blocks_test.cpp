#include <gtest/gtest.h>

#include "common/limits.h"
#include "reader/legacy/page128_format.h"
#include "support/bytes.h"

namespace pvword::test {
namespace {

// Single spacing is kept only where the stored line-spacing word says -80; any other value is an exact spacing.
TEST(Page128Blocks, ParagraphLineSpacingAndBorders) {
    const struct {
        const char* name;
        Bytes block;
        i32 dyaLine;
        u8 multiple;
    } cases[] = {
        {"no block", {}, 240, 1},
        {"twelve bytes with -80", Hex("00 00 00 00 00 00 00 00 00 00 B0 FF"), 240, 1},
        {"twelve bytes with -300", Hex("00 00 00 00 00 00 00 00 00 00 D4 FE"), 300, 0},
        {"twelve bytes with 0", Hex("00 00 00 00 00 00 00 00 00 00 00 00"), 0, 0},
    };
    for (const auto& c : cases) {
        CWPap pap;
        DecodePage128Pap(c.block, pap);
        EXPECT_EQ(pap.dyaLine, c.dyaLine) << c.name;
        EXPECT_EQ(pap.fMultLinespace, c.multiple) << c.name;
    }
    CWPap boxed;
    DecodePage128Pap(Hex("00 00 00 00 00 00 00 00 00 00 B0 FF 00 00 00 00 90 00"), boxed);  // a box, double line
    EXPECT_EQ(boxed.brcTop.brcType, 3);
    EXPECT_EQ(boxed.brcBetween.brcType, 3);
}

// The low bits of the border word mark running heads; the border bits above them are borders still.
TEST(Page128Blocks, RunningHeadMarks) {
    const Bytes prefix = Hex("00 00 00 00 00 00 00 00 00 00 B0 FF 00 00 00 00");
    using enum HeaderKind;
    const struct {
        u8 code;
        std::optional<HeaderKind> kind;
        bool onFirstPage;
    } cases[] = {
        {0x00, std::nullopt, false}, {0x10, std::nullopt, false}, {0x06, kOddHeader, false},
        {0x07, kOddFooter, false},   {0x0E, kOddHeader, true},    {0x02, kOddHeader, false},
        {0x04, kEvenHeader, false},  {0x05, kEvenFooter, false},  {0x08, kOddHeader, true},
    };
    for (const auto& c : cases) {
        Bytes block = prefix;
        block.push_back(c.code);
        const RunningHeadMark mark = Page128RunningHead(block);
        EXPECT_EQ(mark.kind, c.kind) << int{c.code};
        EXPECT_EQ(mark.onFirstPage, c.onFirstPage) << int{c.code};
    }
    EXPECT_FALSE(Page128RunningHead({}).kind);
}

TEST(Page128Blocks, SectionColumnsAndShading) {
    CWSep sep;
    Bytes block(18, 0);
    block[2] = 0xE0;  // page height 15840
    block[3] = 0x3D;
    block[17] = 200;  // columns
    DecodePage128Sep(block, sep);
    EXPECT_EQ(sep.ccolM1, kMaxColumns - 1);
    CWSep standard;
    DecodePage128Sep(Hex("01 00"), standard);  // the default section: the block is not read
    EXPECT_EQ(standard.ccolM1, 0);

    const Shd half = Page128Shading(1, 50);
    EXPECT_EQ(half.cvBack, 0x00FFFFFFu);
    EXPECT_EQ(half.ipat, 8) << "[MS-DOC] Ipat 50 %";
    EXPECT_EQ(Page128Shading(1, 0).ipat, 0);
}

}  // namespace
}  // namespace pvword::test
