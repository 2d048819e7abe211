/*
 * Exports small documents whose part records are malformed, very long or not there, and compares
 * the exit code and, where it is settled, the text. A run points to a record by its number, so the
 * tests damage either the record's data or that link. The last test takes well-formed records and
 * makes the export's allocations fail one after another, to see that an abandoned export gives
 * back what it took.
 */
#include <gtest/gtest.h>

#include "frame/call_frame.h"
#include "platform/base/heap.h"
#include "writer/content/field_fixtures.h"
#include "writer/export.h"
#include "writer/support/host_document_builder.h"

// Part records as a careless or hostile host may give them: data cut short, tokens without their NUL, runs that
// name records of other kinds or none. The writer writes what makes sense of them and never reads past them.
namespace pvword::fltexp {
namespace {

using test::BlockOf;
using test::DocumentOf;
using test::ExportDocument;
using test::Record;
using test::TextData;
using test::Tokens;

TEST(HostileRecords, DamagedDataNeverReachesPastItsRecord) {
    struct Case {
        HostPartKind kind;
        Bytes data;
        u32 value = 0;
    };
    // REF in two-byte units with no NUL behind it: a search for the token's end meets the end of
    // the record first.
    const Bytes unended = {'R', 0, 'E', 0, 'F', 0};
    const Bytes keywordOnly = {'R', 0, 'E', 0, 'F', 0, 0, 0, 'x', 0};
    // Five bytes are two and a half units, so the last letter lacks its upper byte.
    const Bytes odd = {'h', 0, 't', 0, 'p'};
    const Case cases[] = {
        {HostPartKind::kField, unended},
        {HostPartKind::kField, keywordOnly},
        {HostPartKind::kField, {0, 0, 0, 0, 0, 0}},
        {HostPartKind::kField, Tokens({u"FORMCHECKBOX", u"w:name w:val=\"unended"})},
        {HostPartKind::kField, Tokens({u"FORMDROPDOWN", u"w:listEntry w:val=\"&bogus;", u"w:result w:val=\"-7\""})},
        {HostPartKind::kField, {'F', 0, 'O', 0, 'R', 0, 'M', 0, 'T', 0, 'E', 0, 'X', 0, 'T', 0, 0, 0, 'w'}},
        {HostPartKind::kHyperlink, odd},
        {HostPartKind::kHyperlink, {'#'}},
        {HostPartKind::kLocationLink, {0}},
        {HostPartKind::kBookmark, {'\n', 0, '\n'}},
        {HostPartKind::kFieldText, {0x80}},
        {HostPartKind::kPageNumber, {}, 0xFFFFFFFF},
        {HostPartKind::kPageCount, {1, 2, 3}, 0x00FF0000},
        {HostPartKind(5), TextData(u"x")},
        {HostPartKind(200), TextData(u"x")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        const auto exported =
            ExportDocument(DocumentOf({BlockOf({{u"a"}, {u"bc", 1}, {u"d"}}, {Record(1, c.kind, c.data, c.value)})}));
        EXPECT_EQ(exported.code, 0);
    }
}

TEST(HostileRecords, ALongFieldCodeIsWrittenWhole) {
    const WString argument(25000, u'x');
    const auto exported = ExportDocument(
        DocumentOf({BlockOf({{u"a"}, {u"r", 1}}, {Record(1, HostPartKind::kField, Tokens({u"REF", argument}))})}));
    ASSERT_EQ(exported.code, 0);
    EXPECT_EQ(exported.Text(), u"a\x13 REF " + argument + u"\x14r\x15\r");
}

TEST(HostileRecords, RunsThatNameNoRecordStayText) {
    HostTextBlock block = BlockOf({{u"a"}, {u"bc", 9}, {u"d", 1}}, {Record(1, HostPartKind::kPageNumber)});
    // The run claims a kind although no record 9 exists; the missing record decides, and "bc"
    // stays plain text.
    block.charRuns[1].recordKind = u8(HostPartKind::kHyperlink);
    const auto exported = ExportDocument(DocumentOf({block}));
    ASSERT_EQ(exported.code, 0);
    // The literal is split because a hex escape takes in the hex digits after it: joined, \x14 and
    // 1 would be read as \x141. The field's result is 1, not the host's "d".
    EXPECT_EQ(exported.Text(),
              u"abc\x13 PAGE \\* Arabic \x14"
              u"1\x15\r");
}

TEST(HostileRecords, EveryFailedAllocationLeavesNothingBehind) {
    const HostDocument document =
        DocumentOf({BlockOf({{u"a"}, {u"", 1}, {u"link", 2}, {u"x", 3}, {u"d"}},
                            {Record(1, HostPartKind::kBookmark, TextData(u"Mark")),
                             Record(2, HostPartKind::kHyperlink, TextData(u"http://example.com/#Mark")),
                             Record(3, HostPartKind::kField,
                                    Tokens({u"FORMDROPDOWN", u"w:listEntry w:val=\"a\"", u"w:result w:val=\"0\""}))})});
    CFGlobalMem host;
    // The host's block is filled before a watch exists, so its allocations are not among those
    // made to fail.
    test::CopyToGlobal(document.Serialize(), host);
    for (u64 failing = 1;; ++failing) {
        HGLOBAL handle = nullptr;
        HeapWatch watch(failing);
        const u16 code =
            RunCall<CFExport, &CFExport::Run>(host.Handle(), intptr_t{-1}, &handle,
                                              static_cast<const FilterParams*>(nullptr), static_cast<u32*>(nullptr));
        // Counted while a successful run's handle is still held, so that handle must not be among
        // the watched blocks.
        EXPECT_EQ(watch.LiveBlocks(), 0) << failing;
        // No failure came up, so the export needs fewer than this many allocations and the loop
        // has covered them; this last run must succeed.
        if (!watch.HasFailedOne()) {
            ASSERT_EQ(code, 0);
            GlobalFree(handle);
            break;
        }
        ASSERT_EQ(code, PV_ERROR_OUT_OF_MEMORY) << failing;
    }
}

}  // namespace
}  // namespace pvword::fltexp
