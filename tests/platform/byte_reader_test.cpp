/*
 * Checks the base layer's limits: reads past the end of a byte view, writes past fixed room and
 * integer results that do not fit. ErrorOf runs a callable and gives its error code for
 * comparison, while MulDiv reports failure as -1 in its result.
 */
#include "platform/base/byte_reader.h"

#include <gtest/gtest.h>

#include "platform/base/arithmetic.h"
#include "platform/base/byte_writer.h"
#include "support/bytes.h"

namespace pvword::test {
namespace {

TEST(ByteReader, EveryWayPastTheEndGivesTheChosenError) {
    const Bytes bytes = Hex("41 00 42");
    const ByteReader start(bytes, ErrorCode::kRead);
    EXPECT_EQ(ErrorOf([&] { start.At(0).U32(); }), ErrorCode::kRead);
    EXPECT_EQ(ErrorOf([&] { start.At(4); }), ErrorCode::kRead);
    // From position 1 this distance wraps a 64-bit sum round to 0, so a check on the sum alone
    // would let it pass.
    EXPECT_EQ(ErrorOf([&] { start.At(1).Skip(~u64{0}); }), ErrorCode::kRead);
    EXPECT_EQ(ErrorOf([&] { start.At(0).Sub(1).U16(); }), ErrorCode::kRead);
    // 2^62 elements of 4 bytes are 2^64 bytes, which wraps to 0.
    EXPECT_EQ(ErrorOf([&] { start.At(0).ReadArray<le32>(u64{1} << 62); }), ErrorCode::kRead);
    EXPECT_EQ(ErrorOf([&] { start.At(0).TerminatedUtf16(); }), ErrorCode::kRead);
    EXPECT_EQ(start.At(1).U16(), 0x4200);
}

TEST(ByteWriter, GrowsAVectorButNeverLeavesFixedRoom) {
    Bytes bytes;
    ByteWriter growing(bytes);
    growing.U8(1).PadTo(2).I16(-2).TerminatedUtf16(u"A");
    growing.Patch(0, le16(0x0304));
    EXPECT_EQ(bytes, Hex("04 03 FE FF 41 00 00 00"));

    ByteWriter fixed(MutableByteSpan(bytes).first(3));
    fixed.U16(7);
    EXPECT_EQ(ErrorOf([&] { fixed.U16(7); }), ErrorCode::kInternal);
}

TEST(Arithmetic, RoundsAwayFromZeroAndNeverWraps) {
    // 2.5 becomes 3 and, below, -2.5 becomes -3.
    EXPECT_EQ(MulDiv(5, 1, 2), 3);
    EXPECT_EQ(MulDiv(5, 1, -2), -3);
    EXPECT_EQ(MulDiv(5, 1, 0), -1);
    EXPECT_EQ(MulDiv(1 << 30, 4, 1), -1);
    EXPECT_EQ(Saturate<i16>(-40000), -32768);
    EXPECT_EQ(ErrorOf([] { Narrow<u16>(65536); }), ErrorCode::kInternal);
}

}  // namespace
}  // namespace pvword::test
