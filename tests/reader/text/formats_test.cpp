/*
 * Checks how Word's paragraph and character properties become the host's formats. Build runs
 * BuildParagraphFormat with default tabs every 720 twips unless the context brings its own, and
 * the run tests call DescribeRun directly. Lengths come out in twips, while some inputs use other
 * units, such as half-points for text size and eighths of a point for border width.
 */
#include <gtest/gtest.h>

#include "reader/text/paragraph_format.h"
#include "reader/text/run_formatter.h"

namespace pvword::test {
namespace {

using Format = FI_PARAFORMAT;

FI_PARAFORMAT Build(const CWPap& pap, ParagraphContext context = {}) {
    static const DefaultTabs kDefaults = DefaultTabs::Every(720);
    if (context.defaults == nullptr) context.defaults = &kDefaults;
    FI_PARAFORMAT format{};
    BuildParagraphFormat(format, pap, context);
    return format;
}

TEST(ParagraphFormat, SpacingIndentsAndAlignment) {
    // A multiple is a share of 240 and comes out in percent: 360 gives 150, and 0 counts as 100. A
    // fixed height sets the top bit, 0x8000 + 300 = 0x812C, and just the negative one is flagged
    // as exact.
    const struct {
        i16 dyaLine, mult;
        u16 spacing, flags;
    } lines[] = {{360, 1, 150, 0}, {-300, 0, 0x812C, Format::kExactSpacing}, {0, 1, 100, 0}, {300, 0, 0x812C, 0}};
    for (const auto& c : lines) {
        CWPap pap;
        pap.dyaLine = c.dyaLine;
        pap.fMultLinespace = c.mult;
        const Format format = Build(pap);
        EXPECT_EQ(format.lineSpacing, c.spacing) << c.dyaLine;
        EXPECT_EQ(format.flags & Format::kExactSpacing, c.flags);
    }
    CWPap pap;
    pap.dxaLeft = 720;
    // The first line would start 720 to the left of the margin, so its indent is cut from -1440 to
    // -720.
    pap.dxaLeft1 = -1440;
    pap.jc = 3;
    pap.fKeepFollow = 1;
    const Format format = Build(pap);
    EXPECT_EQ(format.firstLineIndent, -720);
    EXPECT_EQ(Format::kAlignment.Of(format.flags), Format::kJustified);
    EXPECT_TRUE(format.flags & Format::kKeepWithNext);

    // A frame on the right that holds a page field overrides the paragraph's own justification.
    pap.dxaAbs = CWPap::kFrameRight;
    ParagraphContext frame;
    frame.pageFieldInFrame = true;
    EXPECT_EQ(Format::kAlignment.Of(Build(pap, frame).flags), Format::kRight);
}

TEST(ParagraphFormat, AutomaticSpacingCountsAsNoneUnlessTheDocumentSaysOtherwise) {
    CWPap pap;
    pap.dyaBefore = 280;
    pap.fDyaBeforeAuto = 1;
    EXPECT_EQ(Build(pap).spaceBefore, 0);
    ParagraphContext html;
    html.honourAutoSpacing = false;
    EXPECT_EQ(Build(pap, html).spaceBefore, 280);
}

TEST(ParagraphFormat, ImplicitStopAtTheIndentThenDefaults) {
    CWPap pap;
    pap.dxaLeft = 720;
    pap.dxaLeft1 = -360;
    const Format format = Build(pap);
    // The hanging indent itself is the first stop; the defaults go on from the next multiple of
    // 720 past it.
    EXPECT_EQ(format.tabs[0].position, 720);
    EXPECT_EQ(format.tabs[1].position, 1440);
    EXPECT_EQ(format.tabs[2].position, 2160);

    // A right stop at the text width is a stop at the margin, whose position is then 0.
    CWPap right;
    right.tabs.itbdMac = 1;
    // 8638 is 2 short of the width and still counts as the margin. No default stops follow it.
    right.tabs.rgdxaTab[0] = 8638;
    right.tabs.rgtbd[0] = 2;
    ParagraphContext context;
    context.marginWidth = 8640;
    const Format margin = Build(right, context);
    EXPECT_EQ(margin.tabs[0].kind, TabStop::kRightMargin);
    EXPECT_EQ(margin.tabs[0].position, 0);
    EXPECT_EQ(margin.tabs[1].position, TabStop::kUnusedPosition);
}

TEST(ParagraphFormat, DefaultTabsStopBeforeTheLimit) {
    const DefaultTabs wide = DefaultTabs::Every(2400);
    // Stop 12 is 13 x 2400 = 31200. The next would be 33600, past the limit, so it stays unused.
    EXPECT_EQ(wide.stops[12].position, 31200);
    EXPECT_EQ(wide.stops[13].position, TabStop::kUnusedPosition);
    EXPECT_EQ(DefaultTabs::Every(0).stops[0].position, TabStop::kUnusedPosition);
}

TEST(ParagraphFormat, BordersTakeTheFirstSidesStyle) {
    CWPap pap;
    pap.brcTop = {8, 3, 0, 4};  // double, 1 pt, 4 pt away
    pap.brcBottom = {4, 1, 0, 0};
    const Format format = Build(pap);
    EXPECT_EQ(format.border,
              Format::kBorderTop | Format::kBorderBottom | Format::kBorderDouble | Format::kBorderNoneBetween);
    // Both values come from the top border: 8 eighths of a point are 20 twips, and 4 points are
    // 80. The bottom's thinner single line is passed over.
    EXPECT_EQ(format.borderWidth, 20);
    EXPECT_EQ(format.borderDistance, 80);
}

TEST(RunFormatter, SizeUnderlineBaselineAndWhiteOnDark) {
    CWChp chp;
    chp.hps = 24;
    chp.iss = 1;
    chp.kul = 3;
    chp.fBold = 1;
    const RunLook look = DescribeRun(chp, {}, 0, 5, {});
    EXPECT_EQ(look.format.height, -240);
    EXPECT_EQ(look.format.weight, FI_CHARFORMAT::kBold);
    EXPECT_EQ(look.format.underline, FI_CHARFORMAT::kDouble);
    // The superscript is raised by a quarter of the 240 height.
    EXPECT_EQ(look.run.baseline, 60);
    EXPECT_EQ(look.run.color, FI_CHARRUN::kAutomaticColor);
    EXPECT_EQ(look.run.shading, FI_CHARRUN::kNoShading);
    EXPECT_EQ(look.run.styleId, 5);

    // 200 half-points would be 2000 twips, but the baseline stops at 960. Underline kind 9 falls
    // back to a single line.
    chp.hpsPos = 200;
    chp.kul = 9;
    EXPECT_EQ(DescribeRun(chp, {}, 0, 0, {}).run.baseline, 960);
    EXPECT_EQ(DescribeRun(chp, {}, 0, 0, {}).format.underline, FI_CHARFORMAT::kSingle);

    CWChp shaded;
    // Automatic text turns white on this dark back colour unless the last argument switches that
    // off; the mid grey further down leaves it automatic.
    shaded.shd = {kAutoColor, 0x202020, 0};
    EXPECT_EQ(DescribeRun(shaded, {}, 0, 0, {}).run.color, 0xFFFFFFu);
    EXPECT_EQ(DescribeRun(shaded, {}, 0, 0, {0, false}).run.color, FI_CHARRUN::kAutomaticColor);
    shaded.shd.cvBack = 0x808080;
    EXPECT_EQ(DescribeRun(shaded, {}, 0, 0, {}).run.color, FI_CHARRUN::kAutomaticColor);
    CWChp highlighted;
    highlighted.fHighlight = 1;
    highlighted.icoHighlight = 7;
    EXPECT_EQ(DescribeRun(highlighted, {}, 0, 0, {}).run.shading, 0x00FFFFu);
}

}  // namespace
}  // namespace pvword::test
