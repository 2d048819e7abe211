#pragma once

#include <memory>
#include <new>

#include "platform/base/containers.h"
#include "platform/base/error.h"
#include "platform/base/heap.h"
#include "platform/os/fault_guard.h"

// What both working exports do around their call object: build it zero-filled on the module heap, run it, destroy it,
// and give the host the code of whatever ended it. There is no COM to initialise for the call: on this platform
// nothing the filter uses lives in apartments, and the compound files are the filter's own code.
namespace pvword {

namespace call_frame {

template <class Call>
struct DestroyAndFree {
    void operator()(Call* call) const noexcept {
        call->~Call();
        FFree(call);
    }
};

// The object in zero-filled storage, held by a pointer whose control block is on the module heap too. When the
// constructor or the control block fails, nothing is left behind.
template <class Call, class... Arguments>
std::shared_ptr<Call> MakeCallObject(Arguments... arguments) {
    static_assert(alignof(Call) <= alignof(std::max_align_t), "the module heap aligns like malloc");
    void* const storage = FAlloc(sizeof(Call), Fill::kZero);
    Call* call;
    try {
        call = ::new (storage) Call(arguments...);
    } catch (...) {
        FFree(storage);
        throw;
    }
    return std::shared_ptr<Call>(call, DestroyAndFree<Call>{}, HeapAllocator<Call>{});
}

// The code of the exception being handled: a CFError's own, kOutOfMemory for a lack of memory, else kInternal.
ErrorCode CodeOfCurrentException() noexcept;

}  // namespace call_frame

// Builds a Call from the export's arguments, runs (call.*kRun)() and returns the code for the host: 0 when it ran
// to its end; the object is destroyed before the code is known. A fault inside gives kInternal. An export is then
// one line: return RunCall<CFExport, &CFExport::Run>(block, file, result, params, size);
template <class Call, void (Call::*kRun)(), class... Arguments>
u16 RunCall(Arguments... arguments) noexcept {
    ErrorCode code = ErrorCode::kNone;
    auto body = [&]() noexcept {
        try {
            Require(FHeapExists(), ErrorCode::kInternal);
            const std::shared_ptr<Call> call = call_frame::MakeCallObject<Call>(arguments...);
            ((*call).*kRun)();
        } catch (...) {
            code = call_frame::CodeOfCurrentException();
        }
    };
    if (!os::RunCatchingFaults(body)) code = ErrorCode::kInternal;
    return static_cast<u16>(code);
}

}  // namespace pvword
