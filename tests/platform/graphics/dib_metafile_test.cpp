/*
 * Builds packed bitmaps in memory, parses them and draws them into metafiles that ParseWmf takes
 * apart again. PackedDib lays out header, colour table and pixel bytes from separate counts, so
 * one helper makes both sound bitmaps and ones whose bytes contradict their header. A parsed
 * bitmap points into the packed bytes, so those have to outlive it.
 */
#include "platform/graphics/dib_metafile.h"

#include <gtest/gtest.h>

#include "platform/base/byte_writer.h"
#include "wmf_walk.h"

namespace pvword {
namespace {

using testing::ParseWmf;

Bytes PackedDib(BitmapInfoHeader header, size_t colors, size_t bitsSize) {
    Bytes bytes;
    ByteWriter writer(bytes);
    writer.Write(header);
    for (size_t i = 0; i < colors; ++i) writer.Write(RgbQuad{static_cast<u8>(i), 0, 0, 0});
    for (size_t i = 0; i < bitsSize; ++i) writer.U8(static_cast<u8>(i));
    return bytes;
}

BitmapInfoHeader Header(i32 width, i32 height, u16 bitCount, u32 colorsUsed = 0) {
    return {.width = width, .height = height, .bitCount = bitCount, .colorsUsed = colorsUsed};
}

TEST(Dib, RowsColoursAndBitsAreMeasuredFromTheHeader) {
    // 3 pixels of 24 bits are 9 bytes, padded to 12; a top-down bitmap counts its rows all the same.
    const Bytes truecolour = PackedDib(Header(3, -2, 24), 0, 24);
    const auto dib = ParseDib(truecolour);
    ASSERT_TRUE(dib);
    EXPECT_EQ(dib->stride, 12u);
    EXPECT_EQ(dib->height, 2u);
    EXPECT_EQ(dib->bits.size(), 24u);
    EXPECT_EQ(dib->colors.size(), 0u);
    // Four bits: sixteen colours unless colorsUsed says fewer.
    const Bytes full = PackedDib(Header(8, 1, 4), 16, 4);
    // The table is measured in bytes: 16 entries of 4 are 64, and below 3 entries are 12.
    EXPECT_EQ(ParseDib(full)->colors.size(), 64u);
    const Bytes few = PackedDib(Header(8, 1, 4, 3), 3, 4);
    EXPECT_EQ(ParseDib(few)->colors.size(), 12u);
    // The pixels start after the 40-byte header and the 12 bytes of the three colours; a parser
    // that assumed all sixteen would point 52 bytes too far.
    EXPECT_EQ(ParseDib(few)->bits.data(), few.data() + 40 + 12);
}

TEST(Dib, HeadersThatTheBytesDoNotHoldAreRefused) {
    // INT32_MIN has no positive counterpart in 32 bits to serve as a row count. Rows of 3 pixels
    // at 24 bits take 12 bytes, so two need 24 and 23 are refused. With 255 colours and 4 pixel
    // bytes the 1024 bytes just fill a table of 256, which leaves nothing for the row.
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"short header", Bytes(39, 0)},
        {"zero width", PackedDib(Header(0, 1, 24), 0, 4)},
        {"zero height", PackedDib(Header(1, 0, 24), 0, 4)},
        {"most negative height", PackedDib(Header(1, INT32_MIN, 24), 0, 4)},
        {"bit count 7", PackedDib(Header(1, 1, 7), 0, 4)},
        {"a row short", PackedDib(Header(3, 2, 24), 0, 23)},
        {"colour table short", PackedDib(Header(1, 1, 8), 255, 4)},
        {"more than 256 colours", PackedDib(Header(1, 1, 8, 257), 257, 4)},
        {"rows beyond 32 bits", PackedDib(Header(0x7FFFFFFF, 0x7FFFFFFF, 32), 0, 16)},
        {"stride beyond 32 bits", PackedDib(Header(0x7FFFFFFF, 1, 32), 0, 16)},
    };
    for (const auto& [what, bytes] : cases) EXPECT_FALSE(ParseDib(bytes)) << what;
}

TEST(DibMetafile, DrawsTheWholeBitmapOverAWindowOfItsSize) {
    const Bytes packed = PackedDib(Header(3, 2, 24), 0, 24);
    const auto metafile = DrawDibToWmf(*ParseDib(packed));
    ASSERT_TRUE(metafile);
    const auto wmf = ParseWmf(*metafile);
    EXPECT_EQ(wmf.Functions(),
              (Vector<WmfFunction>{WmfFunction::kSetWindowOrg, WmfFunction::kSetWindowExt,
                                   WmfFunction::kSetStretchBltMode, WmfFunction::kStretchDib, WmfFunction::kEof}));
    EXPECT_EQ(wmf.header.objectCount, 0);
    const auto* extent = wmf.Find(WmfFunction::kSetWindowExt);
    EXPECT_EQ(extent->Word(0), 2);  // height first
    EXPECT_EQ(extent->Word(1), 3);
    const auto* stretch = wmf.Find(WmfFunction::kStretchDib);
    EXPECT_EQ(stretch->Word(0) | stretch->Word(1) << 16, 0x00CC0020u);  // SRCCOPY
    EXPECT_EQ(stretch->Word(2), 0);                                     // DIB_RGB_COLORS
    EXPECT_EQ(stretch->Word(7), 2);                                     // destination height
    EXPECT_EQ(stretch->Word(8), 3);                                     // destination width
    // The bitmap follows eleven parameter words, 22 bytes, and is carried unchanged with its
    // header.
    EXPECT_TRUE(SameBytes(stretch->parameters.subspan(22), packed));
}

TEST(DibMetafile, APaletteIsRealisedForTheBitmapAndDeletedAfterIt) {
    const Bytes packed = PackedDib(Header(2, 2, 1), 2, 8);
    const PaletteEntry palette[] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    // The metafile is a temporary that dies with this statement; the view can still be read
    // because it does not refer to it.
    const auto wmf = ParseWmf(*DrawDibToWmf(*ParseDib(packed), palette));
    EXPECT_EQ(
        wmf.Functions(),
        (Vector<WmfFunction>{WmfFunction::kSetWindowOrg, WmfFunction::kSetWindowExt, WmfFunction::kSetStretchBltMode,
                             WmfFunction::kCreatePalette, WmfFunction::kSelectPalette, WmfFunction::kRealizePalette,
                             WmfFunction::kStretchDib, WmfFunction::kDeleteObject, WmfFunction::kEof}));
    EXPECT_EQ(wmf.header.objectCount, 1);
    const auto* created = wmf.Find(WmfFunction::kCreatePalette);
    EXPECT_EQ(created->Word(0), 0x0300);
    EXPECT_EQ(created->Word(1), 2);
}

TEST(DibMetafile, BitmapsBeyondMetafileCoordinatesAreNotDrawn) {
    // 40000 exceeds 32767, the largest signed 16-bit coordinate, though the bitmap itself parses:
    // 40000 bits are 5000 bytes, already a multiple of 4.
    const Bytes packed = PackedDib(Header(40000, 1, 1), 2, 5000);
    EXPECT_FALSE(DrawDibToWmf(*ParseDib(packed)));
}

}  // namespace
}  // namespace pvword
