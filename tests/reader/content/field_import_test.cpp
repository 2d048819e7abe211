/*
 * Builds Word 97 documents in memory, imports them whole and checks the text, character runs and
 * records that come out. A field here rests on three things that must agree: the mark characters
 * 0x13, 0x14 and 0x15 in the text, a special run over each mark, and a field table with the CPs
 * and types of the marks. A change to a text therefore has to reach the runs and the tables too.
 * The later tests add fields kept by keyword, failing allocations, damaged bytes and the header,
 * whose field table is separate from that of the main text.
 */
#include <gtest/gtest.h>

#include "hostblock/document_block.h"
#include "platform/base/byte_writer.h"
#include "platform/base/heap.h"
#include "reader/import.h"
#include "reader/support/import_runs.h"
#include "reader/support/word97_document.h"
#include "support/imported_blocks.h"

namespace pvword::test {
namespace {

// Keys under which a test puts a table into document.structures. The main text and the headers
// have a field table each, so a header's marks under the main text's key would not be found.
constexpr size_t kPlcfFldMomSlot = 16, kPlcfFldHdrSlot = 17, kSttbfBkmkSlot = 21, kPlcfBkfSlot = 22;

// The text parts of what the import of the document gave, with hyperlinks asked for.
Vector<HostTextBlock> ImportParts(const Bytes& document) {
    FilterParams params{};
    params.version = kHostInterfaceVersion;
    params.options = PV_OPTION_HYPERLINKS;
    const ImportOutcome outcome = ImportBytes(document, &params);
    EXPECT_EQ(outcome.code, PV_OK);
    return TextPartsOf(outcome.block);
}

// The walker hands the marks of a field to the field reader and the bookmarks at their CPs.
TEST(FieldImport, AHyperlinkAndABookmarkInTheMainText) {
    Word97Document document;
    document.text = u"See \x13 HYPERLINK \"http://example.com/\" \x14site\x15 and more\r";
    const auto at = [&](char16_t mark) { return static_cast<u32>(document.text.find(mark)); };
    const u32 begin = at(0x13), separator = at(0x14), end = at(0x15), length = static_cast<u32>(document.text.size());
    document.runs = {{begin, begin + 1, kSpecial}, {separator, separator + 1, kSpecial}, {end, end + 1, kSpecial}};
    Bytes fields, bookmarkCps, bookmarkNames;
    // The table holds the CPs of the marks, one closing CP and then two bytes for each mark. The
    // low byte is the mark and, for a begin mark, the high byte is the field type: 0x5813 is
    // stored as 0x13, 0x58, a begin mark of type 88, HYPERLINK. Three marks thus need four CPs and
    // three entries.
    ByteWriter(fields).U32(begin).U32(separator).U32(end).U32(length).U16(0x5813).U16(0xFF14).U16(0x8015);
    ByteWriter(bookmarkCps).U32(end + 5).U32(length).U32(0);
    // 0xFFFF announces names in 16-bit characters. Then come the number of names, the size of the
    // extra data for each, which is none, and the name after its length, so the 4 must change with
    // the name.
    ByteWriter(bookmarkNames).U16(0xFFFF).U16(1).U16(0).U16(4).Utf16(u"more");
    document.structures = {{kPlcfFldMomSlot, fields}, {kSttbfBkmkSlot, bookmarkNames}, {kPlcfBkfSlot, bookmarkCps}};

    const HostTextBlock part = ImportParts(BuildWord97(document)).at(0);
    EXPECT_EQ(part.text, u"See site and more\n");
    ASSERT_EQ(part.partRecords.size(), 2u);
    const HostPart& link = part.partRecords[0];
    EXPECT_EQ(link.head.kind, HostPartKind::kHyperlink);
    EXPECT_EQ(Utf16UpToNul(link.data), u"http://example.com/");
    EXPECT_EQ(part.partRecords[1].head.kind, HostPartKind::kBookmark);
    EXPECT_EQ(Utf16UpToNul(part.partRecords[1].data), u"more");
    const auto covered = std::ranges::find(part.charRuns, link.head.id, &FI_CHARRUN::recordId);
    ASSERT_NE(covered, part.charRuns.end());
    // Runs count characters from 1, in the text that is left once the instruction is gone: "See "
    // takes 1 to 4, so "site" starts at 5.
    EXPECT_EQ(covered->first, 5);
    EXPECT_EQ(covered->count, 4);
}

}  // namespace
}  // namespace pvword::test

namespace pvword::test {
namespace {

// A link whose result runs over the place where the text is cut into parts covers its runs in both.
TEST(FieldImport, ALinkThatSpansTwoTextParts) {
    Word97Document document;
    document.text.clear();
    for (int i = 0; i < 4; ++i) document.text += WString(2400, u'a') + u'\r';
    // The CPs follow from the text built so far. Four paragraphs of 2401 characters put the begin
    // mark at 9604, the 39 characters of marks and instruction put the separator at 9642, and a
    // result of 22 times 2701 characters puts the end mark at 69065.
    const u32 begin = static_cast<u32>(document.text.size());
    document.text += u"\x13 HYPERLINK \"http://example.com/long\" \x14";
    const u32 separator = static_cast<u32>(document.text.size()) - 1;
    for (int i = 0; i < 22; ++i) document.text += WString(2700, u'b') + u'\r';
    const u32 end = static_cast<u32>(document.text.size());
    document.text += u"\x15 after\r";
    const u32 length = static_cast<u32>(document.text.size());
    document.runs = {{begin, begin + 1, kSpecial}, {separator, separator + 1, kSpecial}, {end, end + 1, kSpecial}};
    Bytes fields;
    ByteWriter(fields).U32(begin).U32(separator).U32(end).U32(length).U16(0x5813).U16(0xFF14).U16(0x8015);
    document.structures = {{kPlcfFldMomSlot, fields}};

    const Vector<HostTextBlock> parts = ImportParts(BuildWord97(document));
    ASSERT_EQ(parts.size(), 2u);
    // The link's record is expected in both parts, and its id is looked up among the runs of the
    // same part, because a part has to make sense to the host without the other one.
    for (const HostTextBlock& part : parts) {
        ASSERT_EQ(part.partRecords.size(), 1u);
        EXPECT_EQ(Utf16UpToNul(part.partRecords[0].data), u"http://example.com/long");
        const auto id = part.partRecords[0].head.id;
        EXPECT_NE(std::ranges::find(part.charRuns, id, &FI_CHARRUN::recordId), part.charRuns.end());
    }
}

}  // namespace
}  // namespace pvword::test

namespace pvword::test {
namespace {

// A hyperlink, a bookmark where a kept REF field begins, and a page number in the main text.
Bytes DocumentWithFields() {
    Word97Document document;
    // The literal is split before the 1 because a hex escape takes in all hex digits that follow:
    // "\x141" would be one character and no separator.
    document.text =
        u"\x13 HYPERLINK \"http://a.example/\" \x14link\x15 \x13 REF mark \\h \x14ref\x15 \x13 PAGE \x14"
        u"1\x15\r";
    Vector<u32> marks;
    for (u32 at = 0; at < document.text.size(); ++at) {
        if (document.text[at] >= 0x13 && document.text[at] <= 0x15) marks.push_back(at);
    }
    document.runs.clear();
    for (const u32 at : marks) document.runs.push_back({at, at + 1, kSpecial});
    const u8 types[] = {88, 3, 33};
    Bytes fields, bookmarkCps, bookmarkNames;
    ByteWriter out(fields);
    for (const u32 at : marks) out.U32(at);
    out.U32(static_cast<u32>(document.text.size()));
    for (size_t i = 0, begin = 0; i < marks.size(); ++i) {
        const char16_t mark = document.text[marks[i]];
        // A type is used up only at a begin mark, so the types must stand in the order in which
        // the fields begin. Separators and end marks get 0.
        out.U8(static_cast<u8>(mark)).U8(mark == 0x13 ? types[begin++] : 0);
    }
    // The first three marks belong to the hyperlink, so marks[3] is the begin mark of the REF
    // field, and bookmark and field start at the same CP.
    ByteWriter(bookmarkCps).U32(marks[3]).U32(static_cast<u32>(document.text.size())).U32(0);
    ByteWriter(bookmarkNames).U16(0xFFFF).U16(1).U16(0).U16(4).Utf16(u"mark");
    document.structures = {{kPlcfFldMomSlot, fields}, {kSttbfBkmkSlot, bookmarkNames}, {kPlcfBkfSlot, bookmarkCps}};
    return BuildWord97(document);
}

// Imports from the memory block, not from a file. The slot carries the interface version in and
// the imported block out, so it is set anew here at each call and whatever the caller had in it is
// lost. The list of kept fields ends with an empty string, made by the written \0 and the
// literal's own terminator; it names only REF, so PAGE is still interpreted.
u16 ImportWithFields(HGLOBAL block, u64& slot) {
    static const char16_t kKept[] = u"REF\0";
    FilterParams params{};
    params.version = kHostInterfaceVersion;
    params.options = PV_OPTION_HYPERLINKS | PV_OPTION_KEEP_FIELDS;
    params.keptFields = kKept;
    slot = kHostInterfaceVersion;
    return ImportDocument(block, PV_NO_FILE, nullptr, &slot, &params, 0);
}

TEST(FieldImport, StarvedAndSpoiltDocumentsWithFieldsFailCleanly) {
    const Bytes document = DocumentWithFields();
    HGLOBAL block = GlobalCopy(document);
    ExpectEachFailedAllocationToFailCleanly([&](u64& slot) { return ImportWithFields(block, slot); });
    for (size_t at = 0; at < document.size(); at += 3) {
        auto* const bytes = static_cast<u8*>(GlobalLock(block));
        // A fresh copy undoes the damage of the round before, so each import sees exactly one
        // changed byte.
        std::copy(document.begin(), document.end(), bytes);
        // The step of 3 makes odd and even offsets take turns: at an even one all bits flip, at an
        // odd one only those of 0x13, so a zero byte becomes 0xFF or 0x13.
        bytes[at] ^= at % 2 == 0 ? 0xFF : 0x13;
        GlobalUnlock(block);
        u64 slot = 0;
        u16 code = 0;
        {
            // The check is made while the slot still holds the result, so a successful import may
            // leave no heap blocks behind either. The braces end the watch before the result is
            // taken.
            const HeapWatch watch;
            code = ImportWithFields(block, slot);
            EXPECT_EQ(watch.LiveBlocks(), 0) << at;
        }
        // A damaged document may still import, so neither outcome is demanded, only that they
        // match: an error leaves the slot zero and success fills it.
        EXPECT_EQ(code != PV_OK, slot == 0) << at;
        TakeImportedBlock(slot);
    }
    GlobalFree(block);
}

TEST(FieldImport, EachKindOfFieldReachesTheHost) {
    const Bytes document = DocumentWithFields();
    HGLOBAL block = GlobalCopy(document);
    u64 slot = 0;
    ASSERT_EQ(ImportWithFields(block, slot), PV_OK);
    // Freed before the result is read, which must not depend on the memory of the source document.
    GlobalFree(block);
    const HostTextBlock part = FirstPartOf(TakeImportedBlock(slot));
    EXPECT_EQ(part.text, u"link ref \n");  // a page number outside the margins is dropped
    Vector<HostPartKind> kinds;
    for (const HostPart& record : part.partRecords) kinds.push_back(record.head.kind);
    // The bookmark comes before the field that begins at its CP. The dropped page number leaves no
    // record.
    EXPECT_EQ(kinds, (Vector<HostPartKind>{HostPartKind::kHyperlink, HostPartKind::kBookmark, HostPartKind::kField}));
}

}  // namespace
}  // namespace pvword::test

namespace pvword::test {
namespace {

// The header's page-number character and a PAGE field in the header's own field table both become page numbers.
TEST(FieldImport, PageNumbersOfAHeader) {
    Word97Document document;
    // The length is given because the text holds a NUL at 5, where the string would otherwise end.
    document.header = WString(
        u"Page \0 or \x13 PAGE \x14"
        u"9\x15\r\r",
        22);
    const u32 main = static_cast<u32>(document.text.size());
    const u32 begin = 10, separator = 17, end = 19;
    // Runs count from the start of the document, where the header follows the main text, so main
    // is added. The field table below counts from the start of the header story and takes the bare
    // positions.
    document.runs = {{main + 5, main + 6, kSpecial},
                     {main + begin, main + begin + 1, kSpecial},
                     {main + separator, main + separator + 1, kSpecial},
                     {main + end, main + end + 1, kSpecial}};
    Bytes fields;
    ByteWriter(fields).U32(begin).U32(separator).U32(end).U32(22).U16(0x2113).U16(0xFF14).U16(0x8015);
    document.structures = {{kPlcfFldHdrSlot, fields}};
    const ImportOutcome outcome = ImportBytes(BuildWord97(document));
    ASSERT_EQ(outcome.code, PV_OK);
    const HostSectionView section = ParseHostDocument(outcome.block).sections.at(0);
    ASSERT_TRUE(section.HasStory(kOddHeader));
    const HostTextBlock header = ReadTextBlock(section.slots[kOddHeader].block);
    // Neither number leaves a character behind, neither the NUL nor the stored result 9, so two
    // spaces meet after "Page".
    EXPECT_EQ(header.text, u"Page  or ");
    ASSERT_EQ(header.partRecords.size(), 2u);
    for (const HostPart& record : header.partRecords) {
        EXPECT_EQ(record.head.kind, HostPartKind::kPageNumber);
        EXPECT_EQ(HostPartRecord::kNumberFormat.Of(record.head.value), 3u);
    }
}

}  // namespace
}  // namespace pvword::test
