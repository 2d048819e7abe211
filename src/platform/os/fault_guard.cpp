#include "platform/os/fault_guard.h"

#ifndef PVWORD_SANITIZED_BUILD

#include <signal.h>
#include <sys/mman.h>

#include <algorithm>
#include <csetjmp>
#include <iterator>
#include <mutex>

namespace pvword::os {
namespace {

constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE};
constexpr size_t kSignalCount = std::size(kFaultSignals);

// Where a fault on this thread goes: the innermost guarded call, or nowhere.
thread_local sigjmp_buf* t_landing = nullptr;

// The handlers are the process's, the calls are each thread's: the first call to begin puts ours in place and the
// last to end gives the host's back.
struct HostHandlers {
    std::mutex mutex;
    int calls = 0;
    struct sigaction saved[kSignalCount];
};
HostHandlers g_host;

bool RaisedByTheKernel(const siginfo_t* info) { return info->si_code > 0; }

// Passes a fault that is not ours to the handler that the host had, as though we had never been there.
void PassToHost(size_t index, int signal, siginfo_t* info, void* context) {
    const struct sigaction& host = g_host.saved[index];
    if (host.sa_flags & SA_SIGINFO) return host.sa_sigaction(signal, info, context);
    if (host.sa_handler == SIG_IGN && !RaisedByTheKernel(info)) return;
    if (host.sa_handler != SIG_DFL && host.sa_handler != SIG_IGN) return host.sa_handler(signal);
    // The default action: a fault repeats when this handler returns, a sent signal is sent again.
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigaction(signal, &standard, nullptr);
    if (!RaisedByTheKernel(info)) raise(signal);
}

void OnFault(int signal, siginfo_t* info, void* context) {
    sigjmp_buf* const landing = t_landing;
    if (landing && RaisedByTheKernel(info)) siglongjmp(*landing, 1);
    const size_t index =
        static_cast<size_t>(std::find(kFaultSignals, kFaultSignals + kSignalCount, signal) - kFaultSignals);
    if (index < kSignalCount) PassToHost(index, signal, info, context);
}

bool IsOurs(const struct sigaction& action) { return (action.sa_flags & SA_SIGINFO) && action.sa_sigaction == OnFault; }

class OurHandlers {
public:
    OurHandlers() {
        std::lock_guard lock(g_host.mutex);
        if (g_host.calls++ > 0) return;
        struct sigaction ours {};
        ours.sa_sigaction = OnFault;
        ours.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&ours.sa_mask);
        // The host's handler is kept before ours takes its place, so that a fault of another thread in between
        // finds it already.
        for (size_t i = 0; i < kSignalCount; ++i) {
            sigaction(kFaultSignals[i], nullptr, &g_host.saved[i]);
            sigaction(kFaultSignals[i], &ours, nullptr);
        }
    }

    // A handler that the host installed meanwhile stays.
    ~OurHandlers() {
        std::lock_guard lock(g_host.mutex);
        if (--g_host.calls > 0) return;
        for (size_t i = 0; i < kSignalCount; ++i) {
            struct sigaction current {};
            sigaction(kFaultSignals[i], nullptr, &current);
            if (IsOurs(current)) sigaction(kFaultSignals[i], &g_host.saved[i], nullptr);
        }
    }

    OurHandlers(const OurHandlers&) = delete;
    OurHandlers& operator=(const OurHandlers&) = delete;
};

// The memory of the handler's stack, mapped at a thread's first call and kept until the thread ends: unmapping it
// after every call would make concurrent calls wait for each other, since an unmapping stops every thread of the
// process to flush what its processor remembers of the mapping.
class ThreadStackMemory {
public:
    static constexpr size_t kSize = size_t{256} * 1024;

    ThreadStackMemory() = default;
    ~ThreadStackMemory() {
        if (m_memory) munmap(m_memory, kSize);
    }
    ThreadStackMemory(const ThreadStackMemory&) = delete;
    ThreadStackMemory& operator=(const ThreadStackMemory&) = delete;

    // Null when there is no memory for it.
    void* Get() {
        if (!m_memory) {
            void* const memory = mmap(nullptr, kSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (memory != MAP_FAILED) m_memory = memory;
        }
        return m_memory;
    }

private:
    void* m_memory = nullptr;
};

thread_local ThreadStackMemory t_stackMemory;

// A stack for the handler, since a stack overflow leaves none. Without one only overflows go uncaught.
class SignalStack {
public:
    SignalStack() {
        void* const memory = t_stackMemory.Get();
        if (!memory) return;
        stack_t ours{};
        ours.ss_sp = memory;
        ours.ss_size = ThreadStackMemory::kSize;
        m_installed = sigaltstack(&ours, &m_host) == 0;
    }

    ~SignalStack() {
        if (m_installed) sigaltstack(&m_host, nullptr);
    }

    SignalStack(const SignalStack&) = delete;
    SignalStack& operator=(const SignalStack&) = delete;

private:
    bool m_installed = false;
    stack_t m_host{};
};

// Where a fault of the body lands; the landing of an enclosing call is put back on the way out.
bool LandFaults(FaultGuardedBody body, void* context) {
    sigjmp_buf* const outer = t_landing;
    sigjmp_buf landing;
    if (sigsetjmp(landing, 1) != 0) {
        t_landing = outer;
        return false;
    }
    t_landing = &landing;
    body(context);
    t_landing = outer;
    return true;
}

}  // namespace

bool RunCatchingFaults(FaultGuardedBody body, void* context) noexcept {
    // A call inside a call on the same thread (through the host window) has the outer one's handlers and stack.
    if (t_landing) return LandFaults(body, context);
    const OurHandlers handlers;
    const SignalStack stack;
    return LandFaults(body, context);
}

}  // namespace pvword::os

#else

namespace pvword::os {

bool RunCatchingFaults(FaultGuardedBody body, void* context) noexcept {
    body(context);
    return true;
}

}  // namespace pvword::os

#endif
