// Hands every input to the reader as a document in global memory.
#include "platform/os/global_memory.h"
#include "reader/import.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pvword::CFGlobalMem document;
    document.Alloc(size, GMEM_MOVEABLE);
    if (size != 0) std::copy(data, data + size, document.Lock());
    document.Unlock();
    uint64_t slot = PV_INTERFACE_VERSION;
    pvword::ImportDocument(document.Handle(), PV_NO_FILE, nullptr, &slot, nullptr, 0);
    if (slot != 0) GlobalFree(reinterpret_cast<HGLOBAL>(static_cast<uintptr_t>(slot)));
    return 0;
}
