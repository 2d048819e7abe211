#include "writer/content/field_writer.h"

#include <gtest/gtest.h>

#include "common/field_keywords.h"
#include "common/form_field.h"
#include "writer/content/field_fixtures.h"

namespace pvword::fltexp {
namespace {

using test::BlockOf;
using test::DocumentOf;
using test::ExportDocument;
using test::FieldEntry;
using test::FieldTableOf;
using test::Record;
using test::TextData;
using test::Tokens;

constexpr Fld kBegin(u8 flt) { return {0x13, flt}; }
constexpr Fld kSeparator{0x14, 0xFF};
constexpr Fld kEnd{0x15, 0x80};

test::ExportedDocument ExportField(HostPart record, WStringView result = u"12") {
    const u16 id = record.head.id;
    return ExportDocument(DocumentOf({BlockOf({{u"A "}, {result, id}, {u" b"}}, {std::move(record)})}));
}

TEST(FieldWriter, PageNumbersTakeTheHostsStyle) {
    struct Case {
        u32 format;
        WStringView text;
    };
    for (const Case& c : {Case{3,
                               u" PAGE \\* Arabic \x14"
                               u"1"},
                          Case{0,
                               u" PAGE \\* Arabic \x14"
                               u"1"},
                          Case{9,
                               u" PAGE \\* Arabic \x14"
                               u"1"},
                          Case{6, u" PAGE \\* ROMAN \x14I"},
                          Case{4,
                               u" PAGE \\* alphabetic \x14"
                               u"a"}}) {
        SCOPED_TRACE(c.format);
        const auto exported = ExportField(Record(1, HostPartKind::kPageNumber, {}, c.format << 16 | 1));
        ASSERT_EQ(exported.code, 0);
        // The host's characters give way to the writer's own result.
        EXPECT_EQ(exported.Text(), WString(u"A \x13") + WString(c.text) + u"\x15 b\r");
        const auto table = FieldTableOf(exported, FibSlot::kPlcfFldMom);
        const WString text = exported.Text();
        const Vector<FieldEntry> expected = {
            {2, kBegin(33)}, {u32(text.find(u'\x14')), kSeparator}, {u32(text.find(u'\x15')), kEnd}};
        EXPECT_EQ(table.entries, expected);
        EXPECT_EQ(table.closingCp, exported.fib.rgLw97.ccpText);
    }
}

TEST(FieldWriter, APageCountIsANumPagesField) {
    const auto exported = ExportField(Record(1, HostPartKind::kPageCount, {}, 7 << 16));
    ASSERT_EQ(exported.code, 0);
    EXPECT_EQ(exported.Text(), u"A \x13 NUMPAGES \\* roman \x14i\x15 b\r");
}

TEST(FieldWriter, AFieldCodeKeepsItsResultAndTakesWordsKeyword) {
    const auto exported = ExportField(Record(1, HostPartKind::kField, Tokens({u"REF", u"Mark", u"\\h"})), u"seen");
    ASSERT_EQ(exported.code, 0);
    EXPECT_EQ(exported.Text(), u"A \x13 REF Mark \\h\x14seen\x15 b\r");
    const Vector<FieldEntry> expected = {{2, kBegin(3)}, {15, kSeparator}, {20, kEnd}};
    EXPECT_EQ(FieldTableOf(exported, FibSlot::kPlcfFldMom).entries, expected);
}

TEST(FieldWriter, CodesThatAreNoFieldStayText) {
    for (const WStringView keyword : {u"SHAPE", u"EMBED", u"NOSUCHFIELD", u"page", u"SDTRUN"}) {
        SCOPED_TRACE(std::string(keyword.begin(), keyword.end()));
        const auto exported = ExportField(Record(1, HostPartKind::kField, Tokens({keyword, u"x"})));
        ASSERT_EQ(exported.code, 0);
        EXPECT_EQ(exported.Text(), u"A 12 b\r");
        EXPECT_EQ(exported.fib.rgFcLcb[size_t(FibSlot::kPlcfFldMom)].lcb, 0u);
    }
}

TEST(FieldWriter, IndexEntriesAreHiddenCodeWithoutTableEntries) {
    const auto exported = ExportField(Record(1, HostPartKind::kField, Tokens({u"XE", u"\"Entry\""})));
    ASSERT_EQ(exported.code, 0);
    EXPECT_EQ(exported.Text(), u"A \x13 XE \"Entry\"\x15 b\r");
    EXPECT_EQ(exported.fib.rgFcLcb[size_t(FibSlot::kPlcfFldMom)].lcb, 0u);
}

TEST(FieldWriter, AMacroButtonShowsItsInstructionAndNoResult) {
    const auto exported =
        ExportField(Record(1, HostPartKind::kField, Tokens({u"MACROBUTTON", u"NoMacro", u"[Click]"})), u"[Click]");
    ASSERT_EQ(exported.code, 0);
    EXPECT_EQ(exported.Text(), u"A \x13 MACROBUTTON NoMacro [Click]\x15 b\r");
    const Vector<FieldEntry> expected = {{2, kBegin(51)}, {31, {0x15, 0}}};
    EXPECT_EQ(FieldTableOf(exported, FibSlot::kPlcfFldMom).entries, expected);
}

TEST(FieldWriter, MarksInTheHostsInstructionAreLeftOut) {
    const auto exported =
        ExportField(Record(1, HostPartKind::kField, Tokens({u"REF", u"a\x13\x14\x15\r\n\x07z"})), u"r");
    ASSERT_EQ(exported.code, 0);
    EXPECT_EQ(exported.Text(), u"A \x13 REF az\x14r\x15 b\r");
}

TEST(FieldWriter, AFieldGivenAsTextIsWrittenAsItStands) {
    struct Case {
        Bytes data;
        WStringView instruction;
    };
    Bytes ansi = {'D', 'A', 'T', 'E', 0xE9};
    for (const Case& c :
         {Case{TextData(u" DATE \\@ \"d\" "), u" DATE \\@ \"d\" "}, Case{ansi, u"DATE\u00E9"}, Case{{}, u""}}) {
        const auto exported = ExportField(Record(1, HostPartKind::kFieldText, c.data), u"r");
        ASSERT_EQ(exported.code, 0);
        EXPECT_EQ(exported.Text(), WString(u"A \x13") + WString(c.instruction) + u"\x14r\x15 b\r");
        EXPECT_EQ(FieldTableOf(exported, FibSlot::kPlcfFldMom).entries.front().fld, (Fld{0x93, 2}));
    }
}

TEST(FieldWriter, ARecordOfAnotherKindThanItsRunsWritesNothing) {
    HostTextBlock block = BlockOf({{u"A "}, {u"12", 1}, {u" b"}}, {Record(1, HostPartKind::kPageNumber)});
    block.charRuns[1].recordKind = u8(HostPartKind::kPageCount);
    const auto exported = ExportDocument(DocumentOf({block}));
    ASSERT_EQ(exported.code, 0);
    EXPECT_EQ(exported.Text(), u"A 12 b\r");
}

TEST(FieldWriter, AFieldEndsBeforeThePartsLastParagraphMark) {
    const auto exported = ExportDocument(
        DocumentOf({BlockOf({{u"A "}, {u"r", 1}}, {Record(1, HostPartKind::kField, Tokens({u"REF", u"m"}))})}));
    ASSERT_EQ(exported.code, 0);
    EXPECT_EQ(exported.Text(), u"A \x13 REF m\x14r\x15\r");
}

TEST(FieldWriter, AFieldInAFooterIsListedInTheHeaderStoriesTable) {
    HostDocument document = DocumentOf({BlockOf({{u"Body"}})});
    HostSection section;
    section.stories[kOddFooter] =
        BlockOf({{u"p. "}, {u"9", 1}}, {Record(1, HostPartKind::kPageNumber, {}, 3 << 16 | 1)});
    document.sections.push_back(section);
    document.parts[0].sectionRuns = {{1, 1, 5, {}}};
    document.parts[0].flags |= HostTextBlockHeader::kSectionRuns;
    const auto exported = ExportDocument(document);
    ASSERT_EQ(exported.code, 0);
    const auto table = FieldTableOf(exported, FibSlot::kPlcfFldHdr);
    const Vector<FieldEntry> expected = {{3, kBegin(33)}, {20, kSeparator}, {22, kEnd}};
    EXPECT_EQ(table.entries, expected);
    EXPECT_EQ(table.closingCp, exported.fib.rgLw97.ccpHdd + 2);
    EXPECT_EQ(exported.fib.rgFcLcb[size_t(FibSlot::kPlcfFldMom)].lcb, 0u);
}

}  // namespace
}  // namespace pvword::fltexp

namespace pvword::fltexp {
namespace {

// The writer's parts that the marks write with, without a host document.
struct MarkBench {
    WordStreams streams;
    FibImage fib;
    DefaultTabs tabs;
    CFPropertyLists lists{tabs, streams.data};
    CFFormattedPages pages{lists, tabs, fib};
    CFTextStream text{streams.document};
    FE_CHP chp;
    FE_FORMAT style;
    RunFlags base;
    CFLinkBase linkBase;
    CFHyperlinkProperties links;
    CFFieldWriter fields{{text, pages, chp, style, base, streams.data}, linkBase, links};

    MarkBench() { text.Start(); }

    Vector<Fld> Flds() {
        fib.Fields().rgLw97.ccpText = text.Cp();
        fields.WriteFieldPlcs(streams.table, fib);
        const FcLcb where = fib.Slot(FibSlot::kPlcfFldMom);
        const u32 count = (where.lcb - 4) / 6;
        ByteReader flds = ByteReader(streams.table.Contents()).Seek(where.fc + 4 * (count + 1));
        Vector<Fld> entries;
        for (u32 index = 0; index < count; ++index) entries.push_back(flds.Read<Fld>());
        return entries;
    }
};

TEST(FieldWriter, AnEmbeddedObjectInsideAFieldLeavesThatFieldOpen) {
    MarkBench bench;
    CFFieldMarks& marks = bench.fields.Marks();
    marks.PutFieldBegin(kFieldHyperlink);
    marks.Open().end.grffld = 0x80;
    marks.Open().endPending = true;
    bench.fields.WriteEmbedField(3, u"Word.Picture.8", 100);
    bench.fields.CloseField();
    bench.text.Flush();
    const ByteSpan written = bench.streams.document.Contents().subspan(CFTextStream::kTextStart);
    EXPECT_EQ(ByteReader(written).Utf16(written.size() / 2), u"\x13\x13 EMBED Word.Picture.8 \x14\x01\x15\x15");
    const Vector<Fld> expected = {{0x13, 88}, {0x13, 58}, {0x14, 0xFF}, {0x15, 0x80}, {0x15, 0x80}};
    EXPECT_EQ(bench.Flds(), expected);
}

}  // namespace
}  // namespace pvword::fltexp
