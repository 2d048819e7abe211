/*
 * Checks that FindThreadRecord gives each thread the record it registered, through nested
 * registration and removal in any order, and that a record starts with its defaults and frees its
 * tables.
 */
#include "frame/thread_record.h"

#include <gtest/gtest.h>

#include <latch>
#include <thread>
#include <utility>

#include "platform/base/heap.h"

namespace pvword {
namespace {

TEST(ThreadRecord, EachThreadFindsItsOwnImportsRecord) {
    EXPECT_EQ(FindThreadRecord(), nullptr);
    // The first latch holds both threads until both records are registered, so each lookup has two
    // to choose from. The second keeps either record from being destroyed while the other thread
    // is still looking.
    std::latch registered(2), checked(2);
    auto import = [&](CFThreadRecord** found) {
        CFThreadRecord record;
        RegisterThreadRecord(record);
        registered.arrive_and_wait();
        *found = FindThreadRecord();
        EXPECT_EQ(*found, &record);
        checked.arrive_and_wait();
    };
    CFThreadRecord* first = nullptr;
    CFThreadRecord* second = nullptr;
    std::thread a(import, &first), b(import, &second);
    a.join();
    b.join();
    EXPECT_NE(first, second);
    EXPECT_EQ(FindThreadRecord(), nullptr);
}

TEST(ThreadRecord, AnInnerImportSharesTheOuterOnesRecordAndLeavesIt) {
    CFThreadRecord outer;
    RegisterThreadRecord(outer);
    {
        CFThreadRecord inner;
        RegisterThreadRecord(inner);
        // The inner registration does not replace the outer record, and the end of the inner one's
        // life must not remove it either.
        EXPECT_EQ(FindThreadRecord(), &outer);
    }
    EXPECT_EQ(FindThreadRecord(), &outer);
    UnregisterThreadRecord(outer);
    EXPECT_EQ(FindThreadRecord(), nullptr);
    UnregisterThreadRecord(outer);  // a second time, or never registered: nothing happens
}

// Records of three live threads (a finished thread's id may be given to the next one), taken out in every order.
TEST(ThreadRecord, LeavingFromAnyPlaceKeepsTheOthersLinked) {
    for (int leaving = 0; leaving < 3; ++leaving) {
        CFThreadRecord records[3];
        std::latch entered(3), finished(1);
        std::thread threads[3];
        for (int i = 0; i < 3; ++i) {
            threads[i] = std::thread([&, i] {
                records[i].threadId = std::this_thread::get_id();
                RegisterThreadRecord(records[i]);
                entered.count_down();
                finished.wait();
            });
        }
        entered.wait();
        UnregisterThreadRecord(records[leaving]);
        for (int other = 0; other < 3; ++other) {
            // Lends the record this thread's id so that a lookup from here can find it, then puts
            // its own id back so that only one record at a time bears the borrowed id. The owners
            // are blocked on the latch meanwhile.
            const std::thread::id own = std::exchange(records[other].threadId, std::this_thread::get_id());
            EXPECT_EQ(FindThreadRecord(), other == leaving ? nullptr : &records[other]) << leaving << other;
            records[other].threadId = own;
        }
        finished.count_down();
        // The threads are joined before the records they registered go out of scope.
        for (std::thread& thread : threads) thread.join();
    }
    EXPECT_EQ(FindThreadRecord(), nullptr);
}

TEST(ThreadRecord, StartsWithALetterPageAndFreesTheDecoderTables) {
    const HeapWatch watch;
    {
        CFThreadRecord record;
        EXPECT_EQ(record.defaults.pageWidth, 12240u);
        // At 1440 to the inch, 12240 by 15840 is 8.5 by 11 inches.
        EXPECT_EQ(record.defaults.pageHeight, 15840u);
        EXPECT_EQ(record.defaults.leftMargin + record.defaults.topMargin, 1800u + 1440u);
        // The record takes ownership of both tables: nothing here frees them, and the watch must
        // find no block left after the scope.
        record.fixedLiteralTable = FAlloc(64);
        record.fixedDistanceTable = FAlloc(32);
    }
    EXPECT_EQ(watch.LiveBlocks(), 0);
}

}  // namespace
}  // namespace pvword
