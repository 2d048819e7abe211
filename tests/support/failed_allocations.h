#pragma once

#include <gtest/gtest.h>

#include <new>

#include "platform/base/heap.h"

namespace pvword::testing {

// Runs `work` once for each allocation that it makes, failing that one, and expects nothing to be left on the heap
// each time, whether the failure surfaced as std::bad_alloc or was handled inside.
template <class Work>
void ExpectEachFailedAllocationLeaksNothing(Work&& work) {
    for (u64 failing = 1;; ++failing) {
        HeapWatch watch(failing);
        try {
            work();
        } catch (const std::bad_alloc&) {
        }
        EXPECT_EQ(watch.LiveBlocks(), 0) << "allocation " << failing;
        if (!watch.HasFailedOne()) break;
    }
}

}  // namespace pvword::testing
