/*
 * Checks how CFBuffer sizes, zeroes, shares and copies its block under the resize flags, and that
 * a failed allocation changes nothing. HeapWatch counts allocations and makes one fail; Counting
 * supplies contents that show which bytes survived.
 */
#include "common/buffer.h"

#include <gtest/gtest.h>

#include <numeric>

#include "platform/base/heap.h"

namespace pvword::test {
namespace {

using namespace resize;

// Byte i holds i + 1, so a kept byte tells its old place: Data()[9] is 10.
CFBuffer Counting(u32 size) {
    CFBuffer buffer;
    u8* data = buffer.Resize(size);
    std::iota(data, data + size, u8{1});
    return buffer;
}

TEST(CFBuffer, ResizingEmptyToZeroAllocatesNothing) {
    HeapWatch watch;
    CFBuffer buffer;
    EXPECT_EQ(buffer.Resize(0), nullptr);
    EXPECT_EQ(watch.Allocations(), 0u);
    EXPECT_EQ(buffer.RefCount(), 0);
}

TEST(CFBuffer, GrowingPastTheCapacityAddsTheGrowStepAndZeroes) {
    CFBuffer buffer = Counting(10);
    buffer.SetGrowStep(4000);
    buffer.Resize(11);
    // The new size plus the step: 11 + 4000.
    EXPECT_EQ(buffer.Capacity(), 4011u);
    EXPECT_EQ(buffer.Size(), 11u);
    EXPECT_EQ(buffer.Data()[9], 10);
    EXPECT_EQ(buffer.Data()[10], 0);
}

TEST(CFBuffer, ShrinkingInPlaceZeroesWhatIsCutOnlyWhenAsked) {
    struct Case {
        u32 flags;
        u8 byteAt50AfterGrowingBack;
    };
    for (const Case test : {Case{kZeroCut, 0}, Case{kKeep, 51}}) {
        CFBuffer buffer = Counting(100);
        buffer.Resize(40, test.flags);
        EXPECT_EQ(buffer.Capacity(), 100u);
        // The block kept its 100 bytes, so growing back with kKeep bares what the cut left at
        // index 50: 0 after kZeroCut, the old 51 after kKeep.
        buffer.Resize(100, kKeep);
        EXPECT_EQ(buffer.Data()[39], 40);
        EXPECT_EQ(buffer.Data()[50], test.byteAt50AfterGrowingBack) << test.flags;
    }
}

TEST(CFBuffer, FitAndDiscardGiveAnExactZeroBlock) {
    CFBuffer buffer = Counting(100);
    buffer.Resize(40, kFit | kDiscard);
    EXPECT_EQ(buffer.Capacity(), 40u);
    EXPECT_EQ(std::count(buffer.Data(), buffer.Data() + 40, 0), 40);

    CFBuffer kept = Counting(100);
    kept.Resize(40, kFit);
    EXPECT_EQ(kept.Capacity(), 40u);
    EXPECT_EQ(kept.Data()[39], 40);
}

TEST(CFBuffer, ZeroingWhatIsCutWhileDiscardingZeroesTheContents) {
    CFBuffer buffer = Counting(100);
    u32 used = 0;
    buffer.Resize(40, kZeroCut | kDiscard, &used);
    // The flags reported back include kZeroContents, which the call did not pass; all 100 bytes of
    // the block are zeroed, not just the 40 in use.
    EXPECT_EQ(used, kZeroCut | kZeroContents | kDiscard);
    EXPECT_EQ(buffer.Capacity(), 100u);
    EXPECT_EQ(std::count(buffer.Data(), buffer.Data() + 100, 0), 100);
}

TEST(CFBuffer, ASharedBlockIsCopiedBeforeItChanges) {
    CFBuffer first = Counting(16);
    CFBuffer second = first;
    EXPECT_EQ(first.RefCount(), 2);
    EXPECT_EQ(first.Data(), second.Data());

    // Even a resize to the same size gives a sharer its own block.
    second.Resize(16, kKeep);
    EXPECT_NE(first.Data(), second.Data());
    EXPECT_EQ(first.RefCount(), 1);
    EXPECT_EQ(second.RefCount(), 1);
    EXPECT_TRUE(std::equal(first.Data(), first.Data() + 16, second.Data()));

    CFBuffer third = first;
    // Emptying a sharer only drops its reference; the block stays with first.
    third.Resize(0);
    EXPECT_EQ(third.Data(), nullptr);
    EXPECT_EQ(first.RefCount(), 1);
    EXPECT_EQ(first.Data()[15], 16);
}

TEST(CFBuffer, AssignCopiesIntoAPrivateBlockOfTheExactSize) {
    const u8 bytes[] = {9, 8, 7};
    CFBuffer buffer = Counting(50);
    CFBuffer shared = buffer;
    buffer.Assign(bytes, 3);
    EXPECT_EQ(buffer.Capacity(), 3u);
    EXPECT_EQ(buffer.Data()[2], 7);
    EXPECT_EQ(shared.Data()[2], 3);
    EXPECT_EQ(shared.RefCount(), 1);
}

TEST(CFBuffer, AFailedGrowthLeavesTheBufferAsItWas) {
    CFBuffer buffer = Counting(10);
    {
        // The growth needs a new block, and this watch makes that allocation fail. Its scope ends
        // before the old contents are checked.
        HeapWatch watch(1);
        EXPECT_THROW(buffer.Resize(20), std::bad_alloc);
    }
    EXPECT_EQ(buffer.Size(), 10u);
    EXPECT_EQ(buffer.Data()[9], 10);
    HeapWatch leaks;
    { CFBuffer(Counting(5)).Resize(6000); }
    // The 10-byte block of buffer is still alive, so zero means that both blocks of the temporary,
    // before and after growing, were freed.
    EXPECT_EQ(leaks.LiveBlocks(), 0);
}

}  // namespace
}  // namespace pvword::test
