/*
 * Checks hyperlinks at two levels: first the splitting of a target and the instruction built from
 * it, then whole exported documents. SplitLinkTarget gives an address and a location, or nothing
 * when no target is left, and HyperlinkInstruction quotes what it gave. The document tests follow
 * the same link into the text marks, the field table, the "Data" stream and the user-defined
 * properties, which have to agree with each other.
 */
#include "writer/content/hyperlink_field.h"

#include <gtest/gtest.h>

#include "platform/base/byte_reader.h"
#include "platform/ole/hyperlink_object.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/property_set.h"
#include "writer/content/field_fixtures.h"

namespace pvword::fltexp {
namespace {

using test::BlockOf;
using test::DocumentOf;
using test::ExportDocument;
using test::FieldEntry;
using test::FieldTableOf;
using test::Record;
using test::TextData;

// Cuts each unit down to one char, which is enough for the ASCII targets it prints in failure
// messages.
std::string Narrow(WStringView text) { return std::string(text.begin(), text.end()); }

TEST(HyperlinkField, TheInstructionNamesAddressAndLocation) {
    struct Case {
        WStringView target;
        LinkKind kind;
        WStringView instruction;
    };
    const Case cases[] = {
        {u"http://example.com/a#part", LinkKind::kAddress, u" HYPERLINK \"http://example.com/a\" \\l \"part\" "},
        {u"#Mark", LinkKind::kLocationOnly, u" HYPERLINK \\l \"#Mark\" "},
        {u"http://example.com/a#", LinkKind::kAddress, u" HYPERLINK \"http://example.com/a\" "},
        {u"C:\\Docs\\a.doc", LinkKind::kAddress, u" HYPERLINK \"C:\\\\Docs\\\\a.doc\" "},
        // A quotation mark cannot end the argument and add switches of its own.
        {u"http://x.org/\" \\l \"y", LinkKind::kAddress, u" HYPERLINK \"http://x.org/%22 \\\\l %22y\" "},
        {u"Ma\"rk", LinkKind::kLocationOnly, u" HYPERLINK \\l \"Ma%22rk\" "},
        {u"http://x.org/\x13\x15\r", LinkKind::kAddress, u" HYPERLINK \"http://x.org/\" "},
    };
    // No base is set, so addresses come through unshortened; the relative form has its own test
    // below.
    const CFLinkBase base;
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.target));
        const auto target = SplitLinkTarget(WString(c.target), c.kind, base);
        ASSERT_TRUE(target);
        EXPECT_EQ(HyperlinkInstruction(*target, c.kind), c.instruction);
    }
}

TEST(HyperlinkField, ALinkToNothingIsNoLink) {
    const CFLinkBase base;
    EXPECT_FALSE(SplitLinkTarget(u"", LinkKind::kAddress, base));
    EXPECT_FALSE(SplitLinkTarget(u"", LinkKind::kLocationOnly, base));
    // The field mark is dropped from the target, which leaves it as empty as the two above.
    EXPECT_FALSE(SplitLinkTarget(u"\x13", LinkKind::kLocationOnly, base));
}

TEST(HyperlinkField, TargetsOnTheBasesRootBecomeRelative) {
    CFLinkBase base;
    // From C:\Docs\Text one step up reaches C:\Docs, the part both paths share, and Pics\a.png is
    // appended to that.
    base.SetBase(u"C:\\Docs\\Text");
    const auto target = SplitLinkTarget(u"C:\\Docs\\Pics\\a.png", LinkKind::kAddress, base);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->address, u"..\\Pics\\a.png");
}

// What a link's run becomes: the marks around the host's characters, with the stored object in "Data".
TEST(HyperlinkField, ALinkIsAFieldWithItsObject) {
    const auto exported = ExportDocument(
        DocumentOf({BlockOf({{u"See "}, {u"here", 1}, {u"."}},
                            {Record(1, HostPartKind::kHyperlink, TextData(u"http://example.com/#top"))})}));
    ASSERT_EQ(exported.code, 0);
    EXPECT_EQ(exported.Text(), u"See \x13 HYPERLINK \"http://example.com/\" \\l \"top\" \x01\x14here\x15.\r");
    const auto table = FieldTableOf(exported, FibSlot::kPlcfFldMom);
    const WString text = exported.Text();
    const Vector<FieldEntry> expected = {
        {4, {0x13, 88}}, {u32(text.find(u'\x14')), {0x14, 0xFF}}, {u32(text.find(u'\x15')), {0x15, 0x80}}};
    EXPECT_EQ(table.entries, expected);

    ByteReader data(exported.data);
    const u32 total = data.U32();
    // The first four bytes give the length of the whole entry, and with one link in the document
    // that is the whole stream.
    EXPECT_EQ(total, exported.data.size());
    EXPECT_EQ(data.U16(), 68u);
    data.Seek(68);
    EXPECT_EQ(data.U8(), 0x08);  // the link names a location
    // One flag byte stands at 68, directly behind the header, so the object starts at 69.
    const auto object = ReadHyperlinkObject(ByteSpan(exported.data).subspan(69));
    ASSERT_TRUE(object);
    EXPECT_EQ(object->target, u"http://example.com/");
    EXPECT_EQ(object->location, u"top");

    const auto user = ReadPropertySet(OpenCompoundFile(ByteSpan(exported.file)), kUserDefinedProperties);
    ASSERT_TRUE(user);
    EXPECT_NE(user->FindNamed("_PID_HLINKS"), nullptr);
}

TEST(HyperlinkField, ALinkThatGoesOnInTheNextPartIsOneField) {
    const auto exported = ExportDocument(DocumentOf({
        BlockOf({{u"A "}, {u"li", 1}}, {Record(1, HostPartKind::kLocationLink, TextData(u"Mark"))}),
        BlockOf({{u"nk", 1}, {u" b"}}, {Record(1, HostPartKind::kLocationLink, TextData(u"Mark"))}),
    }));
    ASSERT_EQ(exported.code, 0);
    EXPECT_EQ(exported.Text(), u"A \x13 HYPERLINK \\l \"Mark\" \x01\x14li\rnk\x15 b\r");
    // One begin, one separator and one end; a field for each part would give six entries.
    EXPECT_EQ(FieldTableOf(exported, FibSlot::kPlcfFldMom).entries.size(), 3u);
}

TEST(HyperlinkField, ATargetOfOnlyTheMarkWritesNoField) {
    const auto exported = ExportDocument(
        DocumentOf({BlockOf({{u"A "}, {u"x", 1}}, {Record(1, HostPartKind::kHyperlink, TextData(u"#"))})}));
    // The "#" leaves neither address nor location, so the run's characters stay and no object is
    // stored for them.
    ASSERT_EQ(exported.code, 0);
    EXPECT_EQ(exported.Text(), u"A x\r");
    EXPECT_TRUE(exported.data.empty());
}

}  // namespace
}  // namespace pvword::fltexp
