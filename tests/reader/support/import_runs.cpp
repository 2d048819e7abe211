/*
 * Repeats an import under HeapWatch, failing one allocation later each time, until a run gets
 * through without a failure.
 */
#include "reader/support/import_runs.h"

#include <gtest/gtest.h>

#include "platform/base/heap.h"
#include "pvword/pvword.h"
#include "support/imported_blocks.h"

namespace pvword::test {

void ExpectEachFailedAllocationToFailCleanly(const std::function<u16(u64& slot)>& import) {
    // An import that makes five allocations runs six times; the sixth run never reaches its
    // failing one and ends the loop.
    for (u64 failing = 1;; ++failing) {
        u64 slot = 0;
        u16 code = 0;
        bool failed = false;
        {
            HeapWatch watch(failing);
            code = import(slot);
            EXPECT_EQ(watch.LiveBlocks(), 0) << failing;
            failed = watch.HasFailedOne();
        }
        TakeImportedBlock(slot);
        if (!failed) {
            EXPECT_EQ(code, PV_OK);
            return;
        }
        EXPECT_EQ(code, PV_ERROR_OUT_OF_MEMORY) << failing;
        EXPECT_EQ(slot, 0u);
    }
}

}  // namespace pvword::test
