#include "reader/legacy/bookmarks_old.h"

#include <gtest/gtest.h>

#include "reader/legacy/legacy_fixtures.h"

namespace pvword::test {
namespace {

TEST(OldBookmarks, CharacterCodesOfFarEastNames) {
    // Double-byte codes in code page 932, a single byte, a code page 1252 character, and a code that is dropped.
    const u16 codes[] = {0x93FA, 0x967B, 0x2041, 0x1080, 0x0500, u'x'};
    EXPECT_EQ(ConvertCharCodes(codes, 932), u"\u65E5\u672CA\u20ACx");
}

// A Word 6 table of three starts and names that end after the second: the third stays unnamed.
TEST(OldBookmarks, NamesFewerThanStartsLeaveTheRestUnnamed) {
    Image stream(256);
    for (u32 i = 0; i < 4; ++i) stream.U32(4 * i, 10 * i);
    stream.U16(100, 0xFFFF);  // the marker of an extended table, skipped
    stream.U16(102, 2 + 4 + 5);
    stream.Put(104, std::string_view("\x03one\x04two!", 9));
    StructureLocations at;
    at.plcfBkf = {0, 4 + 3 * 8};
    at.sttbfBkmk = {100, 13};
    const Vector<FI_BOOKMARK> bookmarks = ReadOldBookmarks(stream.Contents(), at, {false, 1, 1252});
    ASSERT_EQ(bookmarks.size(), 3u);
    EXPECT_EQ(bookmarks[0].name, u"one");
    EXPECT_EQ(bookmarks[1].cp, 10u);
    EXPECT_EQ(bookmarks[1].name, u"two!");
    EXPECT_TRUE(bookmarks[2].name.empty());
    at.sttbfBkmk = {250, 13};  // the names lie beyond the stream
    EXPECT_TRUE(ReadOldBookmarks(stream.Contents(), at, {false, 1, 1252}).empty());
}

}  // namespace
}  // namespace pvword::test
