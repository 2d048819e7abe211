/*
 * Builds small list tables byte by byte and checks what CFListTables makes of them. Lists writes
 * the list headers, then their levels, and hands back through lcbPlfLst the size of the headers
 * alone; Overrides writes the second table, which refers to the first by lsid. One test checks the
 * parsed levels and overrides, the other shortens or miscounts the same bytes and expects
 * kDamaged.
 */
#include "reader/format/list_tables.h"

#include <gtest/gtest.h>

#include "platform/base/byte_writer.h"
#include "support/bytes.h"

namespace pvword::test {
namespace {

// U8(3) in the fixed part is the byte count of the paragraph properties written straight after it,
// so the two must change together. The text's length prefix counts UTF-16 units, not bytes.
void WriteLvl(ByteWriter& writer, std::u16string_view text, u8 nfc = 0, i32 start = 1, u8 flags = 0) {
    writer.I32(start).U8(nfc).U8(flags).Zeros(9).U8(0).I32(0).U32(0).U8(0).U8(3).U8(0).U8(0);
    writer.U16(0x600B).U8(1);  // the level's own sprmPIlvl as its paragraph properties
    writer.U16(static_cast<u16>(text.size())).Utf16(text);
}

// One simple list (lsid 7) and one of nine levels (lsid 9) whose level texts are "\0." and "\0.\1.".
Bytes Lists(u32& lcbPlfLst) {
    Bytes bytes;
    ByteWriter writer(bytes);
    writer.U16(2);
    writer.U32(7).U32(0).Zeros(18).U8(1).U8(0);
    writer.U32(9).U32(0).Zeros(18).U8(0).U8(0);
    // Two bytes of count and two 28-byte headers give 58, which is where the levels start.
    lcbPlfLst = static_cast<u32>(bytes.size());
    WriteLvl(writer, u"\uF0B7", 23);
    // The explicit length keeps the leading null, the placeholder for level 0, at which a plain
    // literal would end.
    WriteLvl(writer, std::u16string_view(u"\0.", 2), 0, 0);
    WriteLvl(writer, std::u16string_view(u"\0.\1.", 4), 0, 3);
    for (u16 level = 2; level < 9; ++level) WriteLvl(writer, std::u16string(1, char16_t(level)) + u")", 4);
    return bytes;
}

Bytes Overrides() {
    Bytes bytes;
    ByteWriter writer(bytes);
    writer.U32(2);
    writer.U32(9).Zeros(8).U8(1).U8(0).U8(0).U8(0);
    writer.U32(5).Zeros(8).U8(0).U8(0).U8(0).U8(0);  // no list has lsid 5
    // The low four bits name level 1, 0x10 puts the start value 5 in force and 0x20 announces the
    // level that follows.
    writer.U32(0xFFFFFFFF).I32(5).U32(0x10 | 0x20 | 1);
    WriteLvl(writer, u"\1-", 2);
    writer.U32(0xFFFFFFFF);
    return bytes;
}

TEST(ListTables, LevelTextsAroundTheirNumbers) {
    CFStringPool pool;
    CFListTables tables;
    u32 lcbPlfLst = 0;
    const Bytes lists = Lists(lcbPlfLst);
    tables.Read(lists, lcbPlfLst, Overrides(), pool);
    ASSERT_EQ(tables.Lists().size(), 2u);
    const ListDefinition& simple = tables.Lists()[0];
    ASSERT_EQ(simple.levels.size(), 1u);
    EXPECT_EQ(simple.levels[0].lvlf.nfc, Lvlf::kBulletNfc);
    EXPECT_EQ(simple.levels[0].ownPlaceholder, 0u);

    const ListDefinition& outline = tables.Lists()[1];
    ASSERT_EQ(outline.levels.size(), 9u);
    const ListLevel& first = outline.levels[0];
    EXPECT_EQ(first.ownPlaceholder, 1u);
    EXPECT_EQ(first.charAfter, u'.');
    EXPECT_EQ(first.textBeforeId, 0u);
    EXPECT_EQ(first.textAfterId, 0u);
    EXPECT_EQ(first.counter, 1u);  // a start below 1 counts from 1
    EXPECT_EQ(first.grpprlPapx, Hex("0B6001"));

    const ListLevel& second = outline.levels[1];
    EXPECT_TRUE(second.flags & ListLevel::kShowsHigherBefore);
    // Positions count from one, leaving 0 for a text without a placeholder: the \1 in "\0.\1." is
    // the third character.
    EXPECT_EQ(second.ownPlaceholder, 3u);
    EXPECT_EQ(second.charBefore, 0);  // the level above shows the full stop already
    EXPECT_EQ(second.charAfter, u'.');
    EXPECT_EQ(second.counter, 3u);
    EXPECT_TRUE(outline.flags & ListDefinition::kShowsHigherLevels);
    EXPECT_TRUE(pool.Empty());

    ASSERT_EQ(tables.Overrides().size(), 2u);
    const ListOverride& override = tables.Overrides()[0];
    // An index into Lists(), not an lsid: lsid 9 is entry 1, and the unmatched lsid 5 gives -1.
    EXPECT_EQ(override.list, 1);
    ASSERT_EQ(override.lfoLevels.size(), 1u);
    EXPECT_EQ(override.lfoLevels[0].iLvl, 1u);
    EXPECT_EQ(override.lfoLevels[0].iStartAt, 5);
    EXPECT_EQ(override.lfoLevels[0].overrideLevel, 1u);
    EXPECT_EQ(override.levels[0].charAfter, u'-');
    EXPECT_EQ(tables.Overrides()[1].list, -1);
}

TEST(ListTables, CountsAndSizesBeyondTheirBytesAreDamage) {
    u32 lcbPlfLst = 0;
    const Bytes lists = Lists(lcbPlfLst);
    const Bytes overrides = Overrides();
    const auto read = [](ByteSpan l, u32 lcb, ByteSpan o) {
        return ErrorOf([&] {
            CFStringPool pool;
            CFListTables().Read(l, lcb, o, pool);
        });
    };
    EXPECT_EQ(read(lists, lcbPlfLst, overrides), ErrorCode::kNone);
    EXPECT_EQ(read(Hex("0000"), 2, overrides), ErrorCode::kDamaged);          // no lists
    EXPECT_EQ(read(lists, lcbPlfLst, Hex("00000000")), ErrorCode::kDamaged);  // no overrides
    EXPECT_EQ(read(ByteSpan(lists).first(lists.size() - 1), lcbPlfLst, overrides), ErrorCode::kDamaged);
    // 40 bytes end inside the second header, which spans bytes 30 to 57.
    EXPECT_EQ(read(ByteSpan(lists).first(40), lcbPlfLst, overrides), ErrorCode::kDamaged);
    // The count, two 16-byte entries and the first marker fill exactly 40 bytes, so the start
    // value is missing.
    EXPECT_EQ(read(lists, lcbPlfLst, ByteSpan(overrides).first(40)), ErrorCode::kDamaged);
    Bytes many = overrides;
    many[0] = 0xFF;
    EXPECT_EQ(read(lists, lcbPlfLst, many), ErrorCode::kDamaged);
}

}  // namespace
}  // namespace pvword::test
