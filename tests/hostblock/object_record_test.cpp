/*
 * Builds document records with CFObjectRecord and checks their bytes, then feeds bytes back
 * through ReadObjectRecord and IsValidObjectRecord. A written record is a 4-byte size word and a
 * 48-byte header with strings, sub-records and a trailing string list as needed; the two readers
 * take it without the size word. The setters must keep the lengths in the header equal to what is
 * stored, since a reader finds the parts by them. The last tests cover CFStringPool, which numbers
 * distinct names, and WStringToGlobal, which hands a string over in a global memory block.
 */
#include "hostblock/object_record.h"

#include <gtest/gtest.h>

#include "common/limits.h"
#include "hostblock/string_pool.h"
#include "platform/base/byte_reader.h"
#include "support/bytes.h"

namespace pvword::test {
namespace {

using R = HostObjectRecord;

Bytes Written(const CFObjectRecord& record) {
    Bytes bytes;
    ByteWriter out(bytes);
    record.WriteTo(out);
    return bytes;
}

TEST(ObjectRecord, AFreshDocumentRecordIsItsDefaultHeader) {
    const Bytes bytes = Written(CFObjectRecord());
    ASSERT_EQ(bytes.size(), 52u);
    // The size word does not count itself: 52 bytes are written and 48 are announced.
    EXPECT_EQ(ByteReader(bytes).U32(), 48u);
    const R header = ByteReader(bytes).Skip(4).Read<R>();
    EXPECT_EQ(header.headerLength, 48);
    EXPECT_EQ(header.pageWidth, 12240u);
    EXPECT_EQ(header.bottomMargin, 1440);
    EXPECT_EQ(header.pageColor, R::kNoPageColor);
}

TEST(ObjectRecord, SettersKeepTheSizeAndTheLengthsInStep) {
    CFObjectRecord record;
    // Strings are measured in bytes with their terminator, so five characters take (5 + 1) * 2 =
    // 12. An empty title takes nothing at all, not even the two bytes of a terminator.
    record.SetTitle(u"Hello");
    EXPECT_EQ(record.SerializedSize(), 48u + 12);
    EXPECT_EQ(record.Header().titleLength, 12);
    record.SetTitle(u"");
    EXPECT_EQ(record.SerializedSize(), 48u);
    EXPECT_EQ(record.Header().titleLength, 0);

    // A sub-record's length includes its own length word: 6 is the word plus AA BB, and 4 is a
    // word with no data. Together they give the 10 below; the two list names add 14 and 20, the
    // location 18.
    record.SetData(2, Hex("06 00 00 00 AA BB  04 00 00 00"));
    record.SetStringList({u"Normal", u"Heading 1"});
    record.SetLocation(u"C:\\a.doc");
    EXPECT_EQ(record.SerializedSize(), 48u + 10 + 14 + 20 + 18);
    // A count of 0 drops the sub-records even though a byte is passed along, so only the header
    // and the location remain in the size.
    record.SetData(0, Hex("01"));
    record.SetStringList({});
    EXPECT_EQ(record.SerializedSize(), 48u + 18);
    EXPECT_EQ(record.Header().subRecordCount, 0);
    EXPECT_EQ(record.Header().trailingLength, 0u);
}

TEST(ObjectRecord, AWrittenRecordReadsBack) {
    CFObjectRecord record;
    record.Header().pageWidth = 11906;
    record.SetTitle(u"Report");
    record.SetLocation(u"http://example.com/a.doc");
    record.SetData(2, Hex("06 00 00 00 AA BB  04 00 00 00"));
    record.SetStringList({u"Normal"});
    const Bytes bytes = Written(record);
    ASSERT_EQ(bytes.size(), 4 + record.SerializedSize());

    const auto view = ReadObjectRecord(ByteSpan(bytes).subspan(4));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->header.pageWidth, 11906u);
    EXPECT_EQ(view->title, u"Report");
    EXPECT_EQ(view->location, u"http://example.com/a.doc");
    const Vector<ByteSpan> subRecords = SubRecords(*view);
    ASSERT_EQ(subRecords.size(), 2u);
    EXPECT_EQ(subRecords[0].size(), 6u);
    EXPECT_EQ(Utf16UpToNul(view->trailing), u"Normal");
}

TEST(ObjectRecord, TheBlobFormHasNoStringsAndABareHeader) {
    CFObjectRecord record;
    record.SetTitle(u"dropped");
    record.SetData(1, Hex("05 00 00 00 01"));
    record.SetStringList({u"A"});
    Bytes bytes;
    ByteWriter out(bytes);
    record.WriteBlobsTo(out);
    EXPECT_EQ(bytes.size(), 4u + 48 + 5 + 4);
    // The header keeps the counts needed to find the blobs, but the page width is 0 and not the
    // default 12240.
    const R header = ByteReader(bytes).Skip(4).Read<R>();
    EXPECT_EQ(header.pageWidth, 0u);
    EXPECT_EQ(header.titleLength, 0);
    EXPECT_EQ(header.subRecordCount, 1);
    EXPECT_EQ(header.trailingLength, 4u);
}

TEST(ObjectRecord, AnOverlongTitleIsCutToWhatItsLengthHolds) {
    CFObjectRecord record;
    record.SetTitle(WString(40000, u'x'));
    EXPECT_EQ(record.Title().size(), kMaxRecordStringLength);
    EXPECT_EQ(record.Header().titleLength, 2 * kMaxRecordStringLength + 2);
}

// Builds a record without the size word, as the readers expect it. The header is written at its
// full 48 bytes whatever headerLength claims, so a false length can be tried by itself.
Bytes RecordWith(u16 headerLength, u16 subRecords, ByteSpan data, u32 trailing = 0) {
    R header{};
    header.headerLength = headerLength;
    header.subRecordCount = subRecords;
    header.trailingLength = trailing;
    Bytes bytes;
    ByteWriter(bytes).Write(header).Append(data).Zeros(trailing);
    return bytes;
}

TEST(ObjectRecord, ReceivedRecordsAreCheckedAgainstTheirBytes) {
    const Bytes empty{};
    struct Case {
        const char* what;
        Bytes bytes;
        bool valid;
    };
    // In the third case the sub-record claims 5 bytes and has 4. The two trailing bytes would
    // cover the gap, but sub-records and trailing strings may not share bytes, so it is refused.
    const Case cases[] = {
        {"a sub-record of length 0", RecordWith(48, 1, Hex("00 00 00 00")), true},
        {"sub-records that fill the data", RecordWith(48, 2, Hex("04 00 00 00 05 00 00 00 FF"), 2), true},
        {"a sub-record past the data", RecordWith(48, 1, Hex("05 00 00 00"), 2), false},
        {"a length word cut", RecordWith(48, 1, Hex("04 00")), false},
        {"a header of 40 bytes", RecordWith(40, 0, empty), false},
        {"trailing strings past the end", RecordWith(48, 0, empty), true},
        {"fewer than 48 bytes", Hex("30 00"), false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsValidObjectRecord(c.bytes), c.valid) << c.what;
    Bytes cut = RecordWith(48, 0, empty, 4);
    cut.pop_back();
    EXPECT_FALSE(IsValidObjectRecord(cut));
    EXPECT_FALSE(ReadObjectRecord(cut));
}

TEST(StringPool, NamesGetStableIdsAndASortedIndex) {
    CFStringPool fonts;
    // Ids start at 1 and leave 0 for the empty string. Adding a name again returns its first id
    // and costs no bytes: the total is 12 for Arial and 14 for Symbol, terminators included.
    EXPECT_EQ(fonts.Add(u"Arial"), 1u);
    EXPECT_EQ(fonts.Add(u"Symbol"), 2u);
    EXPECT_EQ(fonts.Add(u"Arial"), 1u);
    EXPECT_EQ(fonts.ByteTotal(), 26u);
    EXPECT_EQ(fonts.Add(u""), 0u);
    EXPECT_EQ(fonts.AddChars(u"Arial", 0), 0u);
    EXPECT_EQ(fonts.AddChars(u"Arial Black", 5), 1u);
    EXPECT_EQ(fonts.Strings().size(), 2u);

    CFStringPool names;
    for (const WStringView name : {u"Zeta", u"Alpha", u"Beta", u"Al"}) names.Add(name);
    // The index holds positions from 0, unlike the ids. Al at 3 comes before Alpha at 1, as a
    // prefix sorts ahead of the longer name.
    EXPECT_EQ(names.SortedIndex(), (Vector<u32>{3, 1, 2, 0}));
}

TEST(StringToGlobal, TheCallerGetsATerminatedCopy) {
    // The handle starts out non-null to show that an empty string still succeeds and overwrites it
    // with null.
    HGLOBAL block = reinterpret_cast<HGLOBAL>(1);
    EXPECT_TRUE(WStringToGlobal(u"", block));
    EXPECT_EQ(block, nullptr);

    ASSERT_TRUE(WStringToGlobal(u"Title", block));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), 12u);
    const auto* text = static_cast<const u8*>(GlobalLock(block));
    EXPECT_EQ(Utf16UpToNul({text, 12}), u"Title");
    GlobalUnlock(block);
    EXPECT_EQ(GlobalFree(block), nullptr);
}

}  // namespace
}  // namespace pvword::test
