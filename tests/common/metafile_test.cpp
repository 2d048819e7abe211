#include "common/metafile.h"

#include <gtest/gtest.h>

#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "support/bytes.h"

namespace pvword::test {
namespace {

constexpr std::string_view kHeader = "0100 0900 0003";

TEST(Metafile, RectangleCoversTheExtent) {
    const Bytes expected = Hex(std::string(kHeader) +
                               "1D000000 0000 07000000 0000"
                               "05000000 0B02 0000 0000"
                               "05000000 0C02 2000 1000"
                               "07000000 1B04 2000 1000 0000 0000"
                               "03000000 0000");
    EXPECT_EQ(MakeRectangleWmf(0x10, 0x20), expected);
}

TEST(Metafile, FilledPaintsTheBackgroundColour) {
    const Bytes expected = Hex(std::string(kHeader) +
                               "26000000 0000 0B000000 0000"
                               "05000000 0B02 0000 0000"
                               "05000000 0C02 2000 1000"
                               "05000000 0102 3412 5600"
                               "0B000000 320A 0000 0000 0000 0200 0000 0000 1000 2000"
                               "03000000 0000");
    EXPECT_EQ(MakeFilledWmf(0x10, 0x20, 0x561234), expected);
}

// A packed DIB: the 40-byte header, then the colour table and the pixels given.
Bytes Dib(i32 width, i32 height, u16 bitCount, u32 colorsUsed, size_t tailBytes) {
    Bytes bytes;
    ByteWriter writer(bytes);
    writer.U32(40).I32(width).I32(height).U16(1).U16(bitCount).U32(0).U32(0).I32(0).I32(0).U32(colorsUsed).U32(0);
    for (size_t i = 0; i < tailBytes; ++i) writer.U8(static_cast<u8>(i));
    return bytes;
}

TEST(Metafile, DibIsStretchedOverItsOwnExtent) {
    const Bytes dib = Dib(2, -2, 24, 0, 16);  // two rows of 8 bytes, top-down
    const Bytes wmf = DibToWmf(dib);
    ByteReader reader(wmf);
    reader.Skip(6);
    EXPECT_EQ(reader.U32(), wmf.size() / 2);
    reader.Skip(2);
    const u32 stretchWords = reader.U32();
    EXPECT_EQ(stretchWords, 14 + dib.size() / 2);
    reader.Skip(2);
    EXPECT_TRUE(SameBytes(reader.Take(10), Hex("05000000 0B02 0000 0000")));
    EXPECT_TRUE(SameBytes(reader.Take(10), Hex("05000000 0C02 0200 0200")));
    EXPECT_TRUE(SameBytes(reader.Take(8), Hex("04000000 0701 0300")));
    EXPECT_TRUE(SameBytes(reader.Take(28), Hex("2A000000 430F 2000CC00 0000 0200 0200 0000 0000 0200 0200 0000 0000")));
    EXPECT_TRUE(SameBytes(reader.Take(dib.size()), dib));
    EXPECT_TRUE(SameBytes(reader.Rest(), Hex("03000000 0000")));
}

TEST(Metafile, DibNeedsItsColourTableAndEveryRow) {
    EXPECT_FALSE(DibToWmf(Dib(3, 2, 1, 0, 8 + 8)).empty());              // two colours, rows of 4 bytes
    EXPECT_TRUE(DibToWmf(Dib(3, 2, 1, 0, 8 + 7)).empty());               // a byte short
    EXPECT_FALSE(DibToWmf(Dib(1, 1, 8, 3, 12 + 4)).empty());             // only the colours used
    EXPECT_TRUE(DibToWmf(Dib(0, 1, 24, 0, 4)).empty());                  // no width
    EXPECT_TRUE(DibToWmf(Dib(1, 0, 24, 0, 4)).empty());                  // no height
    EXPECT_TRUE(DibToWmf(Dib(40000, 1, 1, 0, 8 + 5000)).empty());        // wider than a metafile can say
    EXPECT_TRUE(DibToWmf(Hex("0C000000 0100 0100 0100 1800")).empty());  // the older, shorter header
}

}  // namespace
}  // namespace pvword::test
