#pragma once

#include <cstdio>
#include <cstdlib>

#include "platform/os/global_memory.h"
#include "reader/import.h"
#include "support/block_check.h"

namespace pvword::fuzz {

// The host's options, chosen by the input's length so that mutation reaches the readers that only some options run:
// links, fields passed on as fields, objects taken as their pictures, the title handed back.
inline FilterParams ParamsFor(ByteSpan document) {
    constexpr u32 kOptionSets[] = {0, PV_OPTION_HYPERLINKS | PV_OPTION_TITLE,
                                   PV_OPTION_HYPERLINKS | PV_OPTION_KEEP_FIELDS,
                                   PV_OPTION_OBJECTS_AS_PICTURES | PV_OPTION_HYPERLINKS};
    FilterParams params{};
    params.version = PV_INTERFACE_VERSION;
    params.options = kOptionSets[document.size() % std::size(kOptionSets)];
    return params;
}

// Reads the document as a host hands it over, in global memory, and returns the block read, or null when the reader
// refused it. A block that contradicts itself is a fault of the reader, and so is a refusal that leaves the slot set.
inline HGLOBAL CheckedImport(ByteSpan document) {
    CFGlobalMem input;
    input.Alloc(document.size(), GMEM_MOVEABLE);
    if (!document.empty()) std::copy(document.begin(), document.end(), input.Lock());
    input.Unlock();
    u64 slot = PV_INTERFACE_VERSION;
    FilterParams params = ParamsFor(document);
    const u16 code = ImportDocument(input.Handle(), PV_NO_FILE, nullptr, &slot, &params, 0);
    if (params.title != nullptr) GlobalFree(params.title);
    if (code != 0 && slot != 0) {
        std::fprintf(stderr, "the reader failed with %u and still handed over a block\n", code);
        std::abort();
    }
    if (code != 0) return nullptr;
    const auto block = reinterpret_cast<HGLOBAL>(static_cast<uintptr_t>(slot));
    const std::string contradiction =
        test::ContradictionIn(ByteSpan(static_cast<const u8*>(GlobalLock(block)), GlobalSize(block)));
    GlobalUnlock(block);
    if (!contradiction.empty()) {
        std::fprintf(stderr, "the reader returned a block in which %s\n", contradiction.c_str());
        std::abort();
    }
    return block;
}

}  // namespace pvword::fuzz
