#include "writer/content/bookmarks.h"

#include <gtest/gtest.h>

#include "platform/base/byte_reader.h"
#include "writer/content/field_fixtures.h"

namespace pvword::fltexp {
namespace {

using test::BlockOf;
using test::DocumentOf;
using test::ExportDocument;
using test::Record;
using test::TextData;

Bytes TableBytes(const test::ExportedDocument& exported, FibSlot slot) {
    const FcLcb where = exported.fib.rgFcLcb[size_t(slot)];
    const ByteSpan table(exported.table);
    return Bytes(table.begin() + where.fc, table.begin() + where.fc + where.lcb);
}

Bytes Le32s(std::initializer_list<u32> values) {
    Bytes bytes;
    for (const u32 value : values) ByteWriter(bytes).U32(value);
    return bytes;
}

// Bookmarks are points: each on an empty run of its own, ending where it begins.
TEST(Bookmarks, TwoBookmarksMakeThreeTablesInARow) {
    const auto exported = ExportDocument(DocumentOf({BlockOf(
        {{u"ab"}, {u"", 1}, {u"cd"}, {u"", 2}, {u"e"}}, {Record(1, HostPartKind::kBookmark, TextData(u"One")),
                                                         Record(2, HostPartKind::kBookmark, TextData(u"\n\nTwo"))})}));
    ASSERT_EQ(exported.code, 0);
    EXPECT_EQ(exported.Text(), u"abcde\r");
    const Bytes names = {0xFF, 0xFF, 2, 0, 0, 0, 3, 0, 'O', 0, 'n', 0, 'e', 0, 3, 0, 'T', 0, 'w', 0, 'o', 0};
    EXPECT_EQ(TableBytes(exported, FibSlot::kSttbfBkmk), names);
    const u32 end = exported.fib.rgLw97.ccpText + 2;
    Bytes starts = Le32s({2, 4, end});
    for (const u8 byte : {0, 0, 0, 0, 1, 0, 0, 0}) starts.push_back(byte);
    EXPECT_EQ(TableBytes(exported, FibSlot::kPlcfBkf), starts);
    EXPECT_EQ(TableBytes(exported, FibSlot::kPlcfBkl), Le32s({2, 4, end}));
    const FcLcb sttbf = exported.fib.rgFcLcb[size_t(FibSlot::kSttbfBkmk)];
    const FcLcb bkf = exported.fib.rgFcLcb[size_t(FibSlot::kPlcfBkf)];
    EXPECT_EQ(bkf.fc, sttbf.fc + sttbf.lcb);
    EXPECT_EQ(exported.fib.rgFcLcb[size_t(FibSlot::kPlcfBkl)].fc, bkf.fc + bkf.lcb);
}

TEST(Bookmarks, NamesEndAtTheirFirstNulOrLineFeed) {
    struct Case {
        Bytes data;
        WStringView name;  // empty: no bookmark
    };
    const Case cases[] = {
        {TextData(u"\nName"), u"Name"},
        {TextData(u"Na\nme"), u"Na"},
        {TextData(u"Na\0me"), u"Na"},
        {TextData(u""), u""},
        {{}, u""},
        {{'A', 0, 'B'}, u"A"},
    };
    for (const Case& c : cases) {
        CFBookmarks bookmarks;
        bookmarks.AddBookmark(c.data, 7);
        ASSERT_EQ(bookmarks.Count(), c.name.empty() ? 0u : 1u);
        if (c.name.empty()) continue;
        WordStream table;
        FibImage fib;
        bookmarks.WriteBookmarks(table, fib);
        ByteReader names = ByteReader(table.Contents()).Seek(6);
        EXPECT_EQ(names.Utf16(names.U16()), c.name);
    }
}

TEST(Bookmarks, ADocumentWithoutBookmarksHasNoTables) {
    const auto exported = ExportDocument(DocumentOf({BlockOf({{u"ab"}})}));
    ASSERT_EQ(exported.code, 0);
    for (const FibSlot slot : {FibSlot::kSttbfBkmk, FibSlot::kPlcfBkf, FibSlot::kPlcfBkl}) {
        EXPECT_EQ(exported.fib.rgFcLcb[size_t(slot)].lcb, 0u);
    }
}

}  // namespace
}  // namespace pvword::fltexp
