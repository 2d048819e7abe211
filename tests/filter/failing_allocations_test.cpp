// Every allocation of a call failed in turn, on a document that has a bit of everything: the call ends with a code,
// leaves nothing behind, and the next call does as well as the first.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "filter/rich_document.h"
#include "frame/call_frame.h"
#include "hostblock/document_block.h"
#include "platform/base/heap.h"
#include "platform/os/global_memory.h"
#include "reader/import.h"
#include "reader/legacy/legacy_fixtures.h"
#include "support/imported_blocks.h"
#include "writer/export.h"

namespace pvword {
namespace {

using test::GlobalCopy;
using test::RichDocument;
using test::TakeGlobal;

// What a call handed over, before anything of the test's own is allocated for it.
struct Call {
    u16 code = 0;
    HGLOBAL result = nullptr;  // the document written, or the block read
};

Call Export(HGLOBAL hostBlock) {
    Call call;
    call.code = RunCall<fltexp::CFExport, &fltexp::CFExport::Run>(
        hostBlock, intptr_t{-1}, &call.result, static_cast<const FilterParams*>(nullptr), static_cast<u32*>(nullptr));
    return call;
}

Call Import(HGLOBAL document) {
    FilterParams params{};
    params.version = kHostInterfaceVersion;
    params.options = PV_OPTION_HYPERLINKS;
    u64 slot = kHostInterfaceVersion;
    Call call;
    call.code = ImportDocument(document, PV_NO_FILE, nullptr, &slot, &params, 0);
    call.result = reinterpret_cast<HGLOBAL>(static_cast<uintptr_t>(slot));
    return call;
}

struct Outcome {
    u16 code = 0;
    Bytes bytes;  // empty on failure
};

Outcome Take(const Call& call, bool imported) {
    const u64 slot = reinterpret_cast<uintptr_t>(call.result);
    return {call.code, imported ? test::TakeImportedBlock(slot) : TakeGlobal(call.result)};
}

// Runs the call with its first, second, ... allocation failing until one runs without a failure, which must give
// what the call gave before the first failure. A failed call gives out-of-memory and nothing else, unless it went on
// without what it could not have; the temporary directory stays empty.
void ExpectEachFailedAllocationEndsCleanly(const std::function<Call()>& call, bool imports) {
    static const std::filesystem::path temporary = std::filesystem::temp_directory_path();
    std::string pattern = (temporary / "pvword-allocations-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path scratch = pattern;
    ASSERT_EQ(setenv("TMPDIR", scratch.c_str(), 1), 0);
    const Outcome first = Take(call(), imports);
    ASSERT_EQ(first.code, 0);
    u32 failures = 0;
    for (u64 failing = 1;; ++failing) {
        Call failed;
        bool failedOne = false;
        {
            HeapWatch watch(failing);
            failed = call();
            EXPECT_EQ(watch.LiveBlocks(), 0) << failing;
            failedOne = watch.HasFailedOne();
        }
        const Outcome outcome = Take(failed, imports);
        EXPECT_TRUE(std::filesystem::is_empty(scratch)) << failing;
        if (!failedOne) {
            EXPECT_EQ(outcome.code, 0);
            EXPECT_EQ(outcome.bytes, first.bytes);
            break;
        }
        EXPECT_TRUE(outcome.code == 0 || outcome.code == PV_ERROR_OUT_OF_MEMORY) << failing << ": " << outcome.code;
        EXPECT_EQ(outcome.code == 0, !outcome.bytes.empty()) << failing;
        failures += outcome.code == PV_ERROR_OUT_OF_MEMORY;
    }
    EXPECT_GT(failures, 10u);
    const Outcome after = Take(call(), imports);
    EXPECT_EQ(after.code, 0);
    EXPECT_EQ(after.bytes, first.bytes);
    std::filesystem::remove_all(scratch);
    setenv("TMPDIR", temporary.c_str(), 1);
}

TEST(FailingAllocations, WritingADocumentOfEveryKindOfContent) {
    const HGLOBAL block = GlobalCopy(RichDocument().Serialize());
    ExpectEachFailedAllocationEndsCleanly([&] { return Export(block); }, false);
    GlobalFree(block);
}

TEST(FailingAllocations, ReadingADocumentOfEveryKindOfContent) {
    const HGLOBAL block = GlobalCopy(RichDocument().Serialize());
    const Outcome written = Take(Export(block), false);
    GlobalFree(block);
    ASSERT_EQ(written.code, 0);
    const HGLOBAL document = GlobalCopy(written.bytes);
    // Everything came through, so that the failures below fall in every reader.
    const Outcome read = Take(Import(document), true);
    ASSERT_EQ(read.code, 0);
    CFTextBlock part;
    part.Parse(ParseHostDocument(read.bytes).parts.at(0));
    ASSERT_EQ(part.Objects().size(), 2u);
    EXPECT_EQ(part.Objects()[0].head.type, HostItemType::kPicture);
    EXPECT_EQ(part.Objects()[1].head.type, HostItemType::kOleObject);
    EXPECT_FALSE(part.TableList().empty());
    ASSERT_FALSE(part.PartRecords().empty());
    EXPECT_EQ(part.PartRecords()[0].head.kind, HostPartKind::kHyperlink);
    ExpectEachFailedAllocationEndsCleanly([&] { return Import(document); }, true);
    GlobalFree(document);
}

TEST(FailingAllocations, ReadingEachOlderFormat) {
    const struct {
        const char* format;
        Bytes document;
    } cases[] = {
        {"WinWord 1.x", test::BuildWinWord1()},
        {"WinWord 2.0, fast-saved", test::BuildFastSavedWinWord2()},
        {"Word 6/95", test::BuildWord6({})},
        {"Word 6/95, fast-saved", test::BuildWord6({.pieceSplit = 6})},
        {"Word 6/95, Korean", test::BuildWord6({.identifier = 0xA698, .text = u"\xC7D1\xB1B9 Go\r"})},
        {"128-byte pages", test::BuildPage128({.bookmark = true})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        const HGLOBAL document = GlobalCopy(c.document);
        ExpectEachFailedAllocationEndsCleanly([&] { return Import(document); }, true);
        GlobalFree(document);
    }
}

}  // namespace
}  // namespace pvword
