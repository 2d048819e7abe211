/*
 * Writes hyperlink objects and reads them back, and also assembles objects by hand to reach forms
 * the round trip does not. In a hand-made object the flags passed to Head say which fields follow,
 * so the fields written after them have to match in kind and order. Refused input shows as an
 * empty result.
 */
#include "platform/ole/hyperlink_object.h"

#include <gtest/gtest.h>

#include "platform/base/byte_writer.h"
#include "support/failed_allocations.h"

namespace pvword {
namespace {

constexpr ClassId kFileMoniker = ClassId::Of(0x00000303, 0, 0, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46});
constexpr ClassId kItemMoniker = ClassId::Of(0x00000304, 0, 0, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46});

// The head of a stored object: the class id, stream version 2 and the flags.
ByteWriter& Head(ByteWriter& writer, u32 flags) { return writer.Write(kStdHlinkClassId).U32(2).U32(flags); }

// The count is in characters and includes the terminating zero.
ByteWriter& String16(ByteWriter& writer, WStringView text) {
    return writer.U32(static_cast<u32>(text.size() + 1)).TerminatedUtf16(text);
}

TEST(HyperlinkObject, WrittenLinksReadBackAsTheyWere) {
    const struct {
        WStringView address;
        WStringView location;
    } cases[] = {
        {u"http://example.com/a?b=c", u""},
        {u"mailto:someone@example.com", u""},
        {u"http://example.com/page.htm", u"part2"},
        {u"C:\\Documents\\report.doc", u""},
        {u"\\\\server\\share\\file.doc", u"Bookmark"},
        {u"..\\..\\up\\two.doc", u""},
        {u"sub\\file.doc", u""},
        {u"../../data/test.png", u""},
        {u"C:\\Dokumente\\\u00dcbersicht \u65e5\u672c.doc", u""},
        {u"", u"OnlyALocation"},
    };
    for (const auto& [address, location] : cases) {
        const auto link = ReadHyperlinkObject(WriteHyperlinkObject(address, location));
        ASSERT_TRUE(link) << std::string(address.begin(), address.end());
        EXPECT_TRUE(link->target == address) << std::string(address.begin(), address.end());
        EXPECT_TRUE(link->location == location);
    }
}

TEST(HyperlinkObject, AFileMonikerCountsItsParentDirectoriesAndPrefersItsUnicodePath) {
    Bytes bytes;
    ByteWriter writer(bytes);
    // The flags announce a moniker, a display name and a location, which are stored in the order
    // name, moniker, location.
    Head(writer, 0x01 | 0x10 | 0x08);
    String16(writer, u"shown");
    // Two parent directories, then an ANSI path of 7 bytes with its zero, whose '?' stands in for
    // the Cyrillic letter of the Unicode path.
    writer.Write(kFileMoniker).U16(2).U32(7).Append(BytesOf(std::string_view("a?.doc"))).U8(0);
    writer.U16(0xFFFF).U16(0xDEAD).Zeros(20);
    const WStringView unicode = u"a\u0436.doc";
    // The outer size counts the inner size field and the 2-byte key besides the text: 6 + 12 = 18.
    // The text has no terminator, so only its length ends it.
    writer.U32(static_cast<u32>(6 + 2 * unicode.size())).U32(static_cast<u32>(2 * unicode.size())).U16(3);
    writer.Utf16(unicode);
    String16(writer, u"Here");
    const auto link = ReadHyperlinkObject(bytes);
    ASSERT_TRUE(link);
    EXPECT_TRUE(link->target == u"..\\..\\a\u0436.doc");
    EXPECT_TRUE(link->location == u"Here");
    EXPECT_TRUE(link->displayName == u"shown");
}

TEST(HyperlinkObject, AUrlMonikerWithItsSerialFieldsGivesItsUrl) {
    // As Word writes a link whose shown text differs from its address.
    constexpr ClassId kUrlMoniker =
        ClassId::Of(0x79EAC9E0, 0xBAF9, 0x11CE, {0x8C, 0x82, 0x00, 0xAA, 0x00, 0x4B, 0xA9, 0x0B});
    const WStringView url = u"http://example.com/";
    Bytes bytes;
    ByteWriter writer(bytes);
    Head(writer, 0x01 | 0x02 | 0x04 | 0x10);
    String16(writer, u"Example");
    // The length covers more than the URL: 40 bytes of text with its zero and 24 of serial fields,
    // a 16-byte id and two 4-byte numbers. The URL therefore ends at its zero, not at the length.
    writer.Write(kUrlMoniker).U32(static_cast<u32>(2 * (url.size() + 1) + 24)).TerminatedUtf16(url);
    writer.Write(ClassId::Of(0xF4815879, 0x1D3B, 0x487F, {0xAF, 0x2C, 0x82, 0x5D, 0xC4, 0x85, 0x27, 0x63}));
    writer.U32(0).U32(0x79);
    const auto link = ReadHyperlinkObject(bytes);
    ASSERT_TRUE(link);
    EXPECT_TRUE(link->target == url);
    EXPECT_TRUE(link->displayName == u"Example");
    EXPECT_TRUE(link->location.empty());
}

TEST(HyperlinkObject, AMonikerSavedAsAStringIsTheTarget) {
    Bytes bytes;
    ByteWriter writer(bytes);
    // 0x100 says that the moniker is a plain string; the frame name of 0x80 comes before it, and
    // the 16 + 8 bytes of 0x20 and 0x40 end the object.
    Head(writer, 0x01 | 0x100 | 0x80 | 0x20 | 0x40);
    String16(writer, u"_blank");
    String16(writer, u"http://example.com/");
    writer.Zeros(24);  // guid and creation time
    const auto link = ReadHyperlinkObject(bytes);
    ASSERT_TRUE(link);
    EXPECT_TRUE(link->target == u"http://example.com/");
    EXPECT_TRUE(link->frameName == u"_blank");
}

TEST(HyperlinkObject, ObjectsThatNameNoAddressOrEndEarlyAreRefused) {
    Bytes item;
    ByteWriter itemWriter(item);
    // The class id of an item moniker is a known one, but it gives no address.
    Head(itemWriter, 0x01).Write(kItemMoniker).Zeros(16);
    EXPECT_FALSE(ReadHyperlinkObject(item));
    Bytes version3 = WriteHyperlinkObject(u"http://x.org/", u"");
    // Byte 16 is the low byte of the version, right after the 16-byte class id.
    version3[16] = 3;
    EXPECT_FALSE(ReadHyperlinkObject(version3));
    Bytes otherClass = WriteHyperlinkObject(u"http://x.org/", u"");
    otherClass[0] ^= 1;
    EXPECT_FALSE(ReadHyperlinkObject(otherClass));
    // Every cut of a sound object but the last is short of a field.
    const Bytes whole = WriteHyperlinkObject(u"..\\a\u00e9.doc", u"loc");
    for (size_t length = 0; length < whole.size(); ++length) {
        EXPECT_FALSE(ReadHyperlinkObject(ByteSpan(whole).first(length))) << length;
    }
    // A string that claims more than is there.
    Bytes huge;
    ByteWriter hugeWriter(huge);
    // With just 0x08 set the location follows the flags at once; its count promises far more than
    // the two bytes present.
    Head(hugeWriter, 0x08).U32(0xFFFFFFFF).U16('a');
    EXPECT_FALSE(ReadHyperlinkObject(huge));
}

TEST(HyperlinkObject, FailedAllocationsLeakNothing) {
    // Writing and reading both run inside the lambda, so an allocation of either may be the one
    // that fails.
    testing::ExpectEachFailedAllocationLeaksNothing(
        [] { ReadHyperlinkObject(WriteHyperlinkObject(u"..\\a\u00e9.doc", u"place")); });
}

}  // namespace
}  // namespace pvword
