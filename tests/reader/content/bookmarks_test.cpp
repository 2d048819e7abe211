/*
 * Feeds CFBookmarks hand-made position and name tables, checks which bookmarks it keeps and then
 * what it emits into a test sink. Read fills the list; NextCp gives the position of the next
 * bookmark, and EmitBookmark uses that bookmark up.
 */
#include "reader/content/bookmarks.h"

#include <gtest/gtest.h>

#include "platform/base/byte_writer.h"
#include "reader/content/field_test_sink.h"

namespace pvword::test {
namespace {

struct Mark {
    WStringView name;
    u32 cp;
};

// PlcfBkf and the extended SttbfBkmk of the marks.
std::pair<Bytes, Bytes> BookmarkTables(const Vector<Mark>& marks, u16 extend = 0xFFFF) {
    Bytes plc, names;
    ByteWriter plcOut(plc), namesOut(names);
    for (const Mark& mark : marks) plcOut.U32(mark.cp);
    // The table has one position more than there are marks; the closing 1000 lies above all those
    // used here.
    plcOut.U32(1000);
    for (size_t i = 0; i < marks.size(); ++i) plcOut.U16(static_cast<u16>(i)).U16(0);
    namesOut.U16(extend).U16(static_cast<u16>(marks.size())).U16(0);
    for (const Mark& mark : marks) namesOut.U16(static_cast<u16>(mark.name.size())).Utf16(mark.name);
    return {plc, names};
}

Vector<WString> NamesRead(const Vector<Mark>& marks, u16 extend = 0xFFFF) {
    TestFieldSink sink;
    CFBookmarks bookmarks(sink);
    const auto [plc, names] = BookmarkTables(marks, extend);
    bookmarks.Read(plc, names);
    Vector<WString> kept;
    for (const FI_BOOKMARK& bookmark : bookmarks.List()) kept.push_back(bookmark.name);
    return kept;
}

TEST(Bookmarks, OnlyNamedVisibleBookmarksInRisingOrderAreKept) {
    using Names = Vector<WString>;
    EXPECT_EQ(NamesRead({{u"one", 5}, {u"two", 5}, {u"three", 9}}), (Names{u"one", u"three"}));
    // A hidden bookmark, its name starting with an underscore, does not take up the position for
    // the next one.
    EXPECT_EQ(NamesRead({{u"_Toc123", 5}, {u"shown", 5}}), (Names{u"shown"}));
    // A position is compared with that of the last bookmark kept, not of the one before it: 8 is
    // above 4 but not above 9, so c is dropped too.
    EXPECT_EQ(NamesRead({{u"a", 9}, {u"b", 4}, {u"c", 8}, {u"d", 12}}), (Names{u"a", u"d"}));
    EXPECT_EQ(NamesRead({{WStringView(u"cut\0tail", 8), 1}, {u"", 2}, {u"last", 3}}), (Names{u"cut", u"last"}));
    EXPECT_EQ(NamesRead({{u"plain", 1}}, 0x0005), Names{});  // not the extended form
}

TEST(Bookmarks, EachBecomesARecordOnAnEmptyRunWhereTheTextIsKept) {
    TestFieldSink sink;
    CFBookmarks bookmarks(sink);
    const auto [plc, names] = BookmarkTables({{u"start", 0}, {u"middle", 3}, {u"inNote", 6}, {u"inLink", 8}});
    bookmarks.Read(plc, names);
    EXPECT_EQ(bookmarks.NextCp(), 0u);
    bookmarks.EmitBookmark();
    sink.builder.Append(u"abc");
    EXPECT_EQ(bookmarks.NextCp(), 3u);
    bookmarks.EmitBookmark();
    // In a footnote, or with a hyperlink record open, nothing is recorded, but the bookmark is
    // used up all the same and NextCp moves on.
    sink.story = StoryKind::kFootnotes;
    bookmarks.EmitBookmark();
    sink.story = StoryKind::kMain;
    sink.records.SetOpen({sink.records.NextId(), 0, static_cast<u8>(HostPartKind::kHyperlink)});
    bookmarks.EmitBookmark();
    EXPECT_EQ(bookmarks.NextCp(), kNoBookmarkCp);

    const auto& list = sink.records.List();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].head.kind, HostPartKind::kBookmark);
    EXPECT_EQ(Utf16UpToNul(list[0].data), u"start");
    // Five characters and a terminator, two bytes each.
    EXPECT_EQ(list[0].data.size(), 12u);
    EXPECT_EQ(Utf16UpToNul(list[1].data), u"middle");
    const auto& runs = sink.builder.CharRuns();
    ASSERT_EQ(runs.size(), 3u);  // start's empty run, "abc", middle's empty run
    EXPECT_EQ(u16{runs[0].recordId}, list[0].head.id);
    EXPECT_EQ(u16{runs[0].count}, 0);
    EXPECT_EQ(u16{runs[1].recordId}, 0);
    EXPECT_EQ(u16{runs[2].recordId}, list[1].head.id);
}

}  // namespace
}  // namespace pvword::test
