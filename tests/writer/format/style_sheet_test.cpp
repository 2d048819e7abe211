/*
 * Feeds host styles to CFStyleSheet and reads the written sheet back style by style. Sheet wires
 * up what the builder needs and collects the host's styles; Build runs the builder, and ReadStsh
 * splits its bytes into slots whose index is the style's istd. Slots 0 to 15 belong to the
 * template, so host styles without a built-in place land from 16 on, in the order of adding. A
 * baseId counts host styles from 1, so baseId 1 is the first style added.
 */
#include "writer/format/style_sheet.h"

#include "platform/base/byte_reader.h"
#include "writer/format/grpprl.h"
#include "writer/format/style_template.h"

namespace pvword::fltexp::test {
namespace {

using ::testing::ElementsAre;

// Members are constructed in the order of declaration, and later ones are built from earlier ones:
// lists from tabs and data, listTables from fonts, sheet from lists, tabs, fonts and listTables.
// Reordering them would hand over objects not yet constructed.
struct Sheet {
    DefaultTabs tabs;
    WordStream data;
    CFPropertyLists lists{tabs, data};
    CFFontTable fonts;
    CFListTables listTables{fonts.SymbolFont()};
    CFStyleSheet sheet{lists, tabs, fonts, listTables};
    Vector<FE_STYLE> styles;
    Vector<FE_FORMAT> formats;

    // The reference points into the styles vector, so it holds only until the next Add, which may
    // move the elements. A non-zero sti marks the style as built in; Normal has sti 0, so a test
    // that wants it built in sets builtIn itself.
    FE_STYLE& Add(HostStyleRecord::Kind kind, WStringView name, u16 sti = 0) {
        FE_STYLE& style = styles.emplace_back();
        style.record.kind = kind;
        style.record.builtIn = sti != 0 ? 1 : 0;
        style.record.sti = sti;
        style.record.charFormat.height = -200;
        style.record.charFormat.weight = FI_CHARFORMAT::kNormal;
        style.record.paraFormat.lineSpacing = 100;
        style.record.paraFormat.border = 0x20;
        for (auto& stop : style.record.paraFormat.tabs) stop = {TabStop::kLeft, TabStop::kUnusedPosition};
        style.name = WString(name);
        style.kind = kind;
        return style;
    }

    // On success formats can be indexed by host style, in the order of adding; on failure it is
    // empty.
    bool Build() { return sheet.BuildStyleSheet(styles, {}, formats); }
};

// In a paragraph style, upxs holds the paragraph properties at 0 and the character properties at
// 1. A character style has the latter alone, at 0.
struct ReadStd {
    u16 sti = 0;
    u16 kind = 0;
    u16 istdBase = 0;
    WString name;
    Vector<Bytes> upxs;
};

// [MS-DOC] 2.9.271: the STDs of a style sheet by istd; an empty slot is absent.
Vector<std::optional<ReadStd>> ReadStsh(ByteSpan stsh) {
    ByteReader reader(stsh);
    reader.Skip(reader.U16());
    Vector<std::optional<ReadStd>> stds;
    while (!reader.AtEnd()) {
        const u16 size = reader.U16();
        // An empty slot still takes an index; leaving it out would shift the istd of the styles
        // behind it.
        if (size == 0) {
            stds.emplace_back();
            continue;
        }
        ByteReader std = reader.Sub(size);
        const StdfBase base = std.Read<StdfBase>();
        ReadStd read{static_cast<u16>(kStdSti.Of(base.sti)),
                     static_cast<u16>(kStdKind.Of(base.stk)),
                     static_cast<u16>(kStdIstdBase.Of(base.stk)),
                     {},
                     {}};
        read.name = std.Utf16(std.U16());
        // Steps over the zero that ends the name, which the character count does not include.
        std.Skip(2);
        for (u32 upx = 0; upx < kStdUpxCount.Of(base.cupx); ++upx) {
            const ByteSpan bytes = std.Take(std.U16());
            read.upxs.emplace_back(bytes.begin(), bytes.end());
            // Property lists start at even offsets within the style, so one that ends at an odd
            // offset is followed by a padding byte. Without this step the next length would be
            // read one byte early.
            if (std.Position() % 2) std.Skip(1);
        }
        stds.push_back(std::move(read));
    }
    return stds;
}

TEST(StyleSheet, WithoutHostStylesTheTemplateAlone) {
    Sheet s;
    EXPECT_TRUE(s.Build());
    EXPECT_EQ(s.sheet.Contents().size(), 178u);
    EXPECT_EQ(ByteReader(s.sheet.Contents()).Skip(2).U16(), 15u);
    const auto stds = ReadStsh(s.sheet.Contents());
    ASSERT_EQ(stds.size(), 16u);
    EXPECT_EQ(stds[0]->name, u"Standard");
    EXPECT_EQ(stds[10]->name, u"Absatz-Standardschriftart");
    EXPECT_EQ(stds[10]->sti, 65);
    EXPECT_FALSE(stds[1].has_value());

    Sheet german;
    // Has to come before Build, which puts the language into the template's character properties.
    // 0x0407 is German.
    german.lists.SetDocumentLanguage(0x0407);
    german.Build();
    EXPECT_EQ(german.sheet.Contents().size(), 174u);
    const Vector<Sprm> chpx = ParseGrpprl(ReadStsh(german.sheet.Contents())[0]->upxs[1]);
    EXPECT_EQ(chpx.size(), 5u);
    EXPECT_EQ(chpx[1].Value(), 0x0407u);
}

// The first Heading 1 gets its built-in slot 1. The second claims the same slot, and from that
// clash on styles go behind the template: 16 for the second Heading 1, 17 for Heading 2, although
// slot 2 is empty. The character style with sti 65 adds nothing, and slot 10 keeps the template's
// entry.
TEST(StyleSheet, BuiltInStylesTakeTheirSlotUntilTwoClash) {
    Sheet s;
    s.Add(HostStyleRecord::kCharacterStyle, u"Default Paragraph Font", 65);
    s.Add(HostStyleRecord::kParagraphStyle, u"Heading 1", 1);
    s.Add(HostStyleRecord::kParagraphStyle, u"Heading 1 again", 1);
    s.Add(HostStyleRecord::kParagraphStyle, u"Heading 2", 2);
    ASSERT_TRUE(s.Build());
    EXPECT_EQ(s.formats[0].kind, StyleKind::kNone);
    EXPECT_EQ(s.formats[1].istd, 1);
    EXPECT_EQ(s.formats[2].istd, 16);
    EXPECT_EQ(s.formats[3].istd, 17);
    EXPECT_EQ(s.formats[3].sti, CFStyleSheet::kUserSti);
    const auto stds = ReadStsh(s.sheet.Contents());
    ASSERT_EQ(stds.size(), 18u);
    EXPECT_EQ(stds[1]->name, u"Heading 1");
    EXPECT_EQ(stds[1]->sti, 1);
    EXPECT_EQ(stds[10]->name, u"Absatz-Standardschriftart");
    EXPECT_EQ(stds[17]->name, u"Heading 2");
    EXPECT_EQ(ByteReader(s.sheet.Contents()).Skip(2).U16(), 18u);
}

TEST(StyleSheet, ANormalStyleWithStopsEvery720SetsTheDefaultInterval) {
    Sheet s;
    FE_STYLE& normal = s.Add(HostStyleRecord::kParagraphStyle, u"Normal", 0);
    normal.record.builtIn = 1;
    // Stops at 720 and 1440 are multiples of one distance, which becomes the default interval.
    // Both still count as stops of the style.
    normal.record.paraFormat.tabs[0] = {TabStop::kLeft, 720};
    normal.record.paraFormat.tabs[1] = {TabStop::kLeft, 1440};
    ASSERT_TRUE(s.Build());
    EXPECT_EQ(s.tabs.Interval(), 720u);
    EXPECT_EQ(s.formats[0].istd, 0);
    EXPECT_EQ(s.formats[0].tabCount, 2);
}

TEST(StyleSheet, ACharacterStyleWritesOnlyWhatItSets) {
    Sheet s;
    FE_STYLE& strong = s.Add(HostStyleRecord::kCharacterStyle, u"Strong");
    strong.record.charFormat.weight = FI_CHARFORMAT::kBold;
    strong.record.charFormat.italic = 1;
    // Italic is set in the record but not named here, so only bold may be written.
    strong.ownProperties = char_property::kBold;
    ASSERT_TRUE(s.Build());
    const auto stds = ReadStsh(s.sheet.Contents());
    const ReadStd& std = *stds[16];
    EXPECT_EQ(std.kind, 2);
    EXPECT_EQ(std.istdBase, CFStyleSheet::kNoBase);
    ASSERT_EQ(std.upxs.size(), 1u);
    EXPECT_THAT(CodesOf(ParseGrpprl(std.upxs[0])), ElementsAre(sprm::kCFBold));

    Sheet based;
    based.Add(HostStyleRecord::kParagraphStyle, u"Normal");
    // baseId 1 names Normal, a paragraph style, which cannot be the base of a character style; the
    // default paragraph font takes its place.
    based.Add(HostStyleRecord::kCharacterStyle, u"Emphasis").record.baseId = 1;
    ASSERT_TRUE(based.Build());
    EXPECT_EQ(ReadStsh(based.sheet.Contents())[17]->istdBase, CFStyleSheet::kDefaultParagraphFont);
}

TEST(StyleSheet, AStyleBasedOnAnotherWritesWhatDiffersFromIt) {
    Sheet s;
    s.Add(HostStyleRecord::kParagraphStyle, u"Body");
    FE_STYLE& quote = s.Add(HostStyleRecord::kParagraphStyle, u"Quote");
    quote.record.baseId = 1;
    quote.record.nextId = 1;
    quote.record.paraFormat.leftIndent = 567;
    ASSERT_TRUE(s.Build());
    const auto stds = ReadStsh(s.sheet.Contents());
    const ReadStd& std = *stds[17];
    EXPECT_EQ(std.istdBase, 16);
    ByteReader papx(std.upxs[0]);
    // The paragraph list opens with the istd of the style itself, 17. Only the left indent differs
    // from the base, and it is written under both its codes. The runs match the base's, so the
    // character list is empty.
    EXPECT_EQ(papx.U16(), 17u);
    EXPECT_THAT(CodesOf(ParseGrpprl(papx.Rest())), ElementsAre(sprm::kPDxaLeft80, sprm::kPDxaLeft));
    EXPECT_TRUE(std.upxs[1].empty());
    // A style without a base names every property of its runs, its language among them.
    const ReadStd& body = *stds[16];
    EXPECT_EQ(body.istdBase, CFStyleSheet::kNoBase);
    EXPECT_NE(Find(ParseGrpprl(body.upxs[1]), sprm::kCRgLid0), nullptr);
    EXPECT_NE(Find(ParseGrpprl(body.upxs[1]), sprm::kCHps), nullptr);
}

TEST(StyleSheet, AStyleThatCannotBeStoredLeavesTheTemplateAlone) {
    Sheet s;
    s.Add(HostStyleRecord::kParagraphStyle, u"Body");
    // 33000 characters take 66000 bytes, more than the 65535 that a style's 16-bit size can
    // express. The failure covers the whole sheet: Body, which would fit, is not kept either.
    s.Add(HostStyleRecord::kParagraphStyle, WString(33000, u'n'));
    EXPECT_FALSE(s.Build());
    EXPECT_EQ(s.sheet.Contents().size(), 178u);
    EXPECT_TRUE(s.formats.empty());
    EXPECT_FALSE(s.lists.StyleSheetMode());
}

// Caption text is based on a style added after it. Slots keep the host's order, 16 and 17, but the
// base has to be worked out first for the difference in weight to be found. Loop names itself with
// baseId 3 and ends up without a base.
TEST(StyleSheet, BasesComeFirstWhateverTheHostsOrder) {
    Sheet s;
    FE_STYLE& caption = s.Add(HostStyleRecord::kParagraphStyle, u"Caption text");
    caption.record.baseId = 2;
    caption.record.charFormat.weight = FI_CHARFORMAT::kNormal;
    FE_STYLE& heading = s.Add(HostStyleRecord::kParagraphStyle, u"Caption");
    heading.record.charFormat.weight = FI_CHARFORMAT::kBold;
    FE_STYLE& loop = s.Add(HostStyleRecord::kParagraphStyle, u"Loop");
    loop.record.baseId = 3;
    ASSERT_TRUE(s.Build());
    const auto stds = ReadStsh(s.sheet.Contents());
    ASSERT_EQ(stds.size(), 19u);
    EXPECT_EQ(stds[16]->name, u"Caption text");
    EXPECT_EQ(stds[16]->istdBase, 17);
    // Not bold, unlike its base.
    const Vector<Sprm> chpx = ParseGrpprl(stds[16]->upxs[1]);
    const Sprm* bold = Find(chpx, sprm::kCFBold);
    ASSERT_NE(bold, nullptr);
    EXPECT_EQ(bold->Value(), 0u);
    EXPECT_EQ(stds[18]->istdBase, CFStyleSheet::kNoBase);
}

}  // namespace
}  // namespace pvword::fltexp::test
