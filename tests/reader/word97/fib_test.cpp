/*
 * Builds small FIBs and Dops in memory and checks what ReadFib and ReadDop take from them or
 * refuse. A test adjusts a FibShape, MakeFib turns it into bytes, and ReadFib reads those through
 * StreamBytes. The shape can hold counts and entries that contradict each other, which is how the
 * damaged inputs are made. ReadDop needs no FIB: it gets a table and the place of the Dop in it.
 */
#include "reader/word97/fib.h"

#include <gtest/gtest.h>

#include "platform/base/byte_writer.h"
#include "support/bytes.h"

namespace pvword::test {
namespace {

// The shape of a FIB to write: counts of its arrays, and the values of the entries that matter.
struct FibShape {
    // The defaults describe a FIB that reads without error, so a test sets only what it is about.
    u16 ident = kIdentWord97;
    u16 nFib = 193;
    u16 flags = fib_flag::kWhichTblStm;
    u16 csw = 14;
    u16 cslw = 22;
    u16 cbRgFcLcb = 93;
    u16 cswNew = 0;
    Vector<std::pair<size_t, u32>> longs;
    Vector<std::pair<size_t, FcLcb>> pairs = {{33, {100, 20}}};  // a Clx
    size_t cut = SIZE_MAX;                                       // bytes kept of the whole
};

// A count precedes each array, and the indexes in longs and pairs must lie below those counts,
// since the entries are stored without a check. With the defaults and a FibBase of 32 bytes, the
// pairs start at byte 154 and the whole is 900 bytes long.
Bytes MakeFib(const FibShape& shape) {
    Bytes bytes;
    ByteWriter out(bytes);
    FibBase base{};
    base.wIdent = shape.ident;
    base.nFib = shape.nFib;
    base.flags = shape.flags;
    out.Write(base).U16(shape.csw).Zeros(2 * shape.csw).U16(shape.cslw);
    Vector<u32> longs(shape.cslw);
    for (const auto& [index, value] : shape.longs) longs[index] = value;
    for (const u32 value : longs) out.U32(value);
    out.U16(shape.cbRgFcLcb);
    Vector<FcLcb> pairs(shape.cbRgFcLcb);
    for (const auto& [index, value] : shape.pairs) pairs[index] = value;
    for (const FcLcb& pair : pairs) out.U32(pair.fc).U32(pair.lcb);
    out.U16(shape.cswNew).Zeros(2 * shape.cswNew);
    bytes.resize(std::min(bytes.size(), shape.cut));
    return bytes;
}

TEST(Fib, KeepsStoryLengthsTableStreamAndStructures) {
    FibShape shape;
    // An entry is known only by its index: longs 3, 5 and 10 are story lengths, and pairs 1, 31,
    // 33, 73 and 74 come back as stshf, dop, clx, plfLst and plfLfo.
    shape.longs = {{3, 1234}, {5, 56}, {10, 7}, {12, 9}, {15, 11}};
    shape.pairs = {{1, {10, 20}}, {31, {30, 40}}, {33, {500, 60}}, {73, {1000, 100}}, {74, {1100, 16}}};
    const DocumentHeader header = ReadFib(StreamBytes(MakeFib(shape)));
    EXPECT_EQ(header.kind, ImportFormatKind::kWord97);
    EXPECT_EQ(header.StoryLength(StoryKind::kMain), 1234u);
    EXPECT_EQ(header.StoryLength(StoryKind::kHeaders), 56u);
    EXPECT_EQ(header.StoryLength(StoryKind::kHeaderTextBoxes), 7u);
    EXPECT_EQ(header.pnChpFirst, 9u);
    EXPECT_EQ(header.pnPapFirst, 11u);
    EXPECT_EQ(std::u16string_view(header.TableStreamName()), u"1Table");
    EXPECT_EQ(header.at.stshf.lcb, 20u);
    EXPECT_EQ(header.at.dop.fc, 30u);
    EXPECT_EQ(header.at.clx.fc, 500u);
    EXPECT_EQ(header.at.plfLst.lcb, 100u);
    EXPECT_FALSE(header.newerWriter);

    shape.cbRgFcLcb = 183;  // a newer writer's longer array keeps the same pairs
    shape.cswNew = 5;
    const DocumentHeader newer = ReadFib(StreamBytes(MakeFib(shape)));
    EXPECT_EQ(newer.at.clx.fc, 500u);
    EXPECT_TRUE(newer.newerWriter);
}

TEST(Fib, ListTablesThatCannotHoldTheirCountsAreDropped) {
    const struct {
        FcLcb lst, lfo;
        bool kept;
    } cases[] = {
        {{1000, 100}, {1100, 4}, true},
        {{1000, 100}, {1100, 3}, false},
        {{1000, 600}, {1500, 8}, false},  // the lists run into the overrides
        {{1000, 1}, {1100, 8}, false},
    };
    // In the first case the lists end at 1000 + 100 = 1100, just where the overrides begin, and 4
    // bytes are enough for those. In the third they end at 1600, past 1500. One bad table drops
    // both, so neither is left without its partner, and the document still reads.
    for (const auto& c : cases) {
        FibShape shape;
        shape.pairs = {{33, {1, 20}}, {73, c.lst}, {74, c.lfo}};
        const DocumentHeader header = ReadFib(StreamBytes(MakeFib(shape)));
        EXPECT_EQ(header.at.plfLst.lcb != 0, c.kept) << c.lst.lcb << " " << c.lfo.lcb;
        EXPECT_EQ(header.at.plfLfo.lcb != 0, c.kept);
    }
}

TEST(Fib, RefusesWhatItCannotRead) {
    const auto shaped = [](auto change) {
        FibShape shape;
        change(shape);
        return MakeFib(shape);
    };
    const struct {
        Bytes fib;
        ErrorCode error;
    } cases[] = {
        {Hex("EC A5 C1 00"), ErrorCode::kNotADocument},
        {shaped([](FibShape& s) { s.ident = 0x1234; }), ErrorCode::kNotADocument},
        {shaped([](FibShape& s) { s.flags |= fib_flag::kEncrypted; }), ErrorCode::kEncrypted},
        {shaped([](FibShape& s) { s.csw = 13; }), ErrorCode::kNotADocument},
        {shaped([](FibShape& s) { s.cslw = 13; }), ErrorCode::kNotADocument},
        {shaped([](FibShape& s) { s.cbRgFcLcb = 92; }), ErrorCode::kNotADocument},
        {shaped([](FibShape& s) {
             s.longs = {{11, 5}};
         }),
         ErrorCode::kNotADocument},
        {shaped([](FibShape& s) {
             s.pairs = {{33, {0, 4}}};
         }),
         ErrorCode::kDamaged},
        {shaped([](FibShape& s) { s.cut = 200; }), ErrorCode::kRead},
        {shaped([](FibShape& s) { s.ident = kIdentWord6, s.nFib = 66; }), ErrorCode::kUnsupported},
    };
    // Four bytes with the right identifier are still no document, while a cut at 200 leaves the
    // counts whole and ends among the pairs, which is a read error. The identifier kIdentWord6 is
    // refused here with nFib 66, but accepted in the next test with the default 193.
    for (const auto& c : cases) EXPECT_EQ(ErrorOf([&] { ReadFib(StreamBytes(c.fib)); }), c.error);
}

TEST(Fib, TellsTheOlderFormatsByTheirIdentifier) {
    const struct {
        u16 ident;
        ImportFormatKind kind;
    } cases[] = {{kIdentWord6, ImportFormatKind::kWord6},
                 {0xA698, ImportFormatKind::kWord6FarEast},
                 {kIdentWinWord2, ImportFormatKind::kWinWord2},
                 {kIdentWinWord1, ImportFormatKind::kWinWord1},
                 {kIdentPage128, ImportFormatKind::kPage128}};
    for (const auto& c : cases) {
        FibShape shape;
        shape.ident = c.ident;
        // Only the FibBase is left, so the kind has to be settled before any count or array is
        // read.
        shape.cut = 32;
        EXPECT_EQ(ReadFib(StreamBytes(MakeFib(shape))).kind, c.kind);
    }
}

TEST(Dop, TakesTabWidthFacingPagesAndTheLongDopsBits) {
    Bytes table(700);
    table[100 + 0] = 1;  // fFacingPages
    table[100 + 8] = 1;  // fNoTabForInd
    table[100 + 10] = 0x60;
    table[100 + 11] = 0x09;   // dxaTab 2400
    table[100 + 411] = 0x30;  // fIncludeHeader and fIncludeFooter
    table[100 + 512] = 0x4;   // fDontUseHTMLParagraphAutoSpacing
    // The Dop fills bytes 100 to 643 of the table. The tab width is little-endian: 0x60 and 0x09
    // make 0x0960, which is 2400.
    const DocumentProperties full = ReadDop(table, {100, 544});
    EXPECT_EQ(full.defaultTabWidth, 2400);
    EXPECT_TRUE(full.facingPages);
    EXPECT_FALSE(full.tabForIndent);
    EXPECT_TRUE(full.includeHeader && full.includeFooter && full.dontUseHtmlAutoSpacing);

    // The bytes at 411 and 512 are still set in the table but lie beyond a Dop of 84 bytes, so
    // their flags must stay false.
    const DocumentProperties shortDop = ReadDop(table, {100, 84});
    EXPECT_EQ(shortDop.defaultTabWidth, 2400);
    EXPECT_FALSE(shortDop.includeHeader || shortDop.dontUseHtmlAutoSpacing);
    // 650 + 100 runs past the 700 bytes of the table.
    EXPECT_EQ(ErrorOf([&] { ReadDop(table, {650, 100}); }), ErrorCode::kRead);
}

}  // namespace
}  // namespace pvword::test
