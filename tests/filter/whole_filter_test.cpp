// Both halves of the filter together, as a host calls them: documents cut short, threads that run at once.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <thread>

#include "filter/rich_document.h"
#include "frame/call_frame.h"
#include "hostblock/document_block.h"
#include "platform/base/heap.h"
#include "platform/os/global_memory.h"
#include "reader/content/text_box_measure.h"
#include "reader/import.h"
#include "support/host_blocks.h"
#include "support/imported_blocks.h"
#include "writer/export.h"

namespace pvword {
namespace {

using test::GlobalCopy;
using test::TakeGlobal;

struct Call {
    u16 code = 0;
    Bytes bytes;  // the document written, or the host block read; empty on failure
};

Call Export(ByteSpan hostBlock) {
    const HGLOBAL block = GlobalCopy(hostBlock);
    HGLOBAL result = nullptr;
    Call call;
    call.code = RunCall<fltexp::CFExport, &fltexp::CFExport::Run>(
        block, intptr_t{-1}, &result, static_cast<const FilterParams*>(nullptr), static_cast<u32*>(nullptr));
    call.bytes = TakeGlobal(result);
    GlobalFree(block);
    return call;
}

Call Import(ByteSpan file) {
    test::ImportOutcome outcome = test::ImportBytes(file);
    return {outcome.code, std::move(outcome.block)};
}

// A host document of one part whose text is long enough that the file written from it spans several sectors.
Bytes HostBlockOf(int number) {
    WString text;
    for (int line = 0; line < 40 + number * 7; ++line) {
        text += u"Line ";
        text += static_cast<char16_t>(u'A' + number);
        text += u" of a document that one thread of several writes and reads\n";
    }
    HostDocument document;
    document.parts.push_back(test::PlainBlock(text));
    return document.Serialize();
}

// A document cut off anywhere is refused with a code, however little of it is missing, and leaves nothing behind.
TEST(WholeFilter, ADocumentCutAtAnySectorIsRefusedWithACodeAndLeavesNothing) {
    constexpr size_t kSector = 512;
    for (const Bytes& hostBlock : {HostBlockOf(3), test::RichDocument().Serialize()}) {
        const Call written = Export(hostBlock);
        ASSERT_EQ(written.code, 0);
        ASSERT_GT(written.bytes.size(), 4 * kSector);
        for (size_t length = 0; length < written.bytes.size(); length += kSector) {
            const HeapWatch watch;
            const Call read = Import(ByteSpan(written.bytes).first(length));
            EXPECT_NE(read.code, 0) << length << " of " << written.bytes.size();
            EXPECT_TRUE(read.bytes.empty()) << length;
            EXPECT_EQ(watch.LiveBlocks(), 0) << length;
        }
        EXPECT_EQ(Import(written.bytes).code, 0);
    }
}

// Descriptors that cannot take the document, or give none: each call fails with its code and leaves nothing, and a
// pipe whose reader has gone does not end the host, which has not asked to ignore SIGPIPE.
TEST(WholeFilter, DescriptorsThatFailGiveTheirCodeAndTheHostGoesOn) {
    ASSERT_NE(std::signal(SIGPIPE, SIG_DFL), SIG_ERR);
    const HGLOBAL block = GlobalCopy(HostBlockOf(2));
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    close(pipeEnds[0]);
    constexpr int kNotOpen = 1 << 20;  // above any limit of open descriptors
    const struct {
        const char* what;
        int descriptor;
    } outputs[] = {
        {"read-only", open("/dev/null", O_RDONLY | O_CLOEXEC)},
        {"full device", open("/dev/full", O_WRONLY | O_CLOEXEC)},
        {"pipe without a reader", pipeEnds[1]},
        {"descriptor not open", kNotOpen},
    };
    for (const auto& output : outputs) {
        HGLOBAL result = nullptr;
        const HeapWatch watch;
        const u16 code = RunCall<fltexp::CFExport, &fltexp::CFExport::Run>(block, intptr_t{output.descriptor}, &result,
                                                                           static_cast<const FilterParams*>(nullptr),
                                                                           static_cast<u32*>(nullptr));
        EXPECT_EQ(code, PV_ERROR_WRITE) << output.what;
        EXPECT_EQ(result, nullptr) << output.what;
        EXPECT_EQ(watch.LiveBlocks(), 0) << output.what;
        if (output.descriptor != kNotOpen) close(output.descriptor);
    }
    // A whole document that its descriptor does not let the filter read.
    FILE* const document = std::tmpfile();
    ASSERT_NE(document, nullptr);
    const Call written = Export(HostBlockOf(2));
    ASSERT_EQ(std::fwrite(written.bytes.data(), 1, written.bytes.size(), document), written.bytes.size());
    std::fflush(document);
    const std::string path = "/proc/self/fd/" + std::to_string(fileno(document));
    const struct {
        const char* what;
        int descriptor;
    } inputs[] = {
        {"write-only", open(path.c_str(), O_WRONLY | O_CLOEXEC)},
        {"directory", open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC)},
        {"descriptor not open", kNotOpen},
    };
    for (const auto& input : inputs) {
        u64 slot = kHostInterfaceVersion;
        const HeapWatch watch;
        EXPECT_EQ(ImportDocument(nullptr, input.descriptor, nullptr, &slot, nullptr, 0), PV_ERROR_READ) << input.what;
        EXPECT_EQ(slot, 0u) << input.what;
        EXPECT_EQ(watch.LiveBlocks(), 0) << input.what;
        if (input.descriptor != kNotOpen) close(input.descriptor);
    }
    std::fclose(document);
    GlobalFree(block);
    EXPECT_EQ(Export(HostBlockOf(2)).code, 0);
}

TEST(WholeFilter, EightThreadsWithDocumentsOfTheirOwnGetWhatOneThreadGets) {
    constexpr int kThreads = 8;
    struct Work {
        Bytes hostBlock;
        Call written;
        Call read;
    };
    Vector<Work> alone(kThreads);
    for (int i = 0; i < kThreads; ++i) {
        // Half of them with pictures, an object, a link and a table, so that every reader and writer runs at once.
        alone[i].hostBlock = i % 2 == 0 ? HostBlockOf(i) : test::RichDocument().Serialize();
        alone[i].written = Export(alone[i].hostBlock);
        ASSERT_EQ(alone[i].written.code, 0);
        alone[i].read = Import(alone[i].written.bytes);
        ASSERT_EQ(alone[i].read.code, 0);
    }
    Vector<int> mismatches(kThreads, 0);
    Vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            for (int round = 0; round < 10; ++round) {
                const Call written = Export(alone[i].hostBlock);
                const Call read = Import(written.bytes);
                mismatches[i] += written.code != 0 || written.bytes != alone[i].written.bytes;
                mismatches[i] += read.code != 0 || read.bytes != alone[i].read.bytes;
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (int i = 0; i < kThreads; ++i) EXPECT_EQ(mismatches[i], 0) << "thread " << i;
}

// A host that lays out a text box by calling the filter again: the export of a document and the import of what it
// wrote, from inside the host window's procedure, while the filter's own call waits for the answer.
struct ReentrantHost {
    Bytes hostBlock;
    Call expectedWritten, expectedRead;
    int calls = 0, mismatches = 0;
};

intptr_t ReentrantProcedure(void* context, uint32_t message, uintptr_t, intptr_t lParam) {
    auto& host = *static_cast<ReentrantHost*>(context);
    if (message == WM_GETMINMAXINFO) reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {400, 300};
    if (message != PV_MESSAGE_MEASURE) return 0;
    ++host.calls;
    const Call written = Export(host.hostBlock);
    const Call read = Import(written.bytes);
    host.mismatches += written.code != 0 || written.bytes != host.expectedWritten.bytes;
    host.mismatches += read.code != 0 || read.bytes != host.expectedRead.bytes;
    return 1;
}

// The filter's side of a call that measures a text box through the host window.
struct MeasuringCall {
    explicit MeasuringCall(HWND window) : m_window(window) {}
    void Run() {
        FI_SHAPE shape;
        shape.anchor = {0, 0, 2000, 1000};
        const Bytes nested = HostBlockOf(0);
        Require(MeasureTextBox(shape, nested, m_window).x > 0, ErrorCode::kInternal);
    }

private:
    HWND m_window;
};

TEST(WholeFilter, TheHostMayCallTheFilterFromInsideItsWindowProcedure) {
    ReentrantHost host;
    host.hostBlock = test::RichDocument().Serialize();
    host.expectedWritten = Export(host.hostBlock);
    ASSERT_EQ(host.expectedWritten.code, 0);
    host.expectedRead = Import(host.expectedWritten.bytes);
    ASSERT_EQ(host.expectedRead.code, 0);
    HWND window = PV_RegisterWindow(ReentrantProcedure, &host);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ((RunCall<MeasuringCall, &MeasuringCall::Run>(window)), 0);
    EXPECT_EQ((RunCall<MeasuringCall, &MeasuringCall::Run>(window)), 0);
    PV_UnregisterWindow(window);
    EXPECT_EQ(host.calls, 2);
    EXPECT_EQ(host.mismatches, 0);
}

// The block that the reader hands back, written again with each of its allocations failing in turn: out of memory, or
// done where a writer may go on without what it was building; nothing left, and the next call as good as the first.
TEST(WholeFilter, EachFailedAllocationInWritingWhatWasReadEndsCleanly) {
    const Call written = Export(HostBlockOf(1));
    const Call read = Import(written.bytes);
    ASSERT_EQ(read.code, 0);
    const Call first = Export(read.bytes);
    ASSERT_EQ(first.code, 0);
    const HGLOBAL block = GlobalCopy(read.bytes);
    u32 failures = 0;
    for (u64 failing = 1;; ++failing) {
        HGLOBAL result = nullptr;
        HeapWatch watch(failing);
        const u16 code = RunCall<fltexp::CFExport, &fltexp::CFExport::Run>(
            block, intptr_t{-1}, &result, static_cast<const FilterParams*>(nullptr), static_cast<u32*>(nullptr));
        EXPECT_EQ(watch.LiveBlocks(), 0) << failing;
        EXPECT_TRUE(code == 0 || code == PV_ERROR_OUT_OF_MEMORY) << failing;
        EXPECT_EQ(code == 0, result != nullptr) << failing;
        if (result) GlobalFree(result);
        if (!watch.HasFailedOne()) break;
        failures += code == PV_ERROR_OUT_OF_MEMORY;
    }
    GlobalFree(block);
    EXPECT_GT(failures, 10u);
    const Call after = Export(read.bytes);
    EXPECT_EQ(after.code, 0);
    EXPECT_EQ(after.bytes, first.bytes);
}

}  // namespace
}  // namespace pvword
