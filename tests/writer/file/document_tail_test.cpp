/*
 * Checks the closing structures of a Word file byte by byte: the piece table, the document
 * properties and the FIB. Each test fills a fresh WordStream and FibImage through one writer, then
 * reads the bytes back at fixed offsets. The table writers append to the stream and note position
 * and length in a FIB slot.
 */
#include "writer/file/document_tail.h"

#include <gtest/gtest.h>

#include "platform/base/byte_reader.h"
#include "support/bytes.h"

namespace pvword::fltexp::test {
namespace {

using pvword::test::Hex;

TEST(PieceTable, OneUnicodePieceHoldsEveryStory) {
    WordStream table;
    // Three bytes already in the stream make the recorded offset 3, so a writer that assumed an
    // empty stream would fail.
    table.Zeros(3);
    FibImage fib;
    WriteClx(table, fib, 0x105);
    EXPECT_EQ(fib.Slot(FibSlot::kClx).fc, 3u);
    EXPECT_EQ(fib.Slot(FibSlot::kClx).lcb, 21u);
    const ByteSpan clx = table.Contents().subspan(3);
    // One marker byte, a four-byte length of 16, two character positions (0 and 0x105) and an
    // eight-byte piece descriptor make 1 + 4 + 8 + 8 = 21 bytes.
    EXPECT_EQ(Bytes(clx.begin(), clx.end()), Hex("02 10000000 00000000 05010000 0000 00040000 0000"));
}

TEST(Dop, CarriesTheTabIntervalFacingPagesAndBorderOptions) {
    WordStream table;
    FibImage fib;
    WriteDop(table, fib, {.defaultTabInterval = 0, .facingPages = true, .bordersAroundFooter = false});
    ASSERT_EQ(fib.Slot(FibSlot::kDop).lcb, 612u);
    ByteReader dop(table.Contents());
    EXPECT_EQ(dop.At(0).U16(), 0x0023u);
    EXPECT_EQ(dop.At(10).U16(), 0u);
    EXPECT_EQ(dop.At(8).U16(), 0xF001u);
    EXPECT_EQ(dop.At(84).U32(), 0x0810F001u);
    EXPECT_EQ(dop.At(410).U16(), 0x1000u);
    EXPECT_EQ(dop.At(504).U32(), 0x11833201u);
}

// Readers show a page colour only where the Dop says that the background shape is displayed (fDispBkSpSaved).
TEST(Dop, ShowsTheBackgroundShapeOnlyForAPageColour) {
    for (const bool pageColor : {false, true}) {
        WordStream table;
        FibImage fib;
        WriteDop(table, fib, {.pageColor = pageColor});
        EXPECT_EQ(ByteReader(table.Contents()).At(598).U8(), pageColor ? 0x80 : 0) << pageColor;
    }
}

TEST(Fib, NamesTheFormatAndGoesOverTheFirst1024Bytes) {
    WordStream document;
    document.Zeros(1500);
    FibImage fib;
    fib.Fields().base.fcMin = 1024;
    fib.SetSlot(FibSlot::kSttbListNames, 7, 8);
    fib.WriteFib(document, false);
    ByteReader reader(document.Contents());
    EXPECT_EQ(reader.At(0).U16(), 0xA5ECu);
    EXPECT_EQ(reader.At(2).U16(), 193u);
    EXPECT_EQ(reader.At(10).U16(), 0x1200u);
    EXPECT_EQ(reader.At(24).U32(), 1024u);
    EXPECT_EQ(reader.At(32).U16(), 14u);
    EXPECT_EQ(reader.At(62).U16(), 22u);
    // The stream is padded so that it stays out of the compound file's mini stream.
    EXPECT_EQ(document.End(), 4096u);
    // The length recorded in the FIB is the padded one, not the 1500 bytes present before.
    EXPECT_EQ(reader.At(64).U32(), 4096u);
    EXPECT_EQ(reader.At(152).U16(), 108u);
    // FibRgFcLcb97 begins at 154; SttbListNames is its 92nd pair.
    EXPECT_EQ(reader.At(154 + 8 * 91).U32(), 7u);
    // The 108 pairs of eight bytes end at 154 + 864 = 1018, where the count of the trailing words
    // follows.
    EXPECT_EQ(reader.At(1018).U16(), 2u);
    EXPECT_EQ(reader.At(1020).U16(), 217u);
}

}  // namespace
}  // namespace pvword::fltexp::test
