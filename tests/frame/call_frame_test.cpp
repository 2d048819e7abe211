/*
 * Drives RunCall with small call objects that finish, throw, lose an allocation or fault, and
 * checks the code that comes back. TestCall serves the exception and allocation cases and shows
 * through two counters and a flag how far it got. FaultingCall, OuterCall and WaitingCall serve
 * the fault cases, with ForbiddenPage as an address that cannot be read. The last tests put a
 * host's SIGSEGV handler, or none, beside the filter and check who receives a fault inside and
 * outside a call.
 */
#include "frame/call_frame.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>

#include <climits>
#include <csetjmp>
#include <latch>
#include <thread>

#include "platform/base/containers.h"
#include "platform/base/heap.h"

namespace pvword {
namespace {

// The tests that read these two counters reset them first. Construction is counted before the
// constructor can throw, so that ending reads 1 constructed and 0 destroyed.
int g_constructed = 0;
int g_destroyed = 0;

// A call object that keeps its arguments, allocates in construction and run, and can end in each way there is.
struct TestCall {
    enum class Ending { kNormal, kDamaged, kNoMemory, kOther, kFaultInConstructor, kThrowInConstructor };

    // The text is built before the body counts, so if its allocation fails both counters stay at 0
    // and still agree.
    TestCall(Ending end, int* ran) : ending(end), seen(ran), text(u"built on the module heap") {
        ++g_constructed;
        // The text already exists here, so unwinding must release it although ~TestCall does not
        // run for a half-built object.
        if (ending == Ending::kThrowInConstructor) ThrowError(ErrorCode::kUnsupported);
    }
    ~TestCall() { ++g_destroyed; }

    void Run() {
        EXPECT_EQ(zeroed, 0) << "the storage is zero-filled";
        // Gives the run an allocation of its own, made before the switch so that the throwing
        // endings have something to release.
        numbers.assign(100, 7);
        *seen = 1;
        switch (ending) {
            case Ending::kDamaged: ThrowError(ErrorCode::kDamaged);
            case Ending::kNoMemory: throw std::bad_alloc();
            case Ending::kOther: throw 42;
            default: break;
        }
    }

    int zeroed;  // not initialised, so it shows the storage
    Ending ending;
    int* seen;
    WString text;
    Vector<int> numbers;
};

TEST(CallFrame, EveryEndingGivesItsCodeAndDestroysTheObject) {
    struct Case {
        TestCall::Ending ending;
        u16 code;
    };
    const Case cases[] = {
        {TestCall::Ending::kNormal, PV_OK},
        {TestCall::Ending::kDamaged, PV_ERROR_DAMAGED},
        {TestCall::Ending::kNoMemory, PV_ERROR_OUT_OF_MEMORY},
        {TestCall::Ending::kOther, PV_ERROR_INTERNAL},
        {TestCall::Ending::kThrowInConstructor, PV_ERROR_UNSUPPORTED},
    };
    for (const Case& test : cases) {
        g_constructed = g_destroyed = 0;
        const HeapWatch watch;
        int seen = 0;
        EXPECT_EQ((RunCall<TestCall, &TestCall::Run>(test.ending, &seen)), test.code) << static_cast<int>(test.ending);
        EXPECT_EQ(watch.LiveBlocks(), 0);
        EXPECT_EQ(g_constructed, 1);
        EXPECT_EQ(g_destroyed, test.ending == TestCall::Ending::kThrowInConstructor ? 0 : 1);
    }
}

TEST(CallFrame, EachFailedAllocationIsOutOfMemoryAndLeaksNothing) {
    u64 failing = 1;
    // Fails the first allocation, then the second, and so on, until a run makes fewer allocations
    // than the number chosen. A call with n allocations therefore stops the loop at n + 1, and the
    // bound of 4 below asks for at least three.
    for (;; ++failing) {
        g_constructed = g_destroyed = 0;
        HeapWatch watch(failing);
        int seen = 0;
        const u16 code = RunCall<TestCall, &TestCall::Run>(TestCall::Ending::kNormal, &seen);
        EXPECT_EQ(watch.LiveBlocks(), 0) << failing;
        EXPECT_EQ(g_constructed, g_destroyed) << failing;
        if (!watch.HasFailedOne()) {
            EXPECT_EQ(code, PV_OK);
            break;
        }
        EXPECT_EQ(code, PV_ERROR_OUT_OF_MEMORY) << failing;
    }
    EXPECT_GE(failing, 4u) << "the object, its control block and what it allocates";
}

TEST(CallFrame, WithoutAModuleHeapNothingRuns) {
    FHeapDestroy();
    int seen = 0;
    const u16 code = RunCall<TestCall, &TestCall::Run>(TestCall::Ending::kNormal, &seen);
    // Created again before anything is checked, because later tests in this process allocate from
    // it.
    FHeapCreate();
    EXPECT_EQ(code, PV_ERROR_INTERNAL);
    EXPECT_EQ(seen, 0);
}

// A page that faults when touched.
class ForbiddenPage {
public:
    ForbiddenPage() : m_memory(mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)) {}
    ~ForbiddenPage() { munmap(m_memory, 4096); }
    // The volatile read has to be carried out even where the caller drops the result, as
    // HostSeesFault does.
    int Touch() const { return *static_cast<volatile int*>(m_memory); }

private:
    void* m_memory;
};

// These are volatile so that the compiler can neither see that the recursion has no reachable end
// nor work out the division by zero beforehand.
volatile int g_depthLimit = INT_MAX;  // far beyond any stack
volatile int g_zero = 0;
volatile int g_seven = 7;

// Each level holds at least 1024 bytes, so a stack of 8 MiB is used up in fewer than 8192 levels.
// Adding room[0] after the inner call keeps the frame in use and rules out turning the recursion
// into a loop.
int Recurse(int depth) {
    if (depth >= g_depthLimit) return 0;
    volatile char room[1024];
    room[0] = static_cast<char>(depth);
    return Recurse(depth + 1) + room[0];
}

// A call that ends in a fault of the chosen kind.
struct FaultingCall {
    enum class Fault { kInvalidAccess, kStackOverflow, kDivisionByZero, kTrap };

    FaultingCall(Fault chosen, const ForbiddenPage* forbidden) : fault(chosen), page(forbidden) {}

    void Run() {
        switch (fault) {
            case Fault::kInvalidAccess: result = page->Touch(); break;
            case Fault::kStackOverflow: result = Recurse(0); break;
            case Fault::kDivisionByZero: result = g_seven / g_zero; break;
            case Fault::kTrap: __builtin_trap();
        }
    }

    Fault fault;
    const ForbiddenPage* page;
    int result = 0;
};

u16 RunFaulting(FaultingCall::Fault fault, const ForbiddenPage* page) {
    return RunCall<FaultingCall, &FaultingCall::Run>(fault, page);
}

TEST(CallFrame, EveryKindOfFaultIsAnInternalFailureAndCallsGoOn) {
    if (!os::kCatchesFaults) GTEST_SKIP() << "left to the sanitizers in this build";
    using Fault = FaultingCall::Fault;
    const ForbiddenPage page;
    // The last overflow lands on the handler's stack that the thread kept from its first.
    for (const Fault fault :
         {Fault::kInvalidAccess, Fault::kStackOverflow, Fault::kDivisionByZero, Fault::kTrap, Fault::kStackOverflow}) {
        EXPECT_EQ(RunFaulting(fault, &page), PV_ERROR_INTERNAL) << static_cast<int>(fault);
    }
    // An alternate signal stack belongs to one thread, so an overflow on a new thread cannot be
    // handled on the stack set up for the first.
    std::thread other([&] { EXPECT_EQ(RunFaulting(Fault::kStackOverflow, &page), PV_ERROR_INTERNAL); });
    other.join();
    int seen = 0;
    EXPECT_EQ((RunCall<TestCall, &TestCall::Run>(TestCall::Ending::kNormal, &seen)), PV_OK);
}

// A call made from inside another on the same thread, as through the host window.
struct OuterCall {
    OuterCall(const ForbiddenPage* forbidden, u16* innerCode) : page(forbidden), inner(innerCode) {}
    // The inner failure arrives as a plain return value, so the outer call runs to its end and
    // gives PV_OK.
    void Run() { *inner = RunFaulting(FaultingCall::Fault::kInvalidAccess, page); }
    const ForbiddenPage* page;
    u16* inner;
};

TEST(CallFrame, AFaultInAnInnerCallEndsOnlyThatOne) {
    if (!os::kCatchesFaults) GTEST_SKIP() << "left to the sanitizers in this build";
    const ForbiddenPage page;
    u16 inner = PV_OK;
    EXPECT_EQ((RunCall<OuterCall, &OuterCall::Run>(&page, &inner)), PV_OK);
    EXPECT_EQ(inner, PV_ERROR_INTERNAL);
    EXPECT_EQ(RunFaulting(FaultingCall::Fault::kInvalidAccess, &page), PV_ERROR_INTERNAL) << "the outer one's guard";
}

// The host's own handler for invalid accesses, which must see every fault outside a call.
thread_local sigjmp_buf* t_hostLanding = nullptr;
std::atomic<int> g_hostFaults = 0;

// Jumps away instead of returning, since a return would repeat the faulting read and raise the
// signal again.
void HostHandler(int, siginfo_t*, void*) {
    ++g_hostFaults;
    siglongjmp(*t_hostLanding, 1);
}

bool HostSeesFault(const ForbiddenPage& page) {
    sigjmp_buf landing;
    t_hostLanding = &landing;
    // The second argument saves the signal mask. SIGSEGV is blocked while the handler runs, and
    // without restoring the mask on the jump the next fault would end the process.
    if (sigsetjmp(landing, 1) != 0) return true;
    page.Touch();
    return false;
}

// Holds a call open: it reports through the first latch that it is inside, then blocks until the
// test releases the second.
struct WaitingCall {
    WaitingCall(std::latch* entered, std::latch* finished) : inside(entered), done(finished) {}
    void Run() {
        inside->count_down();
        done->wait();
    }
    std::latch* inside;
    std::latch* done;
};

TEST(CallFrame, TheHostKeepsItsHandlersDuringAndAfterACall) {
    if (!os::kCatchesFaults) GTEST_SKIP() << "left to the sanitizers in this build";
    struct sigaction host {
    }, previous{};
    host.sa_sigaction = HostHandler;
    host.sa_flags = SA_SIGINFO;
    ASSERT_EQ(sigaction(SIGSEGV, &host, &previous), 0);
    static char hostStack[64 * 1024];
    stack_t hostSignalStack{}, previousStack{};
    // The host's handler is installed without SA_ONSTACK; this stack is registered so that the end
    // of the test can check that it is still in place.
    hostSignalStack.ss_sp = hostStack;
    hostSignalStack.ss_size = sizeof hostStack;
    ASSERT_EQ(sigaltstack(&hostSignalStack, &previousStack), 0);
    const ForbiddenPage page;
    g_hostFaults = 0;

    EXPECT_EQ(RunFaulting(FaultingCall::Fault::kInvalidAccess, &page), PV_ERROR_INTERNAL);
    // The filter dealt with the fault in its own call, so the host's handler has not been entered.
    EXPECT_EQ(g_hostFaults, 0);
    std::latch inside(1), done(1);
    std::thread caller([&] { EXPECT_EQ((RunCall<WaitingCall, &WaitingCall::Run>(&inside, &done)), PV_OK); });
    inside.wait();
    EXPECT_TRUE(HostSeesFault(page)) << "a fault of another thread, during a call";
    done.count_down();
    caller.join();
    EXPECT_TRUE(HostSeesFault(page)) << "a fault after the call";
    EXPECT_EQ(g_hostFaults, 2);

    struct sigaction now {};
    // Puts the earlier handler back and reads out the one it replaces in one step; the signal
    // stack below is handled the same way.
    sigaction(SIGSEGV, &previous, &now);
    EXPECT_EQ(now.sa_sigaction, HostHandler);
    stack_t nowStack{};
    sigaltstack(&previousStack, &nowStack);
    EXPECT_EQ(nowStack.ss_sp, hostStack);
}

// With no handler of the host's, a fault outside a call ends the process as it would without the filter.
TEST(CallFrameDeathTest, AFaultOutsideACallStillEndsAProcessWithoutHandlers) {
    if (!os::kCatchesFaults) GTEST_SKIP() << "left to the sanitizers in this build";
    // This style starts the test program afresh for the child instead of relying on a bare fork of
    // a process that may have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const ForbiddenPage page;
    auto faultDuringAnotherThreadsCall = [&page] {
        std::latch inside(1), done(1);
        std::thread caller([&] { RunCall<WaitingCall, &WaitingCall::Run>(&inside, &done); });
        inside.wait();
        // The fault is raised on this thread while the other sits inside its call. The lines after
        // it run only if the process survives; they let the other thread finish, and the death
        // test then fails.
        page.Touch();
        done.count_down();
        caller.join();
    };
    EXPECT_EXIT(faultDuringAnotherThreadsCall(), ::testing::KilledBySignal(SIGSEGV), "");
}

}  // namespace
}  // namespace pvword
