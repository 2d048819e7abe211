// The filter's exports and its module entry. The working exports run their call objects through RunCall
// (frame/call_frame.h).
#include "frame/call_frame.h"
#include "frame/filter_info.h"
#include "platform/base/heap.h"
#include "pvword/pvword.h"
#include "reader/import.h"
#include "writer/export.h"

namespace {

// The module heap is there as soon as the module is loaded, and the lock of the thread records and the default font
// are constant data, so loading needs no step. At unload the heap goes, and a call that a host thread would still
// make while the process ends is refused instead of running among destroyed statics.
__attribute__((destructor)) void OnUnload() { pvword::FHeapDestroy(); }

}  // namespace

extern "C" {

void GetFilterInfo(FilterInfo* info) { pvword::WriteFilterInfo(info); }

uint16_t PV_Import(HGLOBAL document, intptr_t file, const void* memory, uint64_t* slot, FilterParams* params,
                   uint64_t unused) {
    return pvword::ImportDocument(document, file, memory, slot, params, unused);
}

uint16_t PV_Export(HGLOBAL block, intptr_t file, HGLOBAL* result, const FilterParams* params, uint32_t* size) {
    using pvword::fltexp::CFExport;
    return pvword::RunCall<CFExport, &CFExport::Run>(block, file, result, params, size);
}

}  // extern "C"
