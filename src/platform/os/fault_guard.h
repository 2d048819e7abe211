#pragma once

#include <utility>

// The last line of defence of a call: an invalid access, a stack overflow, an illegal instruction or an arithmetic
// trap inside it ends the call instead of the host's process. No parser may rely on it. It jumps out of the fault,
// so whatever the interrupted code held (memory, descriptors) is left behind, and the call reports an internal
// failure. Builds with sanitizers leave it out, so that it hides nothing from them.
namespace pvword::os {

#ifdef PVWORD_SANITIZED_BUILD
inline constexpr bool kCatchesFaults = false;
#else
inline constexpr bool kCatchesFaults = true;
#endif

using FaultGuardedBody = void (*)(void* context) noexcept;

// Runs body(context); false when a fault ended it. A stack overflow leaves the thread's guard page as it was, so
// nothing needs restoring after one. While it runs, its own fault handlers and signal stack stand in
// place of the host's, whose handlers still receive every fault of other threads and get them back afterwards.
bool RunCatchingFaults(FaultGuardedBody body, void* context) noexcept;

template <class Action>
bool RunCatchingFaults(Action& action) noexcept {
    static_assert(noexcept(action()), "an exception must not leave the guarded body");
    return RunCatchingFaults([](void* context) noexcept { (*static_cast<Action*>(context))(); }, &action);
}

}  // namespace pvword::os
