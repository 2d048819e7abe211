// Reads every input as a document, checks the block that the reader hands back, and writes that block again as a
// document in memory: what one half builds, the other half must take.
#include <cstdio>
#include <cstdlib>

#include "frame/call_frame.h"
#include "hostblock/document_block.h"
#include "platform/os/global_memory.h"
#include "reader/import.h"
#include "writer/export.h"

namespace {

HGLOBAL HandleOfSlot(uint64_t slot) { return reinterpret_cast<HGLOBAL>(static_cast<uintptr_t>(slot)); }

// A block that the reader returned and that its own parser refuses is a fault of the reader.
void CheckBlock(HGLOBAL block) {
    const auto* bytes = static_cast<const uint8_t*>(GlobalLock(block));
    try {
        pvword::ParseHostDocument(pvword::ByteSpan(bytes, GlobalSize(block)));
    } catch (...) {
        std::fprintf(stderr, "the reader returned a block that does not parse\n");
        std::abort();
    }
    GlobalUnlock(block);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using pvword::fltexp::CFExport;
    pvword::CFGlobalMem document;
    document.Alloc(size, GMEM_MOVEABLE);
    if (size != 0) std::copy(data, data + size, document.Lock());
    document.Unlock();
    uint64_t slot = PV_INTERFACE_VERSION;
    if (pvword::ImportDocument(document.Handle(), PV_NO_FILE, nullptr, &slot, nullptr, 0) != 0 || slot == 0) return 0;
    const HGLOBAL block = HandleOfSlot(slot);
    CheckBlock(block);
    HGLOBAL result = nullptr;
    pvword::RunCall<CFExport, &CFExport::Run>(block, intptr_t{-1}, &result, static_cast<const FilterParams*>(nullptr),
                                              static_cast<uint32_t*>(nullptr));
    if (result) GlobalFree(result);
    GlobalFree(block);
    return 0;
}
