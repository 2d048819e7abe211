#include "platform/base/heap.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace pvword {
namespace {

// Blocks come from the C library, whose per-thread arenas let concurrent calls allocate without waiting on each other.
// So the heap exists from the moment the module is loaded and cannot fail to; destroying it takes nothing away but
// makes the call frames refuse to run, as they must in a module without a heap.
std::atomic<bool> g_heapExists = true;
thread_local HeapWatch* t_watch = nullptr;

// Blocks of a large page or more start on a boundary of the system's large pages (2 MB on x86-64 and most 64-bit
// ARM systems), so that as many large pages as they can hold may back them; a block that
// starts anywhere holds one fewer, and each small page instead costs a fault.
constexpr size_t kLargePageBoundary = size_t{2} << 20;

void* AllocateBlock(size_t size, Fill fill) noexcept {
    if (size < kLargePageBoundary || size > SIZE_MAX - kLargePageBoundary) {
        return fill == Fill::kZero ? std::calloc(1, size) : std::malloc(size);
    }
    const size_t rounded = (size + kLargePageBoundary - 1) & ~(kLargePageBoundary - 1);
    void* const block = std::aligned_alloc(kLargePageBoundary, rounded);
    if (block != nullptr && fill == Fill::kZero) std::memset(block, 0, size);
    return block;
}

class OutOfMemory : public std::bad_alloc {
public:
    const char* what() const noexcept override { return "bad allocation"; }
};

}  // namespace

bool FHeapCreate() {
    g_heapExists = true;
    return true;
}

void FHeapDestroy() { g_heapExists = false; }

bool FHeapExists() { return g_heapExists.load(std::memory_order_relaxed); }

void* FHeapAlloc(size_t size, Fill fill) noexcept {
    if (!FHeapExists() && !FHeapCreate()) return nullptr;
    HeapWatch* const watch = t_watch;
    if (watch && ++watch->m_allocations == watch->m_failingAllocation) return nullptr;
    size = std::max<size_t>(size, 1);
    void* const block = AllocateBlock(size, fill);
    if (watch && block) ++watch->m_liveBlocks;
    return block;
}

void* FAlloc(size_t size, Fill fill) {
    void* const block = FHeapAlloc(size, fill);
    if (!block) ThrowOutOfMemory();
    return block;
}

void ThrowOutOfMemory() { throw OutOfMemory(); }

void FFree(void* block) noexcept {
    if (t_watch && block) --t_watch->m_liveBlocks;
    std::free(block);
}

HeapWatch::HeapWatch(u64 failingAllocation) : m_failingAllocation(failingAllocation) { t_watch = this; }

HeapWatch::~HeapWatch() { t_watch = nullptr; }

}  // namespace pvword
