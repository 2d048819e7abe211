#include "reader/format/style_sheet.h"

#include <gtest/gtest.h>

#include "common/msdoc/sprm.h"
#include "format_fixtures.h"
#include "platform/base/byte_reader.h"
#include "support/bytes.h"

namespace pvword::test {
namespace {

using namespace sprm;

// Counts the property lists that reach the interpreter.
struct CountingGrpprl final : GrpprlHandler {
    GrpprlHandler* next = nullptr;
    int calls = 0;
    void ApplyGrpprl(CWState& target, ByteSpan grpprl, u8 filter) override {
        ++calls;
        next->ApplyGrpprl(target, grpprl, filter);
    }
};

TEST(StyleSheet, StandardFontsDependOnTheLengthOfTheHeader) {
    FormatRig rig;
    Bytes sheet = StyleSheet({{u"Normal"}}, {1, 2, 9});
    ASSERT_TRUE(rig.styles.Read(sheet, 5, StyleSheetFormat::kWord97));
    EXPECT_EQ(rig.defaults.fonts, (std::array<u16, 4>{1, 2, 0, 0}));  // 9 is beyond the five fonts

    // Far-East versions on the Macintosh swapped the bytes of the font for other text.
    ASSERT_TRUE(rig.styles.Read(StyleSheet({{u"Normal"}}, {1, 2, 0x0300}), 5, StyleSheetFormat::kWord6FarEastMac));
    EXPECT_EQ(rig.defaults.fonts[kOtherFont], 3);
    ASSERT_TRUE(rig.styles.Read(StyleSheet({{u"Normal"}}, {1, 2, 0x0300}), 5, StyleSheetFormat::kWord6));
    EXPECT_EQ(rig.defaults.fonts[kOtherFont], 0);

    // A 14-byte header has only the ASCII font: the others take it.
    Bytes shortSheet = sheet;
    shortSheet[0] = 14;
    shortSheet.erase(shortSheet.begin() + 2 + 14, shortSheet.begin() + 2 + 18);
    ASSERT_TRUE(rig.styles.Read(shortSheet, 5, StyleSheetFormat::kWord97));
    EXPECT_EQ(rig.defaults.fonts, (std::array<u16, 4>{1, 1, 1, 1}));
}

TEST(StyleSheet, DamageAndAbsence) {
    FormatRig rig;
    EXPECT_FALSE(rig.styles.Read(Hex("12"), 1, StyleSheetFormat::kWord97));
    EXPECT_FALSE(rig.styles.Read(Hex("1200 0100"), 1, StyleSheetFormat::kWord97));  // the STSHI runs past the end
    EXPECT_EQ(rig.styles.Count(), 0u);

    Bytes sheet = StyleSheet({{u"Normal"}, {u"Second"}});
    Bytes many = sheet;
    many[2] = 200;  // 200 styles in the bytes of two
    EXPECT_EQ(ErrorOf([&] { rig.styles.Read(many, 1, StyleSheetFormat::kWord97); }), ErrorCode::kDamaged);
}

// Some writers store a length that cuts the last STD short: the document is read, the STD keeps what is there.
TEST(StyleSheet, AnStdCutShortByTheStoredLengthKeepsWhatIsThere) {
    FormatRig rig;
    const Bytes whole = StyleSheet({{u"Normal", 1, 4095, 0, Sprm(kPJc, {1})},
                                    {u"Second", 1, 0, 0, Sprm(kPFKeep, {1}), Sprm(kCFBold, {1})},
                                    {u"Third", 1, 0, 0, Sprm(kPJc, {2})}});
    const Bytes third = StyleSheet({{u"Third", 1, 0, 0, Sprm(kPJc, {2})}});
    const size_t thirdStdBytes = third.size() - (2 + 18);  // its length word and STD, after the header
    // The sheet ends inside the second style's character list; the third style is then beyond the end.
    const Bytes cut(whole.begin(), whole.end() - thirdStdBytes - 2);
    ASSERT_TRUE(rig.styles.Read(cut, 1, StyleSheetFormat::kWord97));
    ASSERT_EQ(rig.styles.Count(), 3u);
    EXPECT_EQ(rig.styles.Record(0).chainState, 1);
    EXPECT_EQ(rig.styles.Record(1).chainState, 2);  // its paragraph list is whole
    EXPECT_EQ(rig.styles.Record(2).chainState, CFStyleRecord::kUnusable);
    rig.styles.SelectStyle(1);
    EXPECT_EQ(rig.styles.StyleState().pap.fKeep, 1);
    EXPECT_EQ(rig.styles.StyleState().chp.fBold, 0);  // the cut character list is not applied
}

TEST(StyleSheet, ChainsRunFromTheRootBaseAndLoopsAreCut) {
    FormatRig rig;
    const Bytes sheet = StyleSheet({
        {u"Normal", 1, 4095, 0, Sprm(kPJc, {1})},
        {u"Child", 1, 0, 0, Sprm(kPFKeep, {1}), Sprm(kCFBold, {1})},
        {u"Self", 1, 2, 0, Sprm(kPJc, {3})},
        {u"LoopA", 1, 4, 0, Sprm(kPJc, {2})},
        {u"LoopB", 1, 3, 0, Sprm(kPFKeepFollow, {1})},
        {u"Bare", 1, 0},
        {u"Unusable", 3},
        {u"OnUnusable", 1, 6, 0, Sprm(kPJc, {2})},
    });
    ASSERT_TRUE(rig.styles.Read(sheet, 1, StyleSheetFormat::kWord97));
    EXPECT_EQ(rig.styles.Record(0).chainState, 1);
    EXPECT_EQ(rig.styles.Record(1).chainState, 2);
    EXPECT_EQ(rig.styles.Record(2).chainState, 1);
    EXPECT_EQ(rig.styles.Record(3).chainState, 2);  // LoopB resolved as a root under it
    EXPECT_EQ(rig.styles.Record(4).chainState, 1);
    EXPECT_EQ(rig.styles.Record(5).chainState, 1);  // no lists of its own: only its base's
    EXPECT_EQ(rig.styles.Record(6).chainState, CFStyleRecord::kUnusable);
    EXPECT_EQ(rig.styles.Record(7).chainState, CFStyleRecord::kUnusable);

    rig.styles.SelectStyle(1);
    const CWState& style = rig.styles.StyleState();
    EXPECT_EQ(style.pap.jc, 1);
    EXPECT_EQ(style.pap.fKeep, 1);
    EXPECT_EQ(style.chp.fBold, 1);
    EXPECT_EQ(style.pap.istd, 1);
}

TEST(StyleSheet, DeepChainsAreBounded) {
    Bytes sheet;
    ByteWriter writer(sheet);
    constexpr u16 kCount = 3000;
    writer.U16(18).U16(kCount).U16(10).Zeros(14);
    for (u16 istd = 0; istd < kCount; ++istd) {
        // Each style based on the next one, with one sprm of its own.
        const Bytes papx = Sprm(kPJc, {1});
        writer.U16(24).U16(0xFFE).U16(static_cast<u16>(1 | (istd + 1) % kCount << 4));
        writer.U16(2).U16(0).U16(0).U16(0).U16(0).U16(5).U16(0).Append(papx).U8(0).U16(0);
    }
    FormatRig rig;
    ASSERT_TRUE(rig.styles.Read(sheet, 1, StyleSheetFormat::kWord97));
    EXPECT_LE(rig.styles.Record(0).chainState, static_cast<i32>(kMaxStyleChain) + 1);
    rig.styles.SelectStyle(0);
    EXPECT_EQ(rig.styles.StyleState().pap.jc, 1);
}

TEST(StyleSheet, TheCacheExpandsAStyleOnceUntilFiveOthersPushItOut) {
    FormatRig rig;
    CountingGrpprl counting;
    counting.next = &rig.interpreter;
    rig.slots.grpprl = &counting;
    std::initializer_list<StyleSpec> styles = {
        {u"S0", 1, 4095, 0, Sprm(kPJc, {1})}, {u"S1", 1, 4095, 0, Sprm(kPJc, {2})},
        {u"S2", 1, 4095, 0, Sprm(kPJc, {3})}, {u"S3", 1, 4095, 0, Sprm(kPJc, {1})},
        {u"S4", 1, 4095, 0, Sprm(kPJc, {2})}, {u"S5", 1, 4095, 0, Sprm(kPJc, {3})},
    };
    ASSERT_TRUE(rig.styles.Read(StyleSheet(styles), 1, StyleSheetFormat::kWord97));
    rig.styles.SelectStyle(0);
    rig.styles.SelectStyle(0);
    EXPECT_EQ(counting.calls, 1);
    for (u32 istd = 1; istd <= 4; ++istd) rig.styles.SelectStyle(istd);
    rig.styles.SelectStyle(0);
    EXPECT_EQ(counting.calls, 5);  // still cached
    EXPECT_EQ(rig.styles.StyleState().pap.jc, 1);
    for (u32 istd = 1; istd <= 5; ++istd) rig.styles.SelectStyle(istd);
    EXPECT_EQ(counting.calls, 6);
    rig.styles.SelectStyle(0);
    EXPECT_EQ(counting.calls, 7);  // pushed out by the sixth
    rig.styles.SelectStyle(99);    // beyond the sheet: style 0
    EXPECT_EQ(rig.styles.CurrentIndex(), 0);
}

TEST(StyleSheet, StylesThroughTheInterpreter) {
    FormatRig rig;
    const Bytes sheet = StyleSheet({
        {u"Normal", 1, 4095, 0, Sprm(kPJc, {1})},
        {u"Centred", 1, 0, 0, Sprm(kPJc, {2}), Sprm(kCFItalic, {1})},
        {.name = u"Strong", .sgc = 2, .chpx = Sprm(kCFBold, {1})},
    });
    ASSERT_TRUE(rig.styles.Read(sheet, 1, StyleSheetFormat::kWord97));
    rig.current.pap.fInTable = 1;
    rig.Apply(Sprm16(kPIstd, 1));
    EXPECT_EQ(rig.current.pap.jc, 2);
    EXPECT_EQ(rig.current.pap.istd, 1);
    EXPECT_EQ(rig.current.pap.fInTable, 1);

    // In a run's CHPX, toggles after a character style compare with that style.
    rig.styles.SelectStyle(1);
    const FlagScope run(rig.signals.applyingRunChpx, true);
    rig.Apply(Join({Sprm16(kCIstd, 2), Sprm(kCFBold, {0x81})}));
    EXPECT_EQ(rig.current.chp.istd, 2);
    EXPECT_EQ(rig.current.chp.fBold, 0);
    EXPECT_EQ(rig.styles.CurrentIndex(), -1);
}

// A style handler of the older formats, whose style table leaves gaps.
struct CodedStyles final : StyleHandler {
    Vector<u32> expanded;
    void ExpandStyle(CWState& target, u32 istd, u8) override {
        expanded.push_back(istd);
        target.pap.jc = static_cast<u8>(istd % 4);
    }
    bool HasStyle(u32 istd) const override { return istd != 5; }
};

TEST(StyleSheet, StyleCodesOfTheOlderFormats) {
    FormatRig rig;
    CodedStyles coded;
    rig.slots.style = &coded;
    rig.styles.UseStyleCodes(256);
    rig.styles.SelectStyle(3);
    EXPECT_EQ(rig.styles.StyleState().pap.jc, 3);
    rig.styles.SelectStyle(5);  // no such style: the default style
    EXPECT_EQ(rig.styles.CurrentIndex(), 0);
    EXPECT_EQ(coded.expanded, (Vector<u32>{3, 0}));
    EXPECT_TRUE(rig.styles.ApplyStyle(7, rig.current, kParagraphPart));
    EXPECT_EQ(rig.current.pap.jc, 3);
}

// Fills every format field, so that what a character style keeps shows.
struct FillingFormatter final : HostStyleFormatter {
    void FormatStyle(bool, HostStyleRecord& record) override {
        record.charFormat.height = -240;
        record.charFormat.weight = FI_CHARFORMAT::kBold;
        record.charFormat.italic = 1;
        record.charFormat.charset = 2;
        record.color = 0x123456;
    }
    WString DecodeName(ByteSpan name) override { return WString(name.begin(), name.end()); }
};

struct HostStyle {
    HostStyleRecord record;
    WString name;
};

Vector<HostStyle> ParseHostStyles(const Bytes& bytes) {
    Vector<HostStyle> styles;
    ByteReader reader(bytes);
    while (!reader.AtEnd()) {
        const HostStyleRecord record = reader.Read<HostStyleRecord>();
        WString name = reader.Utf16(record.nameLength / 2);
        name.pop_back();
        styles.push_back({record, name});
    }
    return styles;
}

TEST(StyleSheet, HostStyleRecords) {
    FormatRig rig;
    Vector<StyleSpec> specs(24, StyleSpec{.empty = true});
    specs[0] = {u"Normal", 1, 4095, 0, Sprm(kPJc, {1}), {}, 0};
    specs[1] = {u"Heading 1,H1", 1, 0, 0, Sprm(kPJc, {2}), {}, 1};
    specs[2] = {u",alias", 1, 0, 2};
    specs[10] = {u"Default Paragraph Font", 2, 4095, 0, {}, {}, 65};
    specs[11] = {.name = u"Strong", .sgc = 2, .istdBase = 10, .chpx = Sprm(kCFBold, {1})};
    specs[23] = {u"", 1, 0};
    Bytes sheet = StyleSheet({});
    sheet[2] = 24;
    for (const StyleSpec& spec : specs) {
        const Bytes one = StyleSheet({spec});
        sheet.insert(sheet.end(), one.begin() + 20, one.end());
    }
    ASSERT_TRUE(rig.styles.Read(sheet, 1, StyleSheetFormat::kWord97));
    FillingFormatter formatter;
    u32 count = 0;
    const Vector<HostStyle> styles = ParseHostStyles(rig.styles.BuildHostStyles(formatter, rig.current, count));
    ASSERT_EQ(count, 5u);
    ASSERT_EQ(styles.size(), 5u);
    EXPECT_EQ(styles[0].name, u"Normal");
    EXPECT_EQ(styles[0].record.builtIn, 1);
    EXPECT_EQ(styles[1].name, u"Heading 1");
    EXPECT_EQ(styles[1].record.baseId, 1);
    EXPECT_EQ(styles[1].record.sti, 1);
    EXPECT_EQ(styles[2].name, u"style_2");
    EXPECT_EQ(styles[2].record.nextId, 0);  // the style itself follows
    EXPECT_EQ(styles[3].name, u"Strong");
    EXPECT_EQ(styles[3].record.kind, HostStyleRecord::kCharacterStyle);
    EXPECT_EQ(styles[3].record.changedChpMask, u32{kChangedBold});
    EXPECT_EQ(styles[3].record.charFormat.weight, FI_CHARFORMAT::kBold);
    EXPECT_EQ(styles[3].record.charFormat.italic, 0);
    EXPECT_EQ(styles[3].record.charFormat.height, 0);
    EXPECT_EQ(styles[3].record.color, 0u);
    EXPECT_EQ(styles[4].name, u"style_23");
    EXPECT_EQ(styles[4].record.length, HostStyleRecord::kLength + styles[4].record.nameLength);
    EXPECT_EQ(rig.styles.HostIds()[10], 1);
    EXPECT_EQ(rig.styles.HostIds()[11], 4);
    EXPECT_EQ(rig.current.pap.jc, 0);  // reset after the last style
}

}  // namespace
}  // namespace pvword::test
