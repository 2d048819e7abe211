// The filter's exports and its module entry. The working exports run their call objects through RunCall
// (frame/call_frame.h).
#include "frame/filter_info.h"
#include "platform/base/heap.h"
#include "pvword/pvword.h"

namespace {

// Loading the module makes its heap; a module without one refuses every call. The lock of the thread records and
// the default font are constant data and need no step here.
__attribute__((constructor)) void OnLoad() { pvword::FHeapCreate(); }

__attribute__((destructor)) void OnUnload() { pvword::FHeapDestroy(); }

}  // namespace

extern "C" {

void GetFilterInfo(FilterInfo* info) { pvword::WriteFilterInfo(info); }

}  // extern "C"
