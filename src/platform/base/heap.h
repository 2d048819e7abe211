#pragma once

#include "platform/base/types.h"

// The module heap: every allocation of the filter passes through here.
namespace pvword {

enum class Fill { kAnything, kZero };

// Makes the heap usable; true when it exists afterwards.
bool FHeapCreate();
void FHeapDestroy();
bool FHeapExists();

// Null when there is no memory. Creates the heap when it is missing.
void* FHeapAlloc(size_t size, Fill fill = Fill::kAnything) noexcept;

// Throws std::bad_alloc when there is no memory.
void* FAlloc(size_t size, Fill fill = Fill::kAnything);

// Does nothing for null. A block stays valid when the heap is destroyed, and is still freed here then.
void FFree(void* block) noexcept;

// The out-of-memory exception of FAlloc, for other allocators of the filter (global memory).
[[noreturn]] void ThrowOutOfMemory();

// Watches the calling thread's use of the heap while it lives, so that tests can find leaks and fail allocations.
class HeapWatch {
public:
    // With n above 0, the n-th allocation from now on fails.
    explicit HeapWatch(u64 failingAllocation = 0);
    ~HeapWatch();
    HeapWatch(const HeapWatch&) = delete;
    HeapWatch& operator=(const HeapWatch&) = delete;

    u64 Allocations() const { return m_allocations; }
    i64 LiveBlocks() const { return m_liveBlocks; }
    bool HasFailedOne() const { return m_failingAllocation != 0 && m_allocations >= m_failingAllocation; }

private:
    friend void* FHeapAlloc(size_t, Fill) noexcept;
    friend void FFree(void*) noexcept;

    u64 m_failingAllocation;
    u64 m_allocations = 0;
    i64 m_liveBlocks = 0;
};

}  // namespace pvword
