#include "platform/os/large_pages.h"

#include <sys/mman.h>

#include <cstdint>

namespace pvword::os {
namespace {

// The large page of x86-64 and of most 64-bit ARM systems. Only the whole ones inside the block are asked for.
constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;

}  // namespace

void PreferLargePages(void* start, size_t size) noexcept {
    const auto first = reinterpret_cast<std::uintptr_t>(start);
    if (start == nullptr || size < kLargePage || first > UINTPTR_MAX - size) return;
    const std::uintptr_t from = (first + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t to = (first + size) & ~(kLargePage - 1);
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

}  // namespace pvword::os
