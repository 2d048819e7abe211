#include "reader/content/field_tables.h"

#include <gtest/gtest.h>

#include "platform/base/byte_writer.h"

namespace pvword::test {
namespace {

Bytes PlcFld(const Vector<std::pair<u32, Fld>>& entries) {
    Bytes bytes;
    ByteWriter out(bytes);
    for (const auto& [cp, fld] : entries) out.U32(cp);
    out.U32(1000);
    for (const auto& [cp, fld] : entries) out.U8(fld.ch).U8(fld.flt);
    return bytes;
}

TEST(FieldTables, MarksAreFoundInTableOrderRelativeToTheirStory) {
    CFFieldTables tables;
    // Two marks at CP 7 (an end and a begin), and a damaged entry out of order.
    tables.Read(StoryKind::kHeaders, PlcFld({{2, {0x13, 33}}, {7, {0x15, 0}}, {7, {0x13, 88}}, {5, {0x14, 0}}}));
    tables.Read(StoryKind::kFootnotes, PlcFld({{0, {0x13, 3}}}));  // a story without a field table
    tables.EnterStory(StoryKind::kHeaders, 100);
    EXPECT_EQ(tables.Find(102).flt, 33);
    EXPECT_EQ(tables.Find(105).ch, 0x14);
    EXPECT_EQ(tables.Find(107).ch, 0x15);
    EXPECT_EQ(tables.Find(107).flt, 88);  // the second mark at the same place
    EXPECT_EQ(tables.Find(103).ch, 0);    // no mark there
    EXPECT_EQ(tables.Find(99).ch, 0);     // before the story
    EXPECT_EQ(tables.Find(102).flt, 33);  // found again from the start
    tables.EnterStory(StoryKind::kFootnotes, 0);
    EXPECT_EQ(tables.Find(0).ch, 0);
    tables.Read(StoryKind::kMain, Bytes{1, 2, 3});  // too short to hold an entry
    tables.EnterStory(StoryKind::kMain, 0);
    EXPECT_EQ(tables.Find(1).ch, 0);
}

}  // namespace
}  // namespace pvword::test
