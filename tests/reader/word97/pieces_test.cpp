#include <gtest/gtest.h>

#include "platform/base/byte_writer.h"
#include "reader/input/piece_table.h"
#include "reader/word97/fkp.h"
#include "support/bytes.h"

namespace pvword::test {
namespace {

// A Clx with one Prc holding a bold sprm and two pieces: a compressed one at byte 0x800 and a UTF-16 one.
Bytes TwoPieceClx() {
    Bytes clx;
    ByteWriter out(clx);
    out.U8(1).U16(3).Append(Hex("35 08 01"));  // Prc: sprmCFBold 1
    out.U8(2).U32(4 * 3 + 8 * 2);
    out.U32(0).U32(10).U32(25);
    out.U16(0).U32(0x40000000 | 0x1000).U16(1);  // compressed, FC 0x800; Prc 0
    out.U16(0).U32(0x2000).U16(0x0055 << 1);     // a Prm0: sprmCFBold 0
    return clx;
}

TEST(PieceTable, DecodesPiecesAndTheirModifiers) {
    Bytes table(16);
    const Bytes clx = TwoPieceClx();
    table.insert(table.end(), clx.begin(), clx.end());
    const PieceTable pieces = PieceTable::Read(table, {16, static_cast<u32>(clx.size())}, false);
    ASSERT_EQ(pieces.Count(), 2u);
    const Piece first = pieces.At(0);
    EXPECT_TRUE(first.compressed);
    EXPECT_EQ(first.fc, 0x800u);
    EXPECT_EQ(first.cpLimit, 10u);
    EXPECT_FALSE(pieces.At(1).compressed);
    EXPECT_EQ(pieces.At(1).fc, 0x2000u);
    EXPECT_EQ(PiecePropertyList(pieces, table, first.prm), Hex("35 08 01"));
    EXPECT_EQ(pieces.FindEndingAtOrAfter(11), 1u);
    EXPECT_FALSE(pieces.FindEndingAtOrAfter(26).has_value());
}

TEST(PieceTable, Prm0NamesOneSprmOfThePublishedTable) {
    const PieceTable none = PieceTable::Read(TwoPieceClx(), {0, static_cast<u32>(TwoPieceClx().size())}, false);
    const struct {
        u16 prm;
        Bytes sprms;
    } cases[] = {
        {0x55 << 1 | 0x0100, Hex("35 08 01")},  // isprm 0x55 sprmCFBold with val 1
        {0x5C << 1 | 0xFF00, Hex("3C 08 FF")},  // sprmCFVanish
        {0x05 << 1 | 0x0200, Hex("03 24 02")},  // sprmPJc80
        {0x01 << 1, {}},                        // an isprm that reading has no use for
        {(40 << 1) | 1, {}},                    // a Prc that is not there
    };
    for (const auto& c : cases) EXPECT_EQ(PiecePropertyList(none, {}, c.prm), c.sprms) << c.prm;
}

TEST(PieceTable, RefusesADamagedClx) {
    const struct {
        Bytes clx;
        ErrorCode error;
    } cases[] = {
        {Hex("03 00"), ErrorCode::kDamaged},                                   // unknown clxt
        {Hex("01 05 00 35 08 01"), ErrorCode::kDamaged},                       // grpprl longer than the Clx
        {Hex("01 03 00 35 08 01"), ErrorCode::kDamaged},                       // no Pcdt after the Prc
        {Hex("02 00 00 00 00 00"), ErrorCode::kDamaged},                       // lcb 0
        {Hex("02 08 00 00 00 00 00 00 00 00 00 00 00"), ErrorCode::kDamaged},  // no piece
        {Hex("02 40 00 00 00 00 00 00 00"), ErrorCode::kDamaged},              // lcb beyond the Clx
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorOf([&] { PieceTable::Read(c.clx, {0, static_cast<u32>(c.clx.size())}, false); }), c.error);
    }
    EXPECT_EQ(ErrorOf([] { PieceTable::Read(Hex("02"), {0, 0}, false); }), ErrorCode::kDamaged);
    EXPECT_EQ(ErrorOf([] { PieceTable::Read(Hex("02"), {5, 20}, false); }), ErrorCode::kRead);
}

// A character page of two runs, 0x400-0x410 bold and 0x410-0x420 without properties.
Bytes CharacterPage() {
    Bytes page(512);
    ByteWriter out(MutableByteSpan(page).first(20));
    out.U32(0x400).U32(0x410).U32(0x420).U8(0x20).U8(0);
    page[0x40] = 3;
    page[0x41] = 0x35, page[0x42] = 0x08, page[0x43] = 1;
    page[511] = 2;
    return page;
}

TEST(FormattedDiskPage, FindsRunsAndTheirProperties) {
    Bytes stream(512);
    const Bytes page = CharacterPage();
    stream.insert(stream.end(), page.begin(), page.end());
    const FormattedDiskPage fkp = FormattedDiskPage::Read(StreamBytes(stream), 1, FkpKind::kCharacter);
    EXPECT_EQ(fkp.RunCount(), 2u);
    EXPECT_EQ(fkp.FindRun(0x40F), 0u);
    EXPECT_EQ(fkp.FindRun(0x410), 1u);
    EXPECT_FALSE(fkp.FindRun(0x3FF).has_value());
    EXPECT_FALSE(fkp.FindRun(0x420).has_value());
    EXPECT_TRUE(SameBytes(fkp.Properties(0), Hex("35 08 01")));
    EXPECT_TRUE(fkp.Properties(1).empty());
    stream[1023] = 0;
    EXPECT_EQ(ErrorOf([&] { FormattedDiskPage::Read(StreamBytes(stream), 1, FkpKind::kCharacter); }),
              ErrorCode::kDamaged);
    EXPECT_EQ(ErrorOf([&] { FormattedDiskPage::Read(StreamBytes(stream), 2, FkpKind::kCharacter); }), ErrorCode::kRead);
}

// A character page whose runs end at the given FCs, the first starting at 0x400, none with properties.
FormattedDiskPage PageOfRuns(std::span<const u32> ends) {
    Bytes page(512);
    ByteWriter out(MutableByteSpan(page).first(4 * (ends.size() + 1)));
    out.U32(0x400);
    for (const u32 end : ends) out.U32(end);
    page[511] = static_cast<u8>(ends.size());
    return FormattedDiskPage::Read(StreamBytes(page), 0, FkpKind::kCharacter);
}

TEST(FormattedDiskPage, TheRunOfAPositionIsTheFirstThatEndsBeyondIt) {
    Vector<u32> ends;  // the most runs that a page holds, two FCs apart
    for (u32 run = 1; run <= 101; ++run) ends.push_back(0x400 + 2 * run);
    const FormattedDiskPage full = PageOfRuns(ends);
    const std::pair<u32, std::optional<u32>> inFull[] = {
        {0x400, 0}, {0x401, 0}, {0x402, 1}, {0x4C9, 100}, {0x4CA, std::nullopt}, {0x3FF, std::nullopt}};
    for (const auto& [fc, run] : inFull) EXPECT_EQ(full.FindRun(fc), run) << fc;
    // A damaged page whose FCs go back: its runs are taken in the order in which it lists them.
    const u32 backwards[] = {0x420, 0x410, 0x430, 0x428};
    const FormattedDiskPage damaged = PageOfRuns(backwards);
    const std::pair<u32, std::optional<u32>> inDamaged[] = {
        {0x415, 0}, {0x41F, 0}, {0x420, 2}, {0x42C, 2}, {0x430, std::nullopt}};
    for (const auto& [fc, run] : inDamaged) EXPECT_EQ(damaged.FindRun(fc), run) << fc;
}

TEST(FormattedDiskPage, ReadsBothFormsOfThePapxLength) {
    Bytes page(512);
    ByteWriter(MutableByteSpan(page).first(4 * 3 + 13 * 2)).U32(0).U32(10).U32(20).U8(0x20).Zeros(12).U8(0x30);
    page[0x40] = 2;  // 2 x 2 - 1 bytes: istd and a one-byte rest
    page[0x41] = 5, page[0x43] = 0x77;
    page[0x60] = 0, page[0x61] = 3;  // a zero length byte, then 2 x 3 bytes
    page[511] = 2;
    const FormattedDiskPage fkp = FormattedDiskPage::Read(StreamBytes(page), 0, FkpKind::kParagraph);
    EXPECT_TRUE(SameBytes(fkp.Properties(0), Hex("05 00 77")));
    EXPECT_EQ(fkp.Properties(1).size(), 6u);
}

TEST(BinTable, FindsThePageOfAPosition) {
    Bytes table;
    ByteWriter(table).U32(0x400).U32(0x800).U32(0xC00).U32(2).U32(0x3FFFFF);
    const BinTable bins = BinTable::Read(table, {0, 20});
    EXPECT_EQ(bins.PageFor(0x400), 2u);
    EXPECT_EQ(bins.PageFor(0x900), 0xFFFFFFFFu);  // 22 bits, signed
    EXPECT_EQ(bins.PageFor(0x5000), 0xFFFFFFFFu);
    EXPECT_EQ(ErrorOf([&] { bins.PageFor(0x3FF); }), ErrorCode::kDamaged);
    EXPECT_EQ(ErrorOf([&] { BinTable::Read(table, {0, 8}); }), ErrorCode::kDamaged);
}

}  // namespace
}  // namespace pvword::test
