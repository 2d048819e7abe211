#include "platform/os/large_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace pvword::os {
namespace {

// The large page of x86-64 and of most 64-bit ARM systems. Only the whole ones inside the block are asked for.
constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
// From this size on, mapping all the pages in one call costs about half of what faulting them in one by one does.
constexpr size_t kPopulatedBlock = size_t{256} << 10;

std::uintptr_t PageSize() {
    static const auto size = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    return size;
}

}  // namespace

void PrepareLargeBlock(void* start, size_t size) noexcept {
    const auto first = reinterpret_cast<std::uintptr_t>(start);
    if (start == nullptr || size < kPopulatedBlock || size > UINTPTR_MAX - kLargePage) return;
    if (first > UINTPTR_MAX - kLargePage - size) return;
    const std::uintptr_t from = (first + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t to = (first + size) & ~(kLargePage - 1);
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
    // Since Linux 5.14; older kernels refuse it, and the pages are faulted in as they are touched.
    const std::uintptr_t pageStart = first & ~(PageSize() - 1);
    madvise(reinterpret_cast<void*>(pageStart), first + size - pageStart, MADV_POPULATE_WRITE);
}

}  // namespace pvword::os
