// Fields, links, bookmarks and the title that the writer writes come back from the reader as the host gave them.
#include <gtest/gtest.h>

#include "common/field_keywords.h"
#include "common/form_field.h"
#include "hostblock/text_block.h"
#include "platform/os/global_memory.h"
#include "support/host_blocks.h"
#include "writer/content/field_fixtures.h"
#include "writer/support/exported_document.h"

namespace pvword::fltexp {
namespace {

using test::BlockOf;
using test::DocumentOf;
using test::Record;
using test::TextData;
using test::Tokens;
using test::WriteAndRead;

// A record of the part read back, with the text of the runs that carry it.
struct ReadRecord {
    HostPartKind kind{};
    u32 value = 0;
    Bytes data;
    WString covered;
};

// Parses the block and joins, for each record, the text of all character runs that name its id, in
// run order. A record without runs keeps an empty text. The data is copied, so the result does not
// depend on the local part.
Vector<ReadRecord> RecordsOf(ByteSpan block) {
    CFTextBlock part;
    part.Parse(block);
    Vector<ReadRecord> records;
    for (const HostPartRecordView& record : part.PartRecords()) {
        ReadRecord read{record.head.kind, record.head.value, Bytes(record.data.begin(), record.data.end()), {}};
        for (u32 index = 0; index < part.Count(BlockTable::kCharRuns); ++index) {
            // Run positions start at 1 and string offsets at 0, hence the subtraction.
            const FI_CHARRUN run = part.CharRun(index);
            if (run.recordId == record.head.id) read.covered += part.Text().substr(run.first - 1, run.count);
        }
        records.push_back(std::move(read));
    }
    return records;
}

// Counts only records of the wanted kind, since the decrement is evaluated after the kind has
// matched. With which = 1 the first match lowers it to 0 and the second is returned. The pointer
// is into the caller's vector and lives no longer than that.
const ReadRecord* FindRecord(const Vector<ReadRecord>& records, HostPartKind kind, size_t which = 0) {
    for (const ReadRecord& record : records) {
        if (record.kind == kind && which-- == 0) return &record;
    }
    return nullptr;
}

WString TextOf(const ReadRecord& record) { return Utf16UpToNul(record.data); }

// A field code's tokens, the keyword first.
Vector<WString> TokensOf(const ReadRecord& record) {
    // Two bytes make one unit, so an odd last byte is dropped.
    const WString units = ByteReader(record.data).Utf16(record.data.size() / 2);
    Vector<WString> tokens;
    for (size_t at = 0; at < units.size();) {
        // Without another terminator find gives npos, and the minimum turns that into the end of
        // the text, so an unterminated last token is still taken.
        const size_t end = std::min(units.find(u'\0', at), units.size());
        // An empty token ends the list. In "TOC\0\\h\0\0" the tokens are units 0 to 2 and 4 to 5,
        // and the terminator found at once at unit 7 stops the loop.
        if (end == at) break;
        tokens.emplace_back(units.substr(at, end - at));
        at = end + 1;
    }
    return tokens;
}

// The settings that a kept form field's description gives, as the writer would read them again.
FormFieldData FormOf(const ReadRecord& record) {
    // The record must hold at least a keyword, because front() is called without a check. The
    // keyword selects the field type, and the remaining tokens are joined again, each with its
    // terminator, as the form the parser takes.
    const Vector<WString> tokens = TokensOf(record);
    WString description;
    for (size_t index = 1; index < tokens.size(); ++index) description.append(tokens[index]).push_back(u'\0');
    FormFieldData form;
    form.ParseHostDescription(FieldTypeFromKeyword(tokens.front()), description);
    return form;
}

// Parameters for the reading half. They are kept in a named object because the reader also writes
// into them: the title test takes its handle from here afterwards.
struct Reading {
    FilterParams params{};
    explicit Reading(u32 options) {
        params.version = kHostInterfaceVersion;
        params.options = options;
    }
};

constexpr u32 kFieldsAndLinks = PV_OPTION_KEEP_FIELDS | PV_OPTION_HYPERLINKS;

TEST(FieldRoundTrip, FormFieldsKeepTheirSettings) {
    // The number after a run's text is the id of the record that covers it, and runs without a
    // number are plain text. Each field therefore covers only its own result, such as "Ann".
    const HostDocument document = DocumentOf({BlockOf(
        {{u"Name "}, {u"Ann", 1}, {u" agrees "}, {u"X", 2}, {u" colour "}, {u"blue", 3}, {u"."}},
        {Record(
             1, HostPartKind::kField,
             Tokens({u"FORMTEXT", u"w:name w:val=\"Who\"", u"w:default w:val=\"Ann\"", u"w:maxLength w:val=\"12\""})),
         Record(2, HostPartKind::kField,
                Tokens({u"FORMCHECKBOX", u"w:name w:val=\"Agree\"", u"w:default w:val=\"true\"",
                        u"w:checked w:val=\"false\""})),
         Record(3, HostPartKind::kField,
                Tokens({u"FORMDROPDOWN", u"w:name w:val=\"Colour\"", u"w:listEntry w:val=\"red\"",
                        u"w:listEntry w:val=\"blue\"", u"w:default w:val=\"1\"", u"w:result w:val=\"1\""}))})});
    Reading reading(kFieldsAndLinks);
    const test::ReadBack back = WriteAndRead(document, &reading.params);
    ASSERT_EQ(back.view.parts.size(), 1u);
    const Vector<ReadRecord> records = RecordsOf(back.view.parts[0]);

    // Fields are picked by their order among the field records, which has to be the order in which
    // the host gave them.
    const ReadRecord* text = FindRecord(records, HostPartKind::kField, 0);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(TokensOf(*text).front(), u"FORMTEXT");
    EXPECT_EQ(text->covered, u"Ann");
    const FormFieldData input = FormOf(*text);
    EXPECT_EQ(input.name, u"Who");
    EXPECT_EQ(input.defaultText, u"Ann");
    EXPECT_EQ(input.maxLength, 12u);

    const ReadRecord* box = FindRecord(records, HostPartKind::kField, 1);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(TokensOf(*box).front(), u"FORMCHECKBOX");
    const FormFieldData checkBox = FormOf(*box);
    EXPECT_EQ(checkBox.name, u"Agree");
    // The default is checked and the current state is not, so swapping the two on the way would be
    // noticed.
    EXPECT_EQ(checkBox.defaultValue, 1u);
    EXPECT_EQ(checkBox.value, 0u);

    const ReadRecord* list = FindRecord(records, HostPartKind::kField, 2);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(TokensOf(*list).front(), u"FORMDROPDOWN");
    const FormFieldData dropDown = FormOf(*list);
    EXPECT_EQ(dropDown.name, u"Colour");
    EXPECT_EQ(dropDown.entries, (Vector<WString>{u"red", u"blue"}));
    // List indexes start at 0, so 1 means "blue", the second entry. Default and result are the
    // same here.
    EXPECT_EQ(dropDown.defaultValue, 1u);
    EXPECT_EQ(dropDown.value, 1u);
}

TEST(FieldRoundTrip, PageNumberAndCountInAFooter) {
    HostTextBlock body = pvword::test::PlainBlock(u"Body");
    // The section run ends at 5, one position past the four characters of "Body".
    body.sectionRuns = {{1, 1, 5, {}}};
    body.flags |= HostTextBlockHeader::kSectionRuns;
    HostDocument document = DocumentOf({body});
    HostSection section;
    section.stories[kOddFooter] =
        BlockOf({{u"Page "}, {u"1", 1}, {u" of "}, {u"9", 2}},
                {Record(1, HostPartKind::kPageNumber, {}, HostPartRecord::kNumberFormat.Holding(7)),
                 Record(2, HostPartKind::kPageCount, {}, HostPartRecord::kNumberFormat.Holding(3))});
    document.sections = {section};
    Reading reading(kFieldsAndLinks);
    const test::ReadBack back = WriteAndRead(document, &reading.params);
    ASSERT_EQ(back.view.sections.size(), 1u);
    ASSERT_TRUE(back.view.sections[0].HasStory(kOddFooter));
    const Vector<ReadRecord> records = RecordsOf(back.view.sections[0].slots[kOddFooter].block);
    const ReadRecord* page = FindRecord(records, HostPartKind::kPageNumber);
    ASSERT_NE(page, nullptr);
    // The two formats differ, so a page number that took the page count's format would fail.
    EXPECT_EQ(HostPartRecord::kNumberFormat.Of(page->value), 7u);
    const ReadRecord* count = FindRecord(records, HostPartKind::kPageCount);
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(HostPartRecord::kNumberFormat.Of(count->value), 3u);
    CFTextBlock footer;
    footer.Parse(back.view.sections[0].slots[kOddFooter].block);
    // The digit is gone from the text, and the record alone stands for the number. The blanks on
    // both sides of it now meet, which makes "Page  of " nine characters long.
    EXPECT_EQ(footer.Text().substr(0, 9), u"Page  of ");
}

TEST(FieldRoundTrip, ContentsBookmarksAndLinks) {
    // The last link runs across a part boundary, so the host repeats record 4 with the same
    // address in both parts: "li" ends the first and "nk" begins the second.
    const HostDocument document = DocumentOf({
        BlockOf({{u"Intro\t1", 1}, {u"\n"}, {u"Mark", 2}, {u"here "}, {u"go", 3}, {u" "}, {u"li", 4}},
                {Record(1, HostPartKind::kField, Tokens({u"TOC", u"\\o \"1-3\"", u"\\h"})),
                 Record(2, HostPartKind::kBookmark, TextData(u"Target")),
                 Record(3, HostPartKind::kLocationLink, TextData(u"Target")),
                 Record(4, HostPartKind::kHyperlink, TextData(u"http://example.org/a b"))}),
        BlockOf({{u"nk", 4}, {u" end"}}, {Record(4, HostPartKind::kHyperlink, TextData(u"http://example.org/a b"))}),
    });
    Reading reading(kFieldsAndLinks);
    const test::ReadBack back = WriteAndRead(document, &reading.params);
    // The two parts given to the writer come back as a single one.
    ASSERT_EQ(back.view.parts.size(), 1u);
    const Vector<ReadRecord> records = RecordsOf(back.view.parts[0]);

    const ReadRecord* contents = FindRecord(records, HostPartKind::kField);
    ASSERT_NE(contents, nullptr);
    EXPECT_EQ(TokensOf(*contents), (Vector<WString>{u"TOC", u"\\o \"1-3\"", u"\\h"}));
    // The tab inside the contents entry belongs to the field's text and must not split it.
    EXPECT_EQ(contents->covered, u"Intro\t1");
    const ReadRecord* bookmark = FindRecord(records, HostPartKind::kBookmark);
    ASSERT_NE(bookmark, nullptr);
    EXPECT_EQ(TextOf(*bookmark), u"Target");
    const ReadRecord* toMark = FindRecord(records, HostPartKind::kLocationLink);
    ASSERT_NE(toMark, nullptr);
    EXPECT_EQ(TextOf(*toMark), u"Target");
    EXPECT_EQ(toMark->covered, u"go");
    // The link that the host split over two parts is one link again, over both halves.
    const ReadRecord* link = FindRecord(records, HostPartKind::kHyperlink);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(TextOf(*link), u"http://example.org/a b");
    // The part boundary comes back as a line break, and the link covers it too.
    EXPECT_EQ(link->covered, u"li\nnk");
    EXPECT_EQ(FindRecord(records, HostPartKind::kHyperlink, 1), nullptr);
}

TEST(FieldRoundTrip, TitlesInOtherScripts) {
    // Neither title fits the ANSI code page, so both depend on the characters surviving outside
    // it.
    for (const WStringView title : {WStringView(u"Отчёт за год"), WStringView(u"年次報告書")}) {
        HostDocument document = DocumentOf({pvword::test::PlainBlock(u"Body")});
        document.record.SetTitle(title);
        Reading reading(PV_OPTION_TITLE);
        // The returned document is not needed, as the title arrives through the parameters.
        WriteAndRead(document, &reading.params);
        const HGLOBAL handed = reading.params.title;  // the block is packed: the handle is read by value
        ASSERT_NE(handed, nullptr);
        CFGlobalMem block;
        block.Borrow(handed);
        const u8* bytes = block.Lock();
        // Compares up to the terminator only, so the block may be larger than the string.
        EXPECT_EQ(Utf16UpToNul(ByteSpan(bytes, block.Size())), title);
        // The wrapper only borrowed the handle: it lets go first, and then the test frees the
        // block it was given.
        block.Free();
        GlobalFree(handed);
    }
}

}  // namespace
}  // namespace pvword::fltexp
