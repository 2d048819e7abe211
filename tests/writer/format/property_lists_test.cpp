/*
 * Checks the property lists that CFPropertyLists builds for paragraphs (PAPX) and runs (CHPX).
 * Each test sets up a style and a paragraph or run, builds the list and parses it back into sprms,
 * which should hold just the differences from the style. Border joins need CheckBorderJoin first,
 * since it sets the flags from which the line between paragraphs is written.
 */
#include "writer/format/property_lists.h"

#include "writer/format/border.h"
#include "writer/format/grpprl.h"

namespace pvword::fltexp::test {
namespace {

using ::testing::ElementsAre;

// A builder with a style and a paragraph that start out alike, so a test changes only what it is
// about.
struct Lists {
    DefaultTabs tabs;
    WordStream data;
    // Members are initialised in order of declaration, so tabs and data must stay above this one.
    CFPropertyLists lists{tabs, data};
    FE_FORMAT style;

    Lists() {
        // Both sides get the default stops; otherwise a difference in tabs could add a sprm to
        // tests that are not about tabs.
        style.paragraph.tabs = tabs.Stops();
        pap.format.tabs = tabs.Stops();
    }

    FE_PAP pap;

    // The PapxInFkp read back: istd and sprms.
    std::pair<u16, Vector<Sprm>> Papx() {
        lists.BuildPapx(pap, style, false);
        const ByteSpan papx = lists.Papx();
        // An empty list reads as istd 0 without sprms, the form of a paragraph that matches its
        // style.
        if (papx.empty()) return {0, {}};
        ByteReader reader(papx);
        u8 cb = reader.U8();
        // A nonzero cb stands for 2 * cb - 1 bytes, which suits odd lengths. For even ones cb is 0
        // and a second byte counts pairs: 00 01 announces two bytes, an istd alone.
        const size_t length = cb != 0 ? 2u * cb - 1 : 2u * reader.U8();
        EXPECT_EQ(reader.Remaining(), length);
        ByteReader body = reader.Sub(length);
        const u16 istd = body.U16();
        return {istd, ParseGrpprl(body.Rest())};
    }

    // The run is not const because BuildChpx clears its languageFromDocument mark. Forced
    // properties are written even where they equal the style's.
    Vector<Sprm> Chpx(FE_CHP& chp, u16 force = 0) {
        lists.BuildChpx(chp, style, force);
        const ByteSpan chpx = lists.Chpx();
        if (chpx.empty()) return {};
        // The first byte counts those after it, not itself.
        EXPECT_EQ(chpx[0] + 1u, chpx.size());
        return ParseGrpprl(chpx.subspan(1));
    }
};

TEST(ParagraphList, AParagraphLikeItsStyleIsItsIstdAloneOrNothing) {
    Lists l;
    l.pap.istd = 17;
    l.lists.BuildPapx(l.pap, l.style, false);
    EXPECT_EQ(Bytes(l.lists.Papx().begin(), l.lists.Papx().end()), Hex("00 01 11 00"));
    l.pap.istd = 0;
    l.lists.BuildPapx(l.pap, l.style, false);
    // With istd 0 and no differences even the istd is left out.
    EXPECT_TRUE(l.lists.Papx().empty());
}

TEST(ParagraphList, EncodesLineSpacingSoThatItReadsBackAlike) {
    struct Case {
        u16 spacing;
        u16 flags;
        i16 dyaLine;
        u16 multiple;
    };
    // Single spacing is 240 240ths of a line: 240 twips would read back as at least 12 points.
    const Case cases[] = {{100, 0, 240, 1},
                          {150, 0, 360, 1},
                          {kLineSpacingInTwips | 240, 0, 240, 0},
                          {kLineSpacingInTwips | 240, para_flag::kExactSpacing, -240, 0}};
    for (const Case& c : cases) {
        Lists l;
        // A spacing that none of the cases has, so that the sprm must be written.
        l.style.paragraph.lineSpacing = 200;
        l.pap.format.lineSpacing = c.spacing;
        l.pap.format.flags = c.flags;
        const Vector<Sprm> sprms = l.Papx().second;
        const Sprm* line = Find(sprms, sprm::kPDyaLine);
        ASSERT_NE(line, nullptr) << c.spacing;
        // The low word is the spacing, signed because an exact height is stored as a negative
        // number; the high word tells whether it is a multiple of a line. 150 percent gives 150 *
        // 240 / 100 = 360 with a multiple of 1.
        EXPECT_EQ(static_cast<i16>(line->Value() & 0xFFFF), c.dyaLine);
        EXPECT_EQ(line->Value() >> 16, c.multiple);
    }
}

TEST(ParagraphList, WritesOnlyWhatDiffersFromTheStyleInItsOrder) {
    Lists l;
    l.pap.istd = 3;
    l.pap.format.flags = para_flag::kWidowControl | para_flag::kKeepWithNext | para_flag::kAlignCentre;
    l.pap.format.leftIndent = 720;
    l.pap.format.spaceAfter = 120;
    // The same as the paragraph's, so no sprm for the space after is expected.
    l.style.paragraph.spaceAfter = 120;
    const auto [istd, sprms] = l.Papx();
    EXPECT_EQ(istd, 3);
    EXPECT_THAT(CodesOf(sprms),
                ElementsAre(sprm::kPFKeepFollow, sprm::kPJc80, sprm::kPJc, sprm::kPDxaLeft80, sprm::kPDxaLeft));
    EXPECT_EQ(sprms[1].Value(), 1u);
    EXPECT_EQ(sprms[4].Value(), 720u);
}

// Its level has the paragraph's indents, and the reader takes the paragraph's own after the level's: without them
// the style's would show.
TEST(ParagraphList, AListParagraphAtTheMarginUndoesItsStylesIndents) {
    Lists l;
    l.style.paragraph.leftIndent = 360;
    l.style.paragraph.firstLineIndent = -360;
    l.pap.listOverride = 2;
    l.pap.listLevel = 1;
    const Vector<Sprm> sprms = l.Papx().second;
    EXPECT_THAT(CodesOf(sprms), ElementsAre(sprm::kPIlvl, sprm::kPIlfo, sprm::kPDxaLeft80, sprm::kPDxaLeft,
                                            sprm::kPDxaLeft180, sprm::kPDxaLeft1));
    // The explicit zeros are what cancels the style's 360 and -360.
    EXPECT_EQ(sprms[3].Value(), 0u);
    EXPECT_EQ(sprms[5].Value(), 0u);
}

TEST(ParagraphList, LeavesOutDefaultStopsAndTheStopsOfTheStyle) {
    Lists l;
    // Stops at 1134 and 2268 are Word's defaults; the style's own 500 stays, its 900 goes, 3000 is new.
    l.style.paragraph.tabs = {};
    l.style.paragraph.tabs[0] = {u8(TabKind::kLeft), 500};
    l.style.paragraph.tabs[1] = {u8(TabKind::kLeft), 900};
    // Limits the style's stops to the two set above.
    l.style.tabCount = 2;
    l.pap.format.tabs = {};
    l.pap.format.tabs[0] = {u8(TabKind::kLeft), 500};
    l.pap.format.tabs[1] = {u8(TabKind::kCentre), 3000};
    const Vector<Sprm> sprms = l.Papx().second;
    ASSERT_THAT(CodesOf(sprms), ElementsAre(sprm::kPChgTabsPapx));
    // Seven bytes follow the count: one stop deleted at 0x0384 = 900, then one added at 0x0BB8 =
    // 3000 with the descriptor 1 for centred. The shared stop at 500 appears in neither part.
    EXPECT_EQ(sprms[0].operand, Hex("07 01 8403 01 B80B 01"));

    Lists defaults;
    defaults.pap.format.tabs = {};
    defaults.pap.format.tabs[0] = {u8(TabKind::kLeft), 1134};
    defaults.pap.format.tabs[1] = {u8(TabKind::kLeft), 2268};
    defaults.lists.BuildPapx(defaults.pap, defaults.style, false);
    // Stops that merely repeat the defaults make no difference, and with istd 0 nothing is left to
    // write.
    EXPECT_TRUE(defaults.lists.Papx().empty());
}

TEST(ParagraphList, TableParagraphsCarryTheirDepthAndRowEndsIstdZero) {
    Lists l;
    l.pap.istd = 5;
    l.pap.format.leftIndent = 100;
    l.pap.tableDepth = 2;
    l.pap.innerTableRowEnd = true;
    const auto [istd, sprms] = l.Papx();
    // The end of an inner row drops both the style 5 and the indent of 100 set above; only the
    // table sprms remain.
    EXPECT_EQ(istd, 0);
    EXPECT_THAT(CodesOf(sprms), ElementsAre(sprm::kPFInTable, sprm::kPItap, sprm::kPFInnerTtp));
    EXPECT_EQ(sprms[1].Value(), 2u);
}

TEST(ParagraphList, BordersNameTheSidesThatDifferAndTheLineBetween) {
    Lists l;
    l.pap.format.borderFlags = border_flag::kTop | border_flag::kBottom | border_flag::kDouble;
    // Both measures are in twips: 30 are 1.5 points, or 12 eighths, and 480 are 24 points, 0x18 in
    // the last byte.
    l.pap.format.borderWidth = 30;
    l.pap.format.borderSpacing = 480;
    l.style.paragraph.borderFlags = border_flag::kLeft | border_flag::kSingle;
    l.pap.betweenBorderWanted = true;
    const Vector<Sprm> sprms = l.Papx().second;
    EXPECT_THAT(CodesOf(sprms),
                ElementsAre(sprm::kPBrcTop80, sprm::kPBrcLeft80, sprm::kPBrcBottom80, sprm::kPBrcBetween80));
    // Width 12 eighths of a point, double, no colour, 24 points from the text.
    EXPECT_EQ(sprms[0].operand, Hex("0C 03 00 18"));
    // The style has a left border and the paragraph has none, so a zero border removes it. The
    // right side is absent from both and gets no sprm.
    EXPECT_EQ(sprms[1].Value(), 0u);
    EXPECT_EQ(sprms[3].operand, sprms[0].operand);
}

// Twips become eighths of a point, times 8 / 20: 2 gives 0.8 and is written as 1, while 700 gives
// 280 and is held at 255. The space is in whole points and stops at 31, the most its five bits can
// hold.
TEST(Brc80, LineWidthsStayVisibleAndWithinAByte) {
    EXPECT_EQ(Brc80LineWidth(0), 0u);
    EXPECT_EQ(Brc80LineWidth(2), 1u);
    EXPECT_EQ(Brc80LineWidth(15), 6u);
    EXPECT_EQ(Brc80LineWidth(30), 12u);
    EXPECT_EQ(Brc80LineWidth(700), 255u);
    EXPECT_EQ(Brc80Space(1000), 31u);
}

TEST(BorderJoin, ALineBetweenExactlyWhereTheHostDrawsOne) {
    constexpr u16 kBox = border_flag::kSides | border_flag::kSingle;
    struct Case {
        u16 paragraph;
        u16 style;
        bool between;
        bool undo;
    };
    const Case cases[] = {
        {kBox, 0, true, false},                             // a box of its own: lines between
        {kBox | border_flag::kJoinsNext, 0, false, false},  // one box without lines between
        {border_flag::kBottom | border_flag::kJoinsNext, 0, false, false},
        {kBox, kBox, false, false},                           // the style draws them already
        {kBox | border_flag::kJoinsNext, kBox, false, true},  // the style's lines are undone
        {border_flag::kSingle, kBox, false, true},            // no border, the style's lines undone
        {border_flag::kSingle, kBox | border_flag::kJoinsNext, false, false},
    };
    for (const Case& c : cases) {
        Lists l;
        l.pap.format.borderFlags = c.paragraph;
        l.style.paragraph.borderFlags = c.style;
        // Must come before Papx(), which writes the line between from the two flags set here.
        l.lists.CheckBorderJoin(l.pap, l.style);
        EXPECT_EQ(l.pap.betweenBorderWanted, c.between) << c.paragraph << " " << c.style;
        EXPECT_EQ(l.pap.nilBetweenBorderWanted, c.undo) << c.paragraph << " " << c.style;
        const Vector<Sprm> sprms = l.Papx().second;
        const Sprm* between = Find(sprms, sprm::kPBrcBetween80);
        EXPECT_EQ(between != nullptr, c.between || c.undo);
        if (c.undo && between) {
            // Undoing needs a sprm with a zero border; leaving it out would let the style's line
            // show.
            EXPECT_EQ(between->Value(), 0u);
        }
    }
}

TEST(RunList, WritesWhatDiffersOrIsForcedAndNeverFontZero) {
    Lists l;
    FE_CHP chp;
    EXPECT_TRUE(l.Chpx(chp).empty());
    // Forcing the font has no effect while its number is 0, which stands for no font; bold is
    // written although it equals the style's.
    EXPECT_THAT(CodesOf(l.Chpx(chp, char_property::kFont | char_property::kBold)), ElementsAre(sprm::kCFBold));

    chp.font = 3;
    chp.size = 24;
    chp.underline = underline_bit::kDouble;
    chp.textIco = 6;
    chp.textColour = 0x0000FF;
    chp.charIstd = 20;
    const Vector<Sprm> sprms = l.Chpx(chp);
    EXPECT_THAT(CodesOf(sprms), ElementsAre(sprm::kCIstd, sprm::kCRgFtc0, sprm::kCRgFtc1, sprm::kCRgFtc2, sprm::kCHps,
                                            sprm::kCKul, sprm::kCIco, sprm::kCCv));
    // Font numbers start at 1 and the file's indexes at 0, so font 3 is written as 2.
    EXPECT_EQ(sprms[1].Value(), 2u);
    EXPECT_EQ(sprms[5].Value(), 3u);
}

TEST(RunList, TheFirstRunWithALanguageMarkCarriesTheLanguage) {
    Lists l;
    FE_CHP chp;
    chp.flags.languageFromDocument = true;
    l.lists.SetDocumentLanguage(0x0407);
    const Vector<Sprm> german = l.Chpx(chp);
    EXPECT_THAT(CodesOf(german),
                ElementsAre(sprm::kCLidBi, sprm::kCRgLid0_80, sprm::kCRgLid1_80, sprm::kCRgLid0, sprm::kCRgLid1));
    EXPECT_EQ(german[0].Value(), 1025u);
    EXPECT_EQ(german[4].Value(), 0x0407u);
    // Building the list uses up the mark, so the same run built again has nothing to write.
    EXPECT_FALSE(chp.flags.languageFromDocument);
    EXPECT_TRUE(l.Chpx(chp).empty());

    chp.flags.languageFixed = true;
    const Vector<Sprm> fixed = l.Chpx(chp);
    EXPECT_EQ(fixed.size(), 6u);
    // A fixed language is written as 1033 even though the document's is still 0x0407, and the
    // no-proofing sprm makes a sixth.
    EXPECT_EQ(fixed[3].Value(), 1033u);
    EXPECT_EQ(fixed[5].code, sprm::kCFNoProof);
}

TEST(RunList, SpecialRunsNameWhatTheyAre) {
    Lists l;
    FE_CHP chp;
    chp.flags.picture = true;
    chp.flags.special = true;
    chp.picturePosition = 0x1234;
    const Vector<Sprm> sprms = l.Chpx(chp);
    EXPECT_THAT(CodesOf(sprms), ElementsAre(sprm::kCPicLocation, sprm::kCFSpec));
    // The picture's position is the operand of its own sprm, which comes before the one that marks
    // the character as special.
    EXPECT_EQ(sprms[0].Value(), 0x1234u);
}

}  // namespace
}  // namespace pvword::fltexp::test
