/*
 * Runs complete exports of host documents and checks what the caller gets: the returned code, the
 * size, and the compound file in a global block or behind a file descriptor. The early tests go
 * through the local Export call, with Exported holding both the input block and the delivered one.
 * The tests of caller parameters use the shared ExportDocument helper, which also gives the
 * streams and the FIB. The closing tests feed one rich document through failing files, changed
 * bytes and failed allocations, with a HeapWatch around each call to count what stays allocated.
 */
#include "writer/export.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/mman.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "frame/call_frame.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/property_set.h"
#include "support/host_blocks.h"
#include "writer/support/exported_document.h"
#include "writer/support/host_document_builder.h"

namespace pvword::fltexp {
namespace {

using test::CopyToGlobal;

// Failures are expected as the returned code, even when an allocation fails, so no test here
// catches an exception.
u16 Export(HGLOBAL block, intptr_t file, HGLOBAL* result, const FilterParams* params, u32* size) {
    return RunCall<CFExport, &CFExport::Run>(block, file, result, params, size);
}

// One export into memory together with its blocks. The view from Bytes() points into the locked
// result, so it must not outlive the object.
struct Exported {
    CFGlobalMem host;
    CFGlobalMem result;
    u32 size = 0;
    u16 code = 0;

    explicit Exported(const HostDocument& document, const FilterParams* params = nullptr) {
        CopyToGlobal(document.Serialize(), host);
        HGLOBAL handle = nullptr;
        code = Export(host.Handle(), os::kNoFile, &handle, params, &size);
        // The block is the caller's now: the test frees it itself.
        if (handle) result.Borrow(handle);
    }

    ByteSpan Bytes() { return {result.Lock(), result.Size()}; }
    ~Exported() {
        // The handle is copied before Free, while the wrapper still has it. The wrapper only
        // borrowed the block, so GlobalFree has to release the memory, and it must come last.
        const HGLOBAL handle = result.Handle();
        result.Free();
        if (handle) GlobalFree(handle);
    }
};

TEST(Export, DeliversACompoundFileWithTheWritersName) {
    HostDocument document = test::PlainDocument();
    document.record.SetTitle(u"Über");
    Exported exported(document);
    ASSERT_EQ(exported.code, 0);
    ASSERT_EQ(exported.size, exported.result.Size());
    const Storage root = OpenCompoundFile(exported.Bytes());
    EXPECT_TRUE(root.OpenStream(u"WordDocument"));
    EXPECT_TRUE(root.OpenStream(u"1Table"));
    const auto summary = ReadPropertySet(root, kSummaryInformation);
    ASSERT_TRUE(summary);
    const PropertyValue* name = summary->Find(0x12);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(String(name->bytes.begin(), name->bytes.end()), "PV_WORD 1.0.300.0");
    const PropertyValue* title = summary->Find(0x02);
    ASSERT_NE(title, nullptr);
    // Ü is the single byte 0xDC in the ANSI code page, so four characters give exactly four bytes,
    // and no terminator is counted.
    EXPECT_EQ(title->bytes, (Bytes{0xDC, 'b', 'e', 'r'}));
    // This document sets nothing that would call for the second property set, so the set must be
    // absent.
    EXPECT_FALSE(ReadPropertySet(root, kDocSummaryInformation));
}

TEST(Export, ATitleBeyondTheAnsiCodePageKeepsItsCharacters) {
    HostDocument document = test::PlainDocument();
    document.record.SetTitle(u"Ωmega");
    document.record.SetLocation(u"http://example.org/base/");
    Exported exported(document);
    ASSERT_EQ(exported.code, 0);
    const Storage root = OpenCompoundFile(exported.Bytes());
    const auto summary = ReadPropertySet(root, kSummaryInformation);
    ASSERT_TRUE(summary);
    // Ω has no place in the ANSI code page, so the whole set switches to UTF-8. Ω becomes the two
    // bytes CE A9, and with the four ASCII letters the title has six bytes.
    EXPECT_EQ(summary->CodePage(), 65001);
    EXPECT_EQ(summary->Find(0x02)->bytes, (Bytes{0xCE, 0xA9, 'm', 'e', 'g', 'a'}));
    const auto user = ReadPropertySet(root, kUserDefinedProperties);
    ASSERT_TRUE(user);
    const PropertyValue* base = user->FindNamed("_PID_LINKBASE");
    ASSERT_NE(base, nullptr);
    // The link base is stored as UTF-16 with its terminator: 24 characters give 2 * 24 + 2 = 50
    // bytes.
    EXPECT_EQ(base->bytes.size(), 2 * std::u16string_view(u"http://example.org/base/").size() + 2);
}

TEST(Export, WritesIntoAFileFromItsPositionOn) {
    FILE* scratch = std::tmpfile();
    ASSERT_NE(scratch, nullptr);
    const int file = fileno(scratch);
    ASSERT_EQ(write(file, "old data that goes", 18), 18);
    // The export has to start at the descriptor's current position, so the first four old bytes
    // lie before its output.
    ASSERT_EQ(lseek(file, 4, SEEK_SET), 4);
    CFGlobalMem host;
    CopyToGlobal(test::PlainDocument().Serialize(), host);
    u32 size = 0;
    // With a file to write to, the result slot may be null.
    ASSERT_EQ(Export(host.Handle(), file, nullptr, nullptr, &size), 0);
    // The size counts only what the export wrote. The four bytes skipped before it are added to
    // get the end of the file.
    EXPECT_EQ(lseek(file, 0, SEEK_END), static_cast<off_t>(size) + 4);
    std::fclose(scratch);
}

TEST(Export, RefusesWhatItCannotWriteOrDeliver) {
    CFGlobalMem host;
    CopyToGlobal(test::PlainDocument().Serialize(), host);
    HGLOBAL handle = nullptr;
    // Neither a file nor a result slot is given, so the output has nowhere to go.
    EXPECT_EQ(Export(host.Handle(), os::kNoFile, nullptr, nullptr, nullptr), PV_ERROR_WRITE);
    EXPECT_EQ(Export(nullptr, os::kNoFile, &handle, nullptr, nullptr), PV_ERROR_NOT_A_DOCUMENT);
    EXPECT_EQ(Export(host.Handle(), 9999, nullptr, nullptr, nullptr), PV_ERROR_WRITE);
    // A slot in memory that cannot be written counts as none; a size slot there is simply not filled.
    static const HGLOBAL kReadOnly = nullptr;
    // Static storage matters here: a constant with static lifetime can be placed in read-only
    // memory, while a const local would sit on the writable stack.
    EXPECT_EQ(Export(host.Handle(), os::kNoFile, const_cast<HGLOBAL*>(&kReadOnly), nullptr, nullptr), PV_ERROR_WRITE);
    static const u32 kReadOnlySize = 0;
    // Only the size slot is unwritable, so the export still succeeds and hands over a block that
    // the test must free.
    ASSERT_EQ(Export(host.Handle(), os::kNoFile, &handle, nullptr, const_cast<u32*>(&kReadOnlySize)), 0);
    GlobalFree(handle);
    // Reset after the free, so that the last check can tell whether the refused version left the
    // slot null.
    handle = nullptr;
    HostDocument old = test::PlainDocument();
    old.version = 1700;
    CFGlobalMem oldHost;
    CopyToGlobal(old.Serialize(), oldHost);
    EXPECT_EQ(Export(oldHost.Handle(), os::kNoFile, &handle, nullptr, nullptr), PV_ERROR_VERSION);
    EXPECT_EQ(handle, nullptr);
}

// Finds the sequence at any offset, aligned or not. An empty match means it was not found, so an
// empty sequence also gives false.
bool Holds(ByteSpan bytes, std::initializer_list<u8> sequence) { return !std::ranges::search(bytes, sequence).empty(); }

// Widens each stored byte to one character, which is right for ASCII titles like the ones used
// here but not for UTF-8 ones. A missing property set or title gives an empty string.
WString TitleOf(const test::ExportedDocument& exported) {
    const auto summary = ReadPropertySet(OpenCompoundFile(ByteSpan(exported.file)), kSummaryInformation);
    const PropertyValue* title = summary ? summary->Find(0x02) : nullptr;
    return title ? WString(title->bytes.begin(), title->bytes.end()) : WString();
}

// The caller's page, title and country reach the file; the record fills in only what the caller left open.
TEST(Export, TheCallersParametersShapeTheDocument) {
    HostDocument document = test::PlainDocument();
    document.record.SetTitle(u"Record");
    CFGlobalMem title;
    const WString callerTitle = u"Caller";
    // The byte count includes the terminator: "Caller" takes 2 * 6 + 2 = 14 bytes.
    CopyToGlobal({reinterpret_cast<const u8*>(callerTitle.c_str()), 2 * callerTitle.size() + 2}, title);
    FilterParams params{};
    params.pageWidth = 11906;
    params.leftMargin = params.rightMargin = params.bottomMargin = 0x8000;
    params.topMargin = 500;
    params.pageColor = PV_NO_PAGE_COLOR;
    params.title = title.Handle();
    params.countryCode = 49;
    // Both rounds pass the same title handle, and only the option bit changes. Without it the
    // caller's title must be ignored in favour of the record's, while page and country apply in
    // both rounds.
    for (const u32 options : {u32{0}, u32{PV_OPTION_TITLE}}) {
        params.options = options;
        const test::ExportedDocument exported = test::ExportDocument(document, &params);
        ASSERT_EQ(exported.code, 0);
        // sprmSXaPage and sprmSDyaTop, both little-endian u16 operands.
        EXPECT_TRUE(Holds(exported.wordDocument, {0x1F, 0xB0, 0x82, 0x2E}));
        // The page width 11906 is 0x2E82, stored as 82 2E, and the top margin 500 is 0x01F4,
        // stored as F4 01.
        EXPECT_TRUE(Holds(exported.wordDocument, {0x23, 0x90, 0xF4, 0x01}));
        // German (0x0407) in the Standard style's languages, which leaves out the proofing switch.
        const FcLcb stsh = exported.fib.rgFcLcb[size_t(FibSlot::kStshf)];
        // Four bytes less than the 178 that the next test expects when the country code is not
        // taken.
        EXPECT_EQ(stsh.lcb, 174u);
        // The search is limited to the style sheet's own range, so the same bytes elsewhere in the
        // table stream cannot satisfy it.
        EXPECT_TRUE(Holds(ByteSpan(exported.table).subspan(stsh.fc, stsh.lcb), {0x6D, 0x48, 0x07, 0x04}));
        EXPECT_EQ(TitleOf(exported), options ? u"Caller" : u"Record");
    }
}

// Parameters that end before their last field are not read at all, and the export goes on with its defaults.
TEST(Export, ParametersThatCannotBeReadWholeAreIgnored) {
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    void* const memory = mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(memory, MAP_FAILED);
    u8* const second = static_cast<u8*>(memory) + page;
    // The second page loses all access, so a read that runs past the first one faults.
    ASSERT_EQ(mprotect(second, page, PROT_NONE), 0);
    // Everything up to the country code can be read, the rest of the block cannot.
    constexpr size_t kReadable = (offsetof(FilterParams, countryCode) + sizeof(u16) + 7) / 8 * 8;
    // Guards the setup: if the struct ended within the readable bytes, nothing of it would reach
    // the closed page.
    static_assert(kReadable < sizeof(FilterParams));
    // Placed so that its last readable byte is the last byte of the first page. Rounding kReadable
    // up to a multiple of 8 keeps this address aligned to 8.
    auto* const params = reinterpret_cast<FilterParams*>(second - kReadable);
    // Clears only the readable part, since a memset over the whole struct would fault in the
    // second page.
    std::memset(params, 0, kReadable);
    // The width and the country code lie in readable memory, so a partial read would show up in
    // the checks below as the page width operand or as a 174-byte style sheet.
    params->pageWidth = 11906;
    params->countryCode = 49;
    const test::ExportedDocument exported = test::ExportDocument(test::PlainDocument(), params);
    EXPECT_EQ(exported.code, 0);
    EXPECT_EQ(exported.fib.rgFcLcb[size_t(FibSlot::kStshf)].lcb, 178u);
    EXPECT_FALSE(Holds(exported.wordDocument, {0x1F, 0xB0, 0x82, 0x2E}));
    munmap(memory, 2 * page);
}

// A document with something in every part of the block that the writer reads.
HostDocument RichDocument() {
    HostDocument document = test::PlainDocument(u"One\ntwo");
    // Positions count from 1: section 1 takes 1 to 4, "One\n", and section 2 takes 5 to 8, one
    // past the seven characters. Section 2 then goes on through the whole second part.
    document.parts[0].sectionRuns = {{1, 1, 4, {}}, {2, 5, 8, {}}};
    document.parts[0].flags |= HostTextBlockHeader::kSectionRuns;
    document.parts.push_back(pvword::test::PlainBlock(u"three"));
    document.parts[1].sectionRuns = {{2, 1, 6, {}}};
    document.parts[1].flags |= HostTextBlockHeader::kSectionRuns;
    document.record.SetTitle(u"T");
    document.record.SetData(1, test::StyleRecord(u"Normal"));
    document.record.SetStringList({WString(u"Normal")});
    HostSection first;
    first.stories[kOddHeader] = pvword::test::PlainBlock(u"H");
    // This footer gets a story id but no story block, unlike the header above.
    first.header.storyIds[kFirstFooter] = 2;
    document.sections = {first, HostSection{}};
    return document;
}

// A file that takes nothing, or a descriptor closed before the call, or one open only for reading: a write error,
// and nothing of what was built is left behind.
TEST(Export, AFullDiskOrAClosedFileIsAWriteError) {
    FILE* full = std::fopen("/dev/full", "wb");
    if (!full) GTEST_SKIP() << "no /dev/full";
    FILE* readOnly = std::fopen("/dev/null", "rb");
    ASSERT_NE(readOnly, nullptr);
    FILE* closed = std::fopen("/dev/null", "wb");
    ASSERT_NE(closed, nullptr);
    const int closedDescriptor = fileno(closed);
    // The number was read before this close and is invalid afterwards. The other files are opened
    // earlier because a later open could be given the freed number.
    std::fclose(closed);
    CFGlobalMem host;
    CopyToGlobal(RichDocument().Serialize(), host);
    for (const int descriptor : {fileno(full), closedDescriptor, fileno(readOnly)}) {
        // Started after the host block is filled, so the count covers only what the export
        // allocates.
        HeapWatch watch;
        EXPECT_EQ(Export(host.Handle(), descriptor, nullptr, nullptr, nullptr), PV_ERROR_WRITE) << descriptor;
        EXPECT_EQ(watch.LiveBlocks(), 0) << descriptor;
    }
    std::fclose(full);
    std::fclose(readOnly);
}

// Whatever a host block holds, the export ends with a code and leaves nothing behind.
TEST(Export, EveryByteOfTheBlockChangedStillEndsCleanly) {
    const Bytes original = RichDocument().Serialize();
    for (size_t at = 0; at < original.size(); ++at) {
        // Tries the two extremes and the next higher value. The cast wraps, so 0xFF becomes 0x00.
        for (const u8 value : {u8{0x00}, u8{0xFF}, static_cast<u8>(original[at] + 1)}) {
            Bytes bytes = original;
            bytes[at] = value;
            CFGlobalMem host;
            CopyToGlobal(bytes, host);
            HGLOBAL handle = nullptr;
            HeapWatch watch;
            const u16 code = Export(host.Handle(), os::kNoFile, &handle, nullptr, nullptr);
            // Read while a delivered result is still held, so the block handed to the caller does
            // not count as left behind.
            EXPECT_EQ(watch.LiveBlocks(), 0) << at;
            // A handle must come with success and only with success: no block on an error, no
            // success without one.
            EXPECT_EQ(code == 0, handle != nullptr) << at;
            if (handle) GlobalFree(handle);
        }
    }
}

// A failed allocation ends the export with its code, except where a writer may go on without what it was building
// (the style sheet falls back on its template); either way nothing is left behind.
TEST(Export, EveryFailedAllocationLeavesNothingBehind) {
    CFGlobalMem host;
    CopyToGlobal(RichDocument().Serialize(), host);
    u32 failures = 0;
    // Each round fails one later allocation. The loop has no upper bound and ends with the first
    // export that finishes before reaching the chosen allocation.
    for (u64 failing = 1;; ++failing) {
        HGLOBAL handle = nullptr;
        HeapWatch watch(failing);
        const u16 code = Export(host.Handle(), os::kNoFile, &handle, nullptr, nullptr);
        EXPECT_EQ(watch.LiveBlocks(), 0) << failing;
        EXPECT_TRUE(code == 0 || code == PV_ERROR_OUT_OF_MEMORY) << failing;
        EXPECT_EQ(code == 0, handle != nullptr) << failing;
        // Freed before the break, so the last, undisturbed export does not leak its block either.
        if (handle) GlobalFree(handle);
        if (!watch.HasFailedOne()) break;
        failures += code == PV_ERROR_OUT_OF_MEMORY;
    }
    // Keeps the test from passing when hardly any allocation was made to fail.
    EXPECT_GT(failures, 100u);
}

}  // namespace
}  // namespace pvword::fltexp
