#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/shared/handle_table.h"
#include "pvword/platform.h"

// Global memory as host and filter hand it to each other. A block never moves, so locking only counts; what the
// handle table adds is that a handle which was freed or never given out is refused instead of followed.
namespace pvword::shared {
namespace {

struct Block {
    void* bytes = nullptr;
    size_t size = 0;
    uint32_t locks = 0;
};

// Never destroyed, so that a host may still free its blocks while the process ends.
HandleTable<Block>& Blocks() {
    static auto* const table = new HandleTable<Block>;
    return *table;
}

std::uintptr_t ValueOf(HGLOBAL handle) { return reinterpret_cast<std::uintptr_t>(handle); }

HGLOBAL HandleOf(std::uintptr_t value) { return reinterpret_cast<HGLOBAL>(value); }

}  // namespace
}  // namespace pvword::shared

using pvword::shared::Block;
using pvword::shared::Blocks;
using pvword::shared::HandleOf;
using pvword::shared::ValueOf;

extern "C" {

HGLOBAL GlobalAlloc(uint32_t flags, size_t size) {
    // No object may be larger; the C library would refuse it too, if not every allocator politely.
    if (size > PTRDIFF_MAX) return nullptr;
    // At least one byte, so that even an empty block has an address of its own to lock.
    void* const bytes = (flags & GMEM_ZEROINIT) ? std::calloc(1, size ? size : 1) : std::malloc(size ? size : 1);
    if (!bytes) return nullptr;
    const std::uintptr_t handle = Blocks().Add(Block{bytes, size, 0});
    if (handle == 0) std::free(bytes);
    return HandleOf(handle);
}

void* GlobalLock(HGLOBAL block) {
    return Blocks().With(ValueOf(block), static_cast<void*>(nullptr), [](Block& held) {
        if (held.locks < GMEM_LOCKCOUNT) ++held.locks;
        return held.bytes;
    });
}

int GlobalUnlock(HGLOBAL block) {
    return Blocks().With(ValueOf(block), 0, [](Block& held) {
        if (held.locks > 0) --held.locks;
        return held.locks > 0 ? 1 : 0;
    });
}

size_t GlobalSize(HGLOBAL block) {
    return Blocks().With(ValueOf(block), size_t{0}, [](const Block& held) { return held.size; });
}

HGLOBAL GlobalFree(HGLOBAL block) {
    const std::optional<Block> removed = Blocks().Remove(ValueOf(block));
    if (!removed) return block;
    std::free(removed->bytes);
    return nullptr;
}

uint32_t GlobalFlags(HGLOBAL block) {
    return Blocks().With(ValueOf(block), uint32_t{GMEM_INVALID_HANDLE}, [](const Block& held) { return held.locks; });
}

}  // extern "C"
