#include "platform/os/memory_probe.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

namespace pvword::os {
namespace {

// Four pages in a row, read-write, read-only, inaccessible and unmapped, so that every border lies inside a test.
class Pages : public ::testing::Test {
protected:
    void SetUp() override {
        void* const memory = mmap(nullptr, 4 * m_page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        ASSERT_NE(memory, MAP_FAILED);
        m_base = static_cast<char*>(memory);
        ASSERT_EQ(mprotect(Page(1), m_page, PROT_READ), 0);
        ASSERT_EQ(mprotect(Page(2), m_page, PROT_NONE), 0);
        ASSERT_EQ(munmap(Page(3), m_page), 0);
    }
    void TearDown() override { munmap(m_base, 3 * m_page); }

    char* Page(size_t index) const { return m_base + index * m_page; }
    // The address `back` bytes before the end of a page.
    char* EndOf(size_t index, size_t back) const { return Page(index + 1) - back; }

    const size_t m_page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    char* m_base = nullptr;
};

TEST_F(Pages, EmptyAndNullRanges) {
    EXPECT_FALSE(IsBadReadRange(nullptr, 0));
    EXPECT_FALSE(IsBadWriteRange(nullptr, 0));
    EXPECT_FALSE(IsBadReadRange(Page(2), 0));
    EXPECT_TRUE(IsBadReadRange(nullptr, 1));
    EXPECT_TRUE(IsBadWriteRangeAt(nullptr, 1));
    EXPECT_EQ(ReadableBytesAt(nullptr), 0u);
}

TEST_F(Pages, ReadingAndWritingStopAtTheRightBorders) {
    struct Case {
        size_t page, back, size;
        bool badToRead, badToWrite;
    };
    const Case cases[] = {
        {0, 16, 16, false, false},  // the end of the writable page
        {0, 16, 17, false, true},   // one byte into the read-only page
        {0, 16, 16 + m_page, false, true},
        {0, 16, 17 + m_page, true, true},  // one byte into the inaccessible page
        {1, 16, 16, false, true},
        {1, 1, 2, true, true},
        {2, m_page, 1, true, true},
        {3, m_page, 1, true, true},  // nothing is mapped there
        {0, m_page, ~size_t{0}, true, true},
    };
    for (const Case& test : cases) {
        const char* const start = EndOf(test.page, test.back);
        EXPECT_EQ(IsBadReadRange(start, test.size), test.badToRead)
            << test.page << " " << test.back << " " << test.size;
        EXPECT_EQ(IsBadWriteRange(start, test.size), test.badToWrite) << test.page << " " << test.back;
    }
}

TEST_F(Pages, ReadableBytesEndWithTheMappingThatHoldsTheAddress) {
    EXPECT_EQ(ReadableBytesAt(EndOf(0, 100)), 100u);  // though the read-only page after it is readable too
    EXPECT_EQ(ReadableBytesAt(Page(1)), m_page);
    EXPECT_EQ(ReadableBytesAt(Page(2)), 0u);
    EXPECT_EQ(ReadableBytesAt(Page(3) + 5), 0u);
}

TEST(MemoryProbe, KnowsTheStackAndTheProgram) {
    int local = 0;
    EXPECT_FALSE(IsBadWriteRange(&local, sizeof local));
    EXPECT_GE(ReadableBytesAt(&local), sizeof local);
    static const char kText[] = "constant";
    EXPECT_FALSE(IsBadReadRange(kText, sizeof kText));
    EXPECT_FALSE(IsBadReadRange(reinterpret_cast<const void*>(&ReadableBytesAt), 1));
}

}  // namespace
}  // namespace pvword::os
