#include <gtest/gtest.h>

#include "reader/content/field_test_sink.h"

namespace pvword::test {
namespace {

constexpr u8 kRef = 3, kIf = 7, kPage = 33, kNumPages = 26, kPrivate = 77, kHyperlink = 88, kMacroButton = 51,
             kShape = 95;

WString Tokens(const HostPart& part) {
    WString tokens(part.data.size() / 2, u'\0');
    std::memcpy(tokens.data(), part.data.data(), tokens.size() * 2);
    return tokens;
}

WString TargetOf(const HostPart& part) { return Utf16UpToNul(part.data); }

TEST(FieldReader, InstructionsAreDroppedAndResultsKeptOrDroppedByType) {
    struct Case {
        WStringView text;
        Vector<u8> types;
        WStringView shown;
    } cases[] = {
        {u"a{ REF x |b}c", {kRef}, u"abc"},
        {u"a{ IF { PAGE |1} |b}c", {kIf, kPage}, u"abc"},        // a field in an instruction goes with it
        {u"a{ PRIVATE |b{ REF |c}}d", {kPrivate, kRef}, u"ad"},  // and so does PRIVATE, nested fields included
        {u"a{ PAGE |1}b", {kPage}, u"ab"},                       // a page number outside the margins: nothing
        {u"a}b|c{ REF |d}e", {kRef}, u"abcde"},                  // marks that close nothing are ignored
        {u"a{ MACROBUTTON Go Click here \\s|}b", {kMacroButton}, u"aClick here b"},
        {u"a{ MACROBUTTON \"My macro\" Press|}b", {kMacroButton}, u"aPressb"},
        // The picture after a placed shape in a SHAPE field's result draws the same shape again.
        {u"a{ SHAPE \\* MERGEFORMAT |\bpic}b", {kShape}, u"a\bb"},
        {u"a{ REF x |\bpic}b", {kRef}, u"a\bpicb"},
    };
    for (const Case& test : cases) {
        for (const bool stretches : {false, true}) {
            FieldBench bench;
            bench.Feed(test.text, test.types, stretches);
            EXPECT_EQ(bench.sink.builder.Text(), test.shown)
                << std::string(test.text.begin(), test.text.end()) << (stretches ? " in stretches" : "");
        }
    }
}

TEST(FieldReader, PageNumbersInMarginsBecomeRecordsInTheHostsNumberFormat) {
    FieldBench bench;
    bench.sink.story = StoryKind::kHeaders;
    bench.sink.section.pgnStart = 4;
    bench.Feed(u"Page { PAGE \\* roman |3} of { NUMPAGES \\* ALPHABETIC |9}", {kPage, kNumPages});
    EXPECT_EQ(bench.sink.builder.Text(), u"Page  of ");
    const HostPart* page = bench.Record(HostPartKind::kPageNumber);
    const HostPart* count = bench.Record(HostPartKind::kPageCount);
    ASSERT_TRUE(page && count);
    EXPECT_EQ(u32{page->head.value}, 7u << 16 | 4);
    EXPECT_EQ(u32{count->head.value}, 5u << 16);
    // Each record owns an empty run at the field's place.
    const auto& runs = bench.sink.builder.CharRuns();
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(u16{runs[1].recordId}, page->head.id);
    EXPECT_EQ(u16{runs[1].count}, 0);
    EXPECT_EQ(u16{runs[3].recordId}, count->head.id);

    FieldBench body;  // outside the margins the stored count stays
    body.Feed(u"{ NUMPAGES |9}", {kNumPages});
    EXPECT_EQ(body.sink.builder.Text(), u"9");
}

TEST(FieldReader, HyperlinksCoverTheirResultsOnlyWhenAskedFor) {
    FilterParams params{};
    params.version = kHostInterfaceVersion;
    params.options = PV_OPTION_HYPERLINKS;
    for (const bool stretches : {false, true}) {  // the instruction character by character, or at once
        FieldBench bench(&params);
        bench.Feed(u"See {HYPERLINK \"http://example.com/a\\\\b\" \\l \"top\" |the site}. {HYPERLINK \\l \"end\"|}",
                   {kHyperlink, kHyperlink}, stretches);
        EXPECT_EQ(bench.sink.builder.Text(), u"See the site. ");
        const auto& list = bench.sink.records.List();
        ASSERT_EQ(list.size(), 2u);
        EXPECT_EQ(list[0].head.kind, HostPartKind::kHyperlink);
        EXPECT_EQ(TargetOf(list[0]), u"http://example.com/a\\b#top");  // two backslashes stand for one
        EXPECT_EQ(list[1].head.kind, HostPartKind::kLocationLink);
        EXPECT_EQ(TargetOf(list[1]), u"end");
        const auto& runs = bench.sink.builder.CharRuns();
        ASSERT_GE(runs.size(), 4u);
        EXPECT_EQ(u16{runs[1].recordId}, list[0].head.id);
        EXPECT_EQ(u16{runs[1].count}, 8);                       // "the site"
        EXPECT_EQ(u16{runs.back().recordId}, list[1].head.id);  // the empty result got an empty run of its own
        EXPECT_EQ(u16{runs.back().count}, 0);
        EXPECT_EQ(bench.sink.records.Open().id, 0);
    }

    FieldBench plain;
    plain.Feed(u"{HYPERLINK \"http://example.com\" |site}", {kHyperlink});
    EXPECT_EQ(plain.sink.builder.Text(), u"site");
    EXPECT_TRUE(plain.sink.records.List().empty());
}

TEST(FieldReader, KeptFieldsCarryTheirTokenizedCode) {
    FilterParams params{};
    params.version = kHostInterfaceVersion;
    params.options = PV_OPTION_KEEP_FIELDS;
    static const char16_t kKept[] = u"REF\0PAGE\0";
    params.keptFields = kKept;
    FieldBench bench(&params);
    bench.Feed(u"{ REF  Mark \\h \\* MERGEFORMAT \\# |x{ PAGE \\* ARABIC |2}y}", {kRef, kPage});
    EXPECT_EQ(bench.sink.builder.Text(), u"x2y");  // the nested page number is not interpreted
    ASSERT_EQ(bench.sink.records.List().size(), 1u);
    const HostPart& kept = bench.sink.records.List()[0];
    EXPECT_EQ(kept.head.kind, HostPartKind::kField);
    EXPECT_EQ(Tokens(kept), WString(u"REF\0Mark\0\\h\0\\* MERGEFORMAT\0\0", 28));
    ASSERT_EQ(bench.sink.builder.CharRuns().size(), 1u);
    EXPECT_EQ(u16{bench.sink.builder.CharRuns()[0].recordId}, kept.head.id);

    FieldBench page(&params);
    page.Feed(u"{ PAGE \\* ARABIC \\!|2}", {kPage});
    ASSERT_EQ(page.sink.records.List().size(), 1u);
    EXPECT_EQ(Tokens(page.sink.records.List()[0]), WString(u"PAGE\0\\* Arabic\0\\!\0\0", 19));
}

TEST(FieldReader, UntypedFieldsAreKeptByTheirKeyword) {
    FilterParams params{};
    params.version = kHostInterfaceVersion;
    params.options = PV_OPTION_KEEP_FIELDS;
    FieldBench all(&params);
    all.Feed(u"{ NOSUCHFIELD \"a b\" |r}", {0});
    ASSERT_EQ(all.sink.records.List().size(), 1u);
    EXPECT_EQ(Tokens(all.sink.records.List()[0]), WString(u"REF\0\"a b\"\0\0", 11));

    static const char16_t kOnlyPage[] = u"PAGE\0";
    params.keptFields = kOnlyPage;
    FieldBench some(&params);
    some.Feed(u"{ NOSUCHFIELD |r}", {0});
    EXPECT_TRUE(some.sink.records.List().empty());
    EXPECT_EQ(some.sink.builder.Text(), u"r");
}

TEST(FieldReader, DeepAndUnbalancedNestingStaysBounded) {
    FieldBench bench;
    WString text(20000, u'{');
    text += u"x";
    text.append(30000, u'}');
    bench.Feed(text, {});
    EXPECT_FALSE(bench.content.fields.Open());
    EXPECT_TRUE(bench.sink.builder.Text().empty());
}

}  // namespace
}  // namespace pvword::test

namespace pvword::test {
namespace {

struct SymbolRun {
    WString text;
    u16 font = 0, halfPoints = 0;
};

Vector<SymbolRun> SymbolRuns(WStringView text) {
    FieldBench bench;
    // The third name is as long as a font record's name can be: 31 characters and the terminator.
    for (const char16_t* name : {u"Times New Roman", u"Symbol", u"A font name far longer than any"}) {
        FI_CHARFORMAT font{};
        SetFontName(font, name);
        bench.fonts.Append(font);
    }
    bench.Feed(text, {57});
    bench.sink.FlushCharRun();
    Vector<SymbolRun> runs;
    const CFPartBuilder& builder = bench.sink.builder;
    for (const FI_CHARRUN& run : builder.CharRuns()) {
        const FI_CHARFORMAT& format = builder.CharFormats().All()[run.format - 1u];  // 1-based
        runs.push_back({builder.Text().substr(run.first - 1u, run.count), static_cast<u16>(i16{format.width}),
                        static_cast<u16>(-i16{format.height})});
    }
    return runs;
}

TEST(FieldReader, SymbolFieldsInsertTheirCharacterInTheirFontAndSize) {
    const Vector<SymbolRun> runs = SymbolRuns(u"a{ SYMBOL 183 \\f \"Symbol\" \\s 10 |}b");
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].text, u"\u00B7");
    EXPECT_EQ(runs[1].font, 1);
    EXPECT_EQ(runs[1].halfPoints, 20);
    EXPECT_EQ(runs[2].halfPoints, 20);
    EXPECT_EQ(runs[2].font, 0);  // the properties around the symbol are restored

    struct Case {
        WStringView text;
        WStringView shown;
        u16 halfPoints;
    } cases[] = {
        {u"{ SYMBOL 0xF0B7 |}", u"\uF0B7", 20},
        {u"{ SYMBOL 183 \\s 10,5|}", u"\u00B7", 21},
        {u"{ SYMBOL 183 \\s 99999999999999999999.99999999999|}", u"\u00B7", 3276},
        {u"{ SYMBOL 0183 |}", u"", 0},         // a decimal code has no leading zero
        {u"{ SYMBOL 99999999999 |}", u"", 0},  // nor more than sixteen bits
        {u"{ SYMBOL 1 |}", u"", 0},            // control codes are no symbols
        {u"{ SYMBOL 0x00A |}", u"", 0},
        {u"{ SYMBOL 183 |x}", u"x", 20},  // a result stands for the symbol
        {u"{ SYMBOL 65 \\f 'A font name far longer than any that a font record holds' |}", u"A", 20},
    };
    for (const Case& test : cases) {
        const Vector<SymbolRun> found = SymbolRuns(test.text);
        WString shown;
        for (const SymbolRun& run : found) shown += run.text;
        EXPECT_EQ(shown, test.shown);
        if (!found.empty()) {
            EXPECT_EQ(found.front().halfPoints, test.halfPoints);
        }
    }
    // A longer name is cut as a font record's name is, and then names that font.
    const Vector<SymbolRun> cut =
        SymbolRuns(u"{ SYMBOL 65 \\f 'A font name far longer than any that a record holds' |}");
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0].text, u"A");
    EXPECT_EQ(cut[0].font, 2);
}

}  // namespace
}  // namespace pvword::test

namespace pvword::test {
namespace {

// WinWord 2.0 stores an unmarked SYMBOL field, and may store a typed copy of it at the same place.
TEST(FieldReader, ASecondCopyOfAnUnmarkedSymbolIsDropped) {
    FieldBench bench;
    bench.content.fields.SetDocument(ImportFormatKind::kWinWord2, {});
    bench.Feed(u"{SYMBOL 65|}{SYMBOL 65|}x{SYMBOL 66|}{SYMBOL 300|}", {2, 57, 2, 2});
    EXPECT_EQ(bench.sink.builder.Text(), u"AxB");  // codes above 255 have no character in these documents
}

}  // namespace
}  // namespace pvword::test
