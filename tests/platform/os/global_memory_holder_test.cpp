/*
 * Checks a holder that allocates or borrows a global memory block, locks it at most once and
 * releases it on Alloc, Free or destruction. The tests keep the raw handle and ask the Global
 * functions about it afterwards, which shows whether the block was unlocked, freed or left alive.
 */
#include <gtest/gtest.h>

#include <new>

#include "platform/os/global_memory.h"

namespace pvword {
namespace {

TEST(CFGlobalMem, LocksOnceAndFreesItsOwnBlock) {
    CFGlobalMem holder;
    // Without a block, Lock gives null; it throws only for a handle that turns out to be bad.
    EXPECT_EQ(holder.Lock(), nullptr);
    holder.Alloc(12, GMEM_MOVEABLE | GMEM_ZEROINIT);
    const HGLOBAL block = holder.Handle();
    u8* const bytes = holder.Lock();
    EXPECT_EQ(holder.Lock(), bytes);
    EXPECT_EQ(GlobalFlags(block) & GMEM_LOCKCOUNT, 1u);
    EXPECT_EQ(holder.Size(), 12u);
    // A size of 0 releases the old block and leaves the holder empty.
    holder.Alloc(0, GMEM_MOVEABLE);
    EXPECT_EQ(holder.Handle(), nullptr);
    EXPECT_EQ(GlobalSize(block), 0u);  // freed
}

TEST(CFGlobalMem, ABorrowedOrDisownedBlockIsUnlockedButNotFreed) {
    const HGLOBAL host = GlobalAlloc(GMEM_MOVEABLE, 4);
    {
        CFGlobalMem holder;
        holder.Borrow(host);
        holder.Lock();
    }
    // Zero means unlocked and still alive, as a freed handle would report GMEM_INVALID_HANDLE.
    EXPECT_EQ(GlobalFlags(host), 0u);
    CFGlobalMem result;
    result.Alloc(8, GMEM_MOVEABLE);
    const HGLOBAL handed = result.Handle();
    result.Lock();
    result.Disown();
    result.Free();
    EXPECT_EQ(GlobalFlags(handed), 0u);
    EXPECT_EQ(GlobalSize(handed), 8u);
    GlobalFree(handed);
    GlobalFree(host);
}

TEST(CFGlobalMem, NoMemoryAndStaleHandlesAreTheOutOfMemoryException) {
    CFGlobalMem holder;
    EXPECT_THROW(holder.Alloc(SIZE_MAX, GMEM_MOVEABLE), std::bad_alloc);
    const HGLOBAL stale = GlobalAlloc(GMEM_MOVEABLE, 4);
    GlobalFree(stale);
    // Borrow takes the stale handle without complaint; the failure appears at Lock and leaves the
    // holder unlocked.
    holder.Borrow(stale);
    EXPECT_THROW(holder.Lock(), std::bad_alloc);
    EXPECT_FALSE(holder.IsLocked());
}

}  // namespace
}  // namespace pvword
