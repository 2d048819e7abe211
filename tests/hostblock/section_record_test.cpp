/*
 * Puts section records together byte by byte, parses them with ParseHostSectionRecords and checks
 * the views that come out. A record is a header, then the parts its flags announce: odd and
 * first-page material, the column block with its widths and spacings, borders, and even stories.
 * The parser walks these in order, so one part read at the wrong length shifts what follows it.
 * The views point into the parsed bytes, which is why the tests keep those bytes in a local for as
 * long as they use a view.
 */
#include "hostblock/section_record.h"

#include <gtest/gtest.h>

#include "support/bytes.h"
#include "support/host_blocks.h"

namespace pvword::test {
namespace {

using S = HostSectionRecord;

// A record of the header, then the parts as given; the size word is made to fit.
Bytes SectionBytes(u16 flags, ByteSpan parts, u32 headerLength = sizeof(S)) {
    Bytes bytes;
    ByteWriter out(bytes);
    S header{};
    header.headerLength = headerLength;
    header.flags = flags;
    header.leftMargin = 1800;
    header.storyIds = {1, 2, 3, 4};
    // Only the first headerLength bytes of the header are written, and the parts follow directly.
    // A length of 40 thus gives a record that lacks the later fields, such as the story ids.
    out.Append(BytesOf(header).first(headerLength)).Append(parts);
    // The size word comes last because the total is known only now. Unlike the size word of a
    // document record, it counts itself.
    out.Patch(0, le32(static_cast<u32>(bytes.size())));
    return bytes;
}

HostSectionView ParseOne(ByteSpan bytes) {
    Vector<HostSectionView> views;
    // Nothing may be left over after the one record, so a wrong step over a part shows here even
    // if the test looks at other fields.
    EXPECT_TRUE(ParseHostSectionRecords(views, bytes, 1).empty());
    return views.at(0);
}

template <Record T>
Bytes Image(const T& record) {
    const ByteSpan bytes = BytesOf(record);
    return Bytes(bytes.begin(), bytes.end());
}

Bytes Columns(u16 count) { return Image(HostColumnBlock{.count = count}); }

Bytes Joined(std::initializer_list<Bytes> parts) {
    Bytes bytes;
    for (const Bytes& part : parts) bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

TEST(SectionRecord, AHeaderAloneHasOneEvenColumnAndNoStories) {
    const Bytes bytes = SectionBytes(0, {});
    const HostSectionView view = ParseOne(bytes);
    EXPECT_EQ(view.columns.count, 1);
    EXPECT_EQ(view.header.pageOptions, S::kEvenColumns);
    EXPECT_EQ(view.header.leftMargin, 1800);
    // The header holds story ids 1 to 4, yet no flag announces a story. A story is present only if
    // its block is, whatever the ids say.
    for (size_t slot = 0; slot < kStorySlotCount; ++slot) EXPECT_FALSE(view.HasStory(StorySlot(slot)));
}

TEST(SectionRecord, FieldsBeyondAShortHeaderKeepTheirDefaults) {
    const Bytes story = PlainBlock(u"Header").Serialize();
    const Bytes bytes = SectionBytes(0x0001, story, 40);
    const HostSectionView view = ParseOne(bytes);
    EXPECT_EQ(view.header.bottomMargin, 0);
    // The story's bytes stand where the ids would be in a full header. Reading a fixed 50 bytes
    // would take them for field values.
    EXPECT_EQ(view.header.storyIds[kFirstFooter], 0);
    EXPECT_EQ(view.slots[kOddHeader].storyId, 0u);
    ASSERT_TRUE(view.HasStory(kOddHeader));
    EXPECT_EQ(view.slots[kOddHeader].block.data() - bytes.data(), 40);
    CFTextBlock text;
    text.Parse(view.slots[kOddHeader].block);
    EXPECT_EQ(text.Text(), u"Header");
}

TEST(SectionRecord, UnevenColumnsHaveWidthsAndSpacings) {
    // Three widths are followed by two spacings, one for each gap between columns. Indexes start
    // at 0, so spacing 1 is the last and asking for spacing 2 is an error.
    const Bytes arrays = Hex("10 00 00 00 20 00 00 00 30 00 00 00  05 00 00 00 06 00 00 00");
    const Bytes bytes = SectionBytes(S::kColumnWidths | S::kColumnSpacings, Joined({Columns(3), arrays}));
    const HostSectionView view = ParseOne(bytes);
    EXPECT_EQ(view.ColumnWidth(2), 0x30u);
    EXPECT_EQ(view.ColumnSpacing(1), 6u);
    EXPECT_EQ(ErrorOf([&] { view.ColumnSpacing(2); }), ErrorCode::kInternal);
}

TEST(SectionRecord, BordersThatDoNotFitEndTheRecordQuietly) {
    // Thirty bytes are too few for a border block. The parser then clears the border flag in the
    // view and stops without an error, so the even header announced by 0x0080 is not looked for
    // either.
    const Bytes bytes = SectionBytes(S::kBorders | 0x0080, Joined({Columns(1), Bytes(30)}));
    const HostSectionView view = ParseOne(bytes);
    EXPECT_FALSE(view.Borders());
    EXPECT_EQ(view.header.flags & S::kBorders, 0);
    EXPECT_FALSE(view.HasStory(kEvenHeader));
}

TEST(SectionRecord, AnEvenStoryMayBeAnotherSections) {
    const Bytes footer = PlainBlock(u"Even footer").Serialize();
    // An even story begins with a 16-bit id. The header's id 3 names a story held elsewhere and no
    // block follows it; the footer's id 0 means that its own block comes next.
    const Bytes parts = Joined({Columns(1), Hex("03 00  00 00"), footer});
    const Bytes bytes = SectionBytes(0x0080 | 0x8000, parts);
    const HostSectionView view = ParseOne(bytes);
    EXPECT_EQ(view.slots[kEvenHeader].storyId, 3u);
    EXPECT_FALSE(view.HasStory(kEvenHeader));
    EXPECT_TRUE(view.HasStory(kEvenFooter));
}

TEST(SectionRecord, RecordListsAreCountedAndSteppedOver) {
    HostListRecord list{};
    list.dataLength = 3;
    // A list group is a 16-bit count, then 36-byte records, each followed by its dataLength bytes.
    // The slot's span leaves the count out: 36 + 3 + 36 = 75. The column count checked below is
    // right only if those three data bytes were stepped over.
    const Bytes listBytes = Joined({Hex("02 00"), Image(list), Hex("01 02 03"), Image(HostListRecord{})});
    const Bytes bytes =
        SectionBytes(0x0100 | 0x0010, Joined({listBytes, Columns(2), Hex("01 00"), Image(HostListRecord{})}));
    const HostSectionView view = ParseOne(bytes);
    EXPECT_EQ(view.slots[kOddHeader].listCount, 2u);
    EXPECT_EQ(view.slots[kOddHeader].lists.size(), 36u + 3 + 36);
    // The total takes in the two lists before the column block and the one after it.
    EXPECT_EQ(view.listCount, 3u);
    EXPECT_EQ(view.columns.count, 2);
}

TEST(SectionRecord, WrittenSectionsReadBackInOrder) {
    HostSection section;
    section.header.pageWidth = 12240;
    section.stories[kOddHeader] = PlainBlock(u"odd");
    section.stories[kEvenFooter] = EmptyStoryBlock();
    section.columns.count = 3;
    section.columnWidths = {100, 200, 300};
    section.columnSpacings = {10, 20};
    section.borders = HostBorderBlock{.length = 44};
    Bytes bytes;
    ByteWriter out(bytes);
    section.WriteTo(out);
    HostSection plain;
    plain.WriteTo(out);
    // A stray byte after two records shows that the parser stops at the count it was given and
    // returns the rest.
    out.U8(0xEE);

    Vector<HostSectionView> views;
    const ByteSpan rest = ParseHostSectionRecords(views, bytes, 2);
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_EQ(rest[0], 0xEE);
    // The test never sets these flags; WriteTo derives them from the members that are filled in.
    // An empty story block still counts as a story.
    EXPECT_EQ(views[0].header.flags, 0x0001 | 0x8000 | S::kColumnWidths | S::kColumnSpacings | S::kBorders);
    EXPECT_EQ(views[0].header.pageWidth, 12240u);
    EXPECT_EQ(views[0].ColumnWidth(1), 200u);
    EXPECT_EQ(views[0].Borders()->length, 44);
    EXPECT_TRUE(views[0].HasStory(kEvenFooter));
    EXPECT_EQ(views[1].header.size, 50u + sizeof(HostColumnBlock));
}

TEST(SectionRecord, PartsThatRunPastTheRecordAreRefused) {
    const Bytes story = PlainBlock(u"Header").Serialize();
    Bytes cut = SectionBytes(0x0001, story);
    // The story's bytes are all in memory, but the size word ends the record one byte early. The
    // record's own end is the limit, not the end of the buffer.
    ByteWriter(cut).Patch(0, le32(static_cast<u32>(cut.size() - 1)));
    Bytes truncated = SectionBytes(0, {});
    truncated.pop_back();
    Bytes longHeader = SectionBytes(0, {});
    ByteWriter(longHeader).Patch(4, le32(60));
    struct Case {
        const char* what;
        Bytes bytes;
        u32 count;
    };
    // The widths case has two columns, which need 8 bytes, and gives 4. Unlike borders that do not
    // fit, these parts raise an error. In the last case one record is present and the count claims
    // 0xFFFFFFFF, which must end in the same error.
    const Case cases[] = {
        {"story past the record", cut, 1},
        {"widths past the record", SectionBytes(S::kColumnWidths, Joined({Columns(2), Hex("01 00 00 00")})), 1},
        {"list past the record", SectionBytes(0x0200, Hex("01 00")), 1},
        {"even story id cut", SectionBytes(0x8000, Columns(1)), 1},
        {"record past the memory", truncated, 1},
        {"size word below its own", Hex("04 00 00 00 32 00 00 00"), 1},
        {"header longer than the record", longHeader, 1},
        {"more records than memory", SectionBytes(0, {}), 0xFFFFFFFF},
    };
    Vector<HostSectionView> views;
    for (const Case& c : cases)
        EXPECT_EQ(ErrorOf([&] { ParseHostSectionRecords(views, c.bytes, c.count); }), ErrorCode::kInternal) << c.what;
}

}  // namespace
}  // namespace pvword::test
