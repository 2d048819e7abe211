/*
 * Checks the bytes WriteFilterInfo leaves in a host's block for different amounts of room, that it
 * leaves alone memory it may not touch, and the bytes of DefaultFfn.
 */
#include "frame/filter_info.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <cstring>

#include "frame/default_ffn.h"
#include "support/bytes.h"

namespace pvword {
namespace {

// The whole block as the host reads it.
const Bytes kLayout = test::Hex(
    "38000000 08070000 08070000 01000000 0100 0000 1f00 a101 2c01"
    "000000000000000000000000000000 000000000000000000000000000000");

// The block's first four bytes tell the writer how much room there is. The 0xEE filling shows
// which bytes it left untouched.
Bytes WrittenInto(u32 room) {
    std::array<u8, 128> block;
    block.fill(0xEE);
    std::memcpy(block.data(), &room, sizeof room);
    WriteFilterInfo(reinterpret_cast<FilterInfo*>(block.data()));
    return Bytes(block.begin(), block.end());
}

// Room for 10 keeps 10 in the size field and gets six more bytes, so byte 10 is still 0xEE. Room
// for 100 gets the full 56, and the size field then reads 56 (0x38).
TEST(FilterInfo, WritesAsMuchAsTheHostHasRoomFor) {
    EXPECT_EQ(WrittenInto(3)[3], 0x00);
    EXPECT_EQ(WrittenInto(3)[4], 0xEE) << "nothing written";
    const Bytes ten = WrittenInto(10);
    EXPECT_EQ(Bytes(ten.begin(), ten.begin() + 11), test::Hex("0a000000 08070000 0807 ee"));
    const Bytes whole = WrittenInto(100);
    EXPECT_EQ(Bytes(whole.begin(), whole.begin() + 56), kLayout);
    EXPECT_EQ(whole[56], 0xEE);
}

TEST(FilterInfo, LeavesUnreadableAndUnwritableBlocksAlone) {
    WriteFilterInfo(nullptr);
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    void* const memory = mmap(nullptr, page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(memory, MAP_FAILED);
    *static_cast<u32*>(memory) = 56;
    ASSERT_EQ(mprotect(memory, page, PROT_READ), 0);
    WriteFilterInfo(static_cast<FilterInfo*>(memory));  // would fault if it wrote
    EXPECT_EQ(*static_cast<u32*>(memory), 56u);
    // Now even reading the size would fault, whereas the read-only step before it had a readable
    // size of 56.
    ASSERT_EQ(mprotect(memory, page, PROT_NONE), 0);
    WriteFilterInfo(static_cast<FilterInfo*>(memory));
    munmap(memory, page);
}

TEST(DefaultFfn, IsTimesNewRomanAsAFontTableStoresIt) {
    const Bytes expected = test::Hex(
        "47 12 9001 00 00 00000000000000000000 000000000000000000000000000000000000000000000000"
        "5400 6900 6d00 6500 7300 2000 4e00 6500 7700 2000 5200 6f00 6d00 6100 6e00 0000");
    const ByteSpan bytes = BytesOf(DefaultFfn);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), expected);
}

}  // namespace
}  // namespace pvword
