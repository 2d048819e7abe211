/*
 * Builds small PNG files in memory, runs them through ReadPng and checks the DIB that comes out,
 * or that none does. PngBuilder gathers chunks in call order and End closes them into a file, so a
 * test makes a malformed file just by calling in the wrong order. FilterRows supplies filtered
 * rows, which lets the decoder be compared with the raw ones. With false as its second argument
 * ReadPng reports on the header alone; with true it also decodes the picture.
 */
#include "reader/content/png_picture.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>

#include "platform/base/byte_writer.h"
#include "support/failed_allocations.h"

namespace pvword {
namespace {

// PNG files built here, their image data compressed by zlib.
class PngBuilder {
public:
    // PNG numbers are big-endian, hence the swap before U32. The checksum is written as zero, so
    // the tests that expect a picture hold only while ReadPng accepts a wrong one.
    PngBuilder& Chunk(std::string_view type, ByteSpan body) {
        ByteWriter writer(m_chunks);
        writer.U32(__builtin_bswap32(static_cast<u32>(body.size()))).Append(BytesOf(type)).Append(body).U32(0);
        return *this;
    }
    // The body is 13 bytes: two sizes of four bytes, then depth, colour type, compression method
    // 0, filter method 0 and interlace.
    PngBuilder& Header(u32 width, u32 height, u8 depth, u8 colorType, u8 interlace = 0) {
        Bytes body;
        ByteWriter(body).U32(__builtin_bswap32(width)).U32(__builtin_bswap32(height));
        body.insert(body.end(), {depth, colorType, 0, 0, interlace});
        return Chunk("IHDR", body);
    }
    // The rows, each with its filter byte in front, compressed into one IDAT chunk.
    PngBuilder& ImageData(ByteSpan filteredRows) {
        // compressBound gives the worst case for the buffer; compress2 then overwrites size with
        // the length really used, and the resize drops the unused tail.
        uLongf size = compressBound(filteredRows.size());
        Bytes compressed(size);
        EXPECT_EQ(compress2(compressed.data(), &size, filteredRows.data(), filteredRows.size(), 9), Z_OK);
        compressed.resize(size);
        return Chunk("IDAT", compressed);
    }
    // Call this last and once: it adds IEND to the gathered chunks, and only the returned copy has
    // the signature in front.
    Bytes End() {
        Chunk("IEND", {});
        Bytes file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        file.insert(file.end(), m_chunks.begin(), m_chunks.end());
        return file;
    }

private:
    Bytes m_chunks;
};

// Picks the neighbour nearest to a + b - c, with ties going to a, then b. For a = 30, b = 0, c =
// 10 the estimate is 20 and the distances are 10, 20 and 10, so a wins over c.
u8 Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return static_cast<u8>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// The encoder's side of [RFC 2083] 6: each row filtered by its type, from the raw rows.
Bytes FilterRows(const Vector<Bytes>& rows, ByteSpan filters, size_t bpp) {
    // filters needs an entry from 0 to 4 for each row, as the value indexes the predictions; bpp
    // is the bytes of a whole pixel.
    Bytes out;
    for (size_t y = 0; y < rows.size(); ++y) {
        out.push_back(filters[y]);
        for (size_t i = 0; i < rows[y].size(); ++i) {
            // Neighbours left of the first pixel or above the first row count as zero.
            const int a = i >= bpp ? rows[y][i - bpp] : 0, b = y > 0 ? rows[y - 1][i] : 0;
            const int c = i >= bpp && y > 0 ? rows[y - 1][i - bpp] : 0;
            // The average is taken in int: 200 and 100 give 150, where a sum cut to a byte would
            // give 22.
            const int predictions[] = {0, a, b, (a + b) / 2, Paeth(a, b, c)};
            // Differences wrap modulo 256: a raw 5 with prediction 10 is stored as 251.
            out.push_back(static_cast<u8>(rows[y][i] - predictions[filters[y]]));
        }
    }
    return out;
}

const u8 kPalette[] = {255, 0, 0, 0, 255, 0};

// Four pixels of two bits fill one byte, so each row is a filter byte 0 and one data byte.
Bytes GreyTwoBit() {
    // Four pixels of values 0, 1, 2, 3 and then 3, 2, 1, 0.
    return PngBuilder().Header(4, 2, 2, 0).ImageData(Bytes{0, 0b00011011, 0, 0b11100100}).End();
}

TEST(PngPicture, APictureIsOnlyCheckedForItsHeader) {
    const PngReading reading = ReadPng(GreyTwoBit(), false);
    EXPECT_TRUE(reading.headerFirst);
    EXPECT_FALSE(reading.image);
    Bytes wrongSignature = GreyTwoBit();
    wrongSignature[1] = 'Q';
    EXPECT_FALSE(ReadPng(wrongSignature, false).headerFirst);
    // The signature is right here, but a chunk stands before IHDR.
    const Bytes textFirst = PngBuilder().Chunk("tEXt", Bytes{1}).Header(1, 1, 8, 0).End();
    EXPECT_FALSE(ReadPng(textFirst, false).headerFirst);
}

TEST(PngPicture, TwoBitGreyBecomesAFourBitDibWithAGreyRamp) {
    const auto image = ReadPng(GreyTwoBit(), true).image;
    ASSERT_TRUE(image);
    const auto dib = ParseDib(image->dib);
    ASSERT_TRUE(dib);
    EXPECT_EQ(dib->header.bitCount, 4);
    EXPECT_EQ(dib->header.height, 2);  // bottom-up
    ASSERT_EQ(image->palette.size(), 16u);
    // Two-bit samples spread over 0 to 255 in steps of 255 / 3 = 85.
    for (const u8 k : {0, 1, 2, 3}) EXPECT_EQ(image->palette[k].green, k * 85);
    // Colour table entries take four bytes, so this is the first byte of grey 2: 2 * 85 = 170.
    EXPECT_EQ(dib->colors[4 * 2], 170);
    // The first PNG row is the last DIB row.
    EXPECT_EQ(dib->bits[0], 0x32);
    EXPECT_EQ(dib->bits[1], 0x10);
    // Two bytes of pixels are padded to a stride of four, so the upper picture row starts at byte
    // 4.
    EXPECT_EQ(dib->bits[4], 0x01);
    EXPECT_EQ(dib->bits[5], 0x23);
}

TEST(PngPicture, EveryFilterIsUndoneAndTruecolourIsStoredBlueFirst) {
    Vector<Bytes> rows;
    for (int y = 0; y < 5; ++y) {
        Bytes row;
        for (int x = 0; x < 3 * 3; ++x) row.push_back(static_cast<u8>(37 * y + 91 * x + (x * y) % 7));
        rows.push_back(row);
    }
    // Row y uses filter y, so one picture covers the five types.
    const u8 filters[] = {0, 1, 2, 3, 4};
    const u8 physics[] = {0, 0, 0x0B, 0x13, 0, 0, 0x0B, 0x13, 1};  // 2835 pixels per metre, 72 dots per inch
    const Bytes png = PngBuilder()
                          .Header(3, 5, 8, 2)
                          .Chunk("pHYs", physics)
                          .Chunk("PLTE", kPalette)
                          .ImageData(FilterRows(rows, filters, 3))
                          .End();
    const auto image = ReadPng(png, true).image;
    ASSERT_TRUE(image);
    const auto dib = ParseDib(image->dib);
    ASSERT_TRUE(dib);
    EXPECT_EQ(dib->header.bitCount, 24);
    // A PLTE chunk in a truecolour picture is no more than a suggestion and must not become a
    // colour table.
    EXPECT_TRUE(dib->colors.empty());
    EXPECT_EQ(image->pixelsPerMetreX, 2835u);
    EXPECT_EQ(dib->header.yPelsPerMeter, 2835);
    for (u32 y = 0; y < 5; ++y) {
        // PNG row y is DIB row 4 - y; the nine bytes are three pixels without the row's padding.
        const ByteSpan row = dib->bits.subspan((4 - y) * dib->stride, 9);
        for (u32 x = 0; x < 3; ++x) {
            EXPECT_EQ(row[3 * x], rows[y][3 * x + 2]) << y << " " << x;
            EXPECT_EQ(row[3 * x + 1], rows[y][3 * x + 1]);
            EXPECT_EQ(row[3 * x + 2], rows[y][3 * x]);
        }
    }
}

TEST(PngPicture, APaletteImageTakesItsColoursAndTheResolutionItsUnit) {
    // The last byte is the unit: 0 means the numbers give only an aspect ratio, so the resolution
    // is reported as 0. The lower-case first letter of zzZz below marks a chunk that readers may
    // skip.
    const u8 physicsInNoUnit[] = {0, 0, 0x0B, 0x13, 0, 0, 0x0B, 0x13, 0};
    const Bytes png = PngBuilder()
                          .Header(2, 1, 1, 3)
                          .Chunk("PLTE", kPalette)
                          .Chunk("pHYs", physicsInNoUnit)
                          .Chunk("zzZz", Bytes{1, 2})
                          .ImageData(Bytes{0, 0b01000000})
                          .End();
    const auto image = ReadPng(png, true).image;
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelsPerMetreX, 0u);
    const auto dib = ParseDib(image->dib);
    EXPECT_EQ(dib->colors[2], 255);  // entry 0 red, stored blue first
    EXPECT_EQ(dib->colors[5], 255);  // entry 1 green
    EXPECT_EQ(dib->bits[0], 0b01000000);
}

TEST(PngPicture, ImagesOutsideTheSubsetGiveNoPicture) {
    // A filter byte and one sample: the full data of a 1 by 1 picture at 8 bits.
    const Bytes oneRow = {0, 0};
    // Each case departs from a readable file in one respect, so a refusal points to that rule. The
    // last claims 60000 rows of 180001 bytes, over 10 thousand million, which also overflows a
    // 32-bit size.
    const struct {
        const char* what;
        Bytes png;
    } cases[] = {
        {"interlaced", PngBuilder().Header(1, 1, 8, 0, 1).ImageData(oneRow).End()},
        {"16-bit samples", PngBuilder().Header(1, 1, 16, 0).ImageData(Bytes{0, 0, 0}).End()},
        {"alpha", PngBuilder().Header(1, 1, 8, 6).ImageData(Bytes{0, 0, 0, 0, 0}).End()},
        {"palette after the data", PngBuilder().Header(1, 1, 8, 3).ImageData(oneRow).Chunk("PLTE", kPalette).End()},
        {"no palette", PngBuilder().Header(1, 1, 8, 3).ImageData(oneRow).End()},
        {"palette not in threes", PngBuilder().Header(1, 1, 8, 3).Chunk("PLTE", Bytes{1, 2}).ImageData(oneRow).End()},
        {"unknown critical chunk", PngBuilder().Header(1, 1, 8, 0).Chunk("ZZZZ", {}).ImageData(oneRow).End()},
        {"filter type 5", PngBuilder().Header(1, 1, 8, 0).ImageData(Bytes{5, 0}).End()},
        {"a second header", PngBuilder().Header(1, 1, 8, 0).Header(1, 1, 8, 0).ImageData(oneRow).End()},
        {"preset dictionary", PngBuilder().Header(1, 1, 8, 0).Chunk("IDAT", Bytes{0x78, 0xBB, 0, 0, 0}).End()},
        {"too little data", PngBuilder().Header(1, 1, 8, 0).Chunk("IDAT", Bytes{0x78, 0x9C}).End()},
        {"more than the header holds", PngBuilder().Header(1, 1, 8, 0).ImageData(Bytes(50, 0)).End()},
        {"far more than the data holds", PngBuilder().Header(60000, 60000, 8, 2).ImageData(oneRow).End()},
    };
    for (const auto& [what, png] : cases) {
        const PngReading reading = ReadPng(png, true);
        EXPECT_FALSE(reading.image) << what;
    }
}

// The 200 bytes are one filter byte, 0 because i * 7 starts there, and 199 samples. Half the
// stream keeps a valid zlib header, so decoding starts and then runs out of input.
TEST(PngPicture, ImageDataThatEndsInsideABlockIsNoPicture) {
    Bytes rows(200);
    for (size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<u8>(i * 7);
    uLongf size = compressBound(rows.size());
    Bytes compressed(size);
    ASSERT_EQ(compress2(compressed.data(), &size, rows.data(), rows.size(), 9), Z_OK);
    compressed.resize(size / 2);
    const Bytes png = PngBuilder().Header(199, 1, 8, 0).Chunk("IDAT", compressed).End();
    EXPECT_FALSE(ReadPng(png, true).image);
}

// Tries each proper prefix, from the empty file to one short of a single byte. Complete image data
// is therefore not enough: IEND must be there to its last byte.
TEST(PngPicture, CutFilesEndWithoutAPicture) {
    const Bytes whole = GreyTwoBit();
    for (size_t length = 0; length < whole.size(); ++length) {
        EXPECT_FALSE(ReadPng(ByteSpan(whole).first(length), true).image) << length;
    }
}

TEST(PngPicture, FailedAllocationsLeakNothing) {
    // Built outside the lambda, so that the builder's own allocations take no part in the check.
    const Bytes png = GreyTwoBit();
    testing::ExpectEachFailedAllocationLeaksNothing([&] { ReadPng(png, true); });
}

}  // namespace
}  // namespace pvword
