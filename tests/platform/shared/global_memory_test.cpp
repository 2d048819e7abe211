/*
 * Checks the Global memory functions directly: exact sizes, zero filling, counted locks, refusal
 * of bad handles and use from several threads. Blocks are reached through handles, and a pointer
 * is obtained by locking, so each test allocates, locks, unlocks and frees in that order.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "pvword/platform.h"

namespace {

HGLOBAL Forged(uintptr_t value) { return reinterpret_cast<HGLOBAL>(value); }

TEST(GlobalMemory, SizeIsExactAndZeroFillIsHonoured) {
    // Size 0 still gives a real handle that can be locked. 4097 is one byte more than a common
    // page, where a rounded size would show.
    for (const size_t size : {size_t{0}, size_t{1}, size_t{15}, size_t{4097}}) {
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(GlobalSize(block), size);
        const auto* bytes = static_cast<const unsigned char*>(GlobalLock(block));
        ASSERT_NE(bytes, nullptr);
        for (size_t i = 0; i < size; ++i) ASSERT_EQ(bytes[i], 0) << i;
        GlobalUnlock(block);
        EXPECT_EQ(GlobalFree(block), nullptr);
    }
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, SIZE_MAX), nullptr);
}

TEST(GlobalMemory, LocksAreCountedAndTheBlockStaysPut) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 8);
    void* const first = GlobalLock(block);
    EXPECT_EQ(GlobalLock(block), first);
    EXPECT_EQ(GlobalFlags(block) & GMEM_LOCKCOUNT, 2u);
    // Nonzero means that a lock remains. The second call releases the last one, and the third must
    // leave the count at 0 instead of wrapping round.
    EXPECT_NE(GlobalUnlock(block), 0);
    EXPECT_EQ(GlobalUnlock(block), 0);
    EXPECT_EQ(GlobalUnlock(block), 0);
    EXPECT_EQ(GlobalFlags(block), 0u);
    GlobalFree(block);
}

TEST(GlobalMemory, StaleAndMadeUpHandlesAreRefusedEverywhere) {
    HGLOBAL freed = GlobalAlloc(GMEM_MOVEABLE, 16);
    ASSERT_EQ(GlobalFree(freed), nullptr);
    HGLOBAL reused = GlobalAlloc(GMEM_MOVEABLE, 32);  // likely in the freed one's slot, under a new generation
    char local = 0;
    // A freed handle, null, two invented values and the address of a local variable. Each call
    // must detect these without following them as pointers.
    for (HGLOBAL bad : {freed, HGLOBAL{}, Forged(1), Forged(~uintptr_t{0}), reinterpret_cast<HGLOBAL>(&local)}) {
        EXPECT_EQ(GlobalLock(bad), nullptr);
        EXPECT_EQ(GlobalUnlock(bad), 0);
        EXPECT_EQ(GlobalSize(bad), 0u);
        EXPECT_EQ(GlobalFlags(bad), uint32_t{GMEM_INVALID_HANDLE});
        // GlobalFree signals failure by returning the handle, and success by returning null.
        EXPECT_EQ(GlobalFree(bad), bad);
    }
    // The calls with the stale handle must not have touched the block that may now occupy its
    // slot.
    EXPECT_EQ(GlobalSize(reused), 32u);
    GlobalFree(reused);
}

TEST(GlobalMemory, ThreadsAllocateAndFreeAtOnce) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([t] {
            for (size_t i = 0; i < 2000; ++i) {
                HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, i % 64 + 1);
                auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
                std::memset(bytes, t, i % 64 + 1);
                ASSERT_EQ(GlobalSize(block), i % 64 + 1);
                // Index i % 64 is the last byte of a block of i % 64 + 1. Another thread's number
                // there would mean that two live blocks overlap.
                ASSERT_EQ(bytes[i % 64], t);
                GlobalUnlock(block);
                ASSERT_EQ(GlobalFree(block), nullptr);
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
}

}  // namespace
