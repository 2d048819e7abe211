/*
 * Exports documents with floating pictures, text boxes and OLE objects and takes the result apart
 * to check the drawings. An object leaves traces in several places that must agree: a mark in the
 * text, an anchor in a PLC, a shape among the drawing records, a BLIP in "WordDocument", and for
 * boxes and objects a story of their own. The helpers at the top build the host's items and read
 * these structures back. Some tests go further and import the exported file again, and the last
 * ones cover damaged boxes, failed allocations and the picture flag.
 */
#include "writer/content/office_art_writer.h"

#include <map>
#include <tuple>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/limits.h"
#include "common/msdoc/text_boxes.h"
#include "frame/call_frame.h"
#include "hostblock/host_text_block.h"
#include "platform/base/byte_reader.h"
#include "platform/storage/compound_file.h"
#include "support/failed_allocations.h"
#include "support/host_blocks.h"
#include "writer/content/picture_fixtures.h"
#include "writer/content/picture_writer.h"
#include "writer/export.h"
#include "writer/support/exported_document.h"
#include "writer/support/host_document_builder.h"

namespace pvword::fltexp {
namespace {

using test::FoundRecord;

HostFloatingObject FloatingPicture(Bytes payload, u16 anchor, i32 x, i32 y) {
    HostFloatingObject item{};
    item.head.type = HostItemType::kPicture;
    item.head.wrapping = HostFloatingItem::kAround;
    item.head.anchor = anchor;
    item.head.x = x;
    item.head.y = y;
    item.head.width = 2000;
    item.head.height = 1000;
    item.head.scaleX = item.head.scaleY = 100;
    // The wrap distance enters the expected positions: the shape's left edge is x plus wrapLeft,
    // so tests that give x as 100 look for 280.
    item.head.wrapLeft = item.head.wrapRight = 180;
    item.head.zOrder = 1;
    // Must come before the move below, which takes the bytes out of payload.
    item.head.payloadLength = static_cast<u32>(payload.size());
    item.payload = std::move(payload);
    return item;
}

HostDocument DocumentWithFloating(Vector<HostFloatingObject> items) {
    HostDocument document;
    document.parts.push_back(pvword::test::PlainBlock(u"Abc"));
    document.parts[0].floatingObjects = std::move(items);
    // The flag announces the list, so it has to be set together with the objects; here it is set
    // even when the list is empty.
    document.parts[0].flags |= HostTextBlockHeader::kFloatingObjects;
    return document;
}

// The result is a view into the exported table stream, so the exported document must outlive it.
ByteSpan SlotBytes(const test::ExportedDocument& exported, FibSlot slot) {
    const FcLcb& pair = exported.fib.rgFcLcb[size_t(slot)];
    return ByteSpan(exported.table).subspan(pair.fc, pair.lcb);
}

// [MS-DOC] a PLC: n + 1 CPs, then n entries.
template <Record T>
struct Plc {
    // The CP at an index belongs to the entry at the same index; the one extra CP at the end
    // closes the last range.
    Vector<u32> cps;
    Vector<T> entries;
};

// Works out the number of entries from the size alone: after one CP is taken off, the rest splits
// into pairs of a CP and an entry. With entries of 6 bytes, 24 bytes give (24 - 4) / (4 + 6) = 2.
// The span must hold at least one CP, since the subtraction would wrap round for an empty one;
// callers that may have no PLC check that first.
template <Record T>
Plc<T> ReadPlc(ByteSpan bytes) {
    Plc<T> plc;
    const size_t count = (bytes.size() - 4) / (4 + sizeof(T));
    ByteReader reader(bytes);
    for (size_t index = 0; index <= count; ++index) plc.cps.push_back(reader.Read<le32>());
    for (size_t index = 0; index < count; ++index) plc.entries.push_back(reader.Read<T>());
    return plc;
}

Plc<Fspa> ReadPlcSpa(ByteSpan bytes) { return ReadPlc<Fspa>(bytes); }

// Collects the matching records in the order in which they stand in the stream, across the drawing
// group and the drawings. Tests use that order to tell the first shape or drawing from the next.
Vector<FoundRecord> RecordsOfType(ByteSpan content, u16 type) {
    Vector<FoundRecord> found;
    ByteReader reader(content);
    // The drawing group, then each drawing after its one-byte label.
    while (reader.Has(sizeof(ArtRecordHeader))) {
        // A second reader looks at the header without moving the first, so that Take below can
        // return header and body together; the length in the header leaves out the header itself.
        const auto header = ByteReader(reader.Rest()).Read<ArtRecordHeader>();
        const ByteSpan whole = reader.Take(sizeof(ArtRecordHeader) + header.length);
        for (const FoundRecord& record : test::WalkRecords(whole)) {
            if (record.header.type == type) found.push_back(record);
        }
        // Steps over the label of the drawing that follows; behind the last drawing there is none.
        if (reader.Has(1)) reader.Skip(1);
    }
    return found;
}

TEST(OfficeArtWriter, AFloatingPictureIsAShapeAnchoredInTheText) {
    const Bytes png = test::NoiseBytes(200);
    const auto exported =
        test::ExportDocument(DocumentWithFloating({FloatingPicture(test::PicturePayload("png", png), 2, 100, -50)}));
    ASSERT_EQ(exported.code, 0);
    // The literal is split after \x08, because the b that follows is a hex digit and would be read
    // as part of the escape.
    EXPECT_EQ(exported.Text(),
              u"A\x08"
              u"bc\r");
    const Plc<Fspa> plc = ReadPlcSpa(SlotBytes(exported, FibSlot::kPlcSpaMom));
    ASSERT_EQ(plc.entries.size(), 1u);
    // The host counts anchors from one: anchor 2 stands before the second character, which is CP
    // 1.
    EXPECT_EQ(plc.cps[0], 1u);
    const Fspa& fspa = plc.entries[0];
    EXPECT_EQ(fspa.spid, 1026u);
    // Left is 100 + 180 for the wrap distance and right is 280 + 2000; with no wrap distance at
    // the top, the vertical edges are -50 and -50 + 1000.
    EXPECT_EQ((std::array<i32, 4>{fspa.xaLeft, fspa.yaTop, fspa.xaRight, fspa.yaBottom}),
              (std::array<i32, 4>{280, -50, 2280, 950}));
    EXPECT_EQ(Fspa::kWr.Of(fspa.flags), 2u);

    const ByteSpan content = SlotBytes(exported, FibSlot::kDggInfo);
    const Vector<FoundRecord> fbses = RecordsOfType(content, office_art::kFbse);
    ASSERT_EQ(fbses.size(), 1u);
    const auto fbse = ByteReader(fbses[0].body).Read<ArtFbse>();
    EXPECT_EQ(fbse.cRef, 1u);
    EXPECT_EQ(fbse.btWin32, 6);
    // The BLIP itself is in "WordDocument" where the store entry says.
    const auto blip = ByteReader(ByteSpan(exported.wordDocument).subspan(fbse.foDelay)).Read<ArtRecordHeader>();
    EXPECT_EQ(blip.type, 0xF01E);
    // The store entry counts the BLIP's header of 8 bytes, which the BLIP's own length leaves out.
    EXPECT_EQ(fbse.size, blip.length + 8);
    // The picture's bytes begin after the 8-byte header, a 16-byte digest and one tag byte, 25 in
    // all, and must be the host's bytes unchanged.
    EXPECT_TRUE(std::ranges::equal(ByteSpan(exported.wordDocument).subspan(fbse.foDelay + 25, png.size()), png));

    const Vector<FoundRecord> shapes = RecordsOfType(content, office_art::kFsp);
    const auto idOf = [](const FoundRecord& r) { return u32{ByteReader(r.body).Read<OfficeArtFsp>().spid}; };
    ASSERT_EQ(shapes.size(), 3u);
    // The drawing takes 1024 and 1025 for shapes it has anyway, so the first object gets 1026, and
    // 1025 is written after the objects.
    EXPECT_EQ(idOf(shapes[0]), 1024u);
    EXPECT_EQ(idOf(shapes[1]), 1026u);
    EXPECT_EQ(idOf(shapes[2]), 1025u);
}

// Equal pictures share one store entry; a kind without a BLIP form is drawn as a rectangle.
TEST(OfficeArtWriter, EqualPicturesShareTheirBlipAndOthersAreRectangles) {
    const Bytes png = test::PicturePayload("png", test::NoiseBytes(64));
    const auto exported = test::ExportDocument(
        DocumentWithFloating({FloatingPicture(png, 1, 0, 0), FloatingPicture(png, 3, 0, 0),
                              FloatingPicture(test::PicturePayload("pct", Bytes(600, 1)), 3, 0, 0)}));
    ASSERT_EQ(exported.code, 0);
    EXPECT_EQ(exported.Text(),
              u"\x08"
              u"Ab\x08\x08"
              u"c\r");
    const Vector<FoundRecord> fbses = RecordsOfType(SlotBytes(exported, FibSlot::kDggInfo), office_art::kFbse);
    // Three pictures make two entries: the equal pair share the first, and the rectangle has one
    // of its own.
    ASSERT_EQ(fbses.size(), 2u);
    EXPECT_EQ(ByteReader(fbses[0].body).Read<ArtFbse>().cRef, 2u);
    EXPECT_EQ(ByteReader(fbses[1].body).Read<ArtFbse>().btWin32, 3);
    // Earlier marks shift later anchors: anchor 3 is CP 2 in the host's text, but the mark at 0
    // moves it to 3, and the second object at the same anchor follows at 4. The closing 7 is the
    // length of the text.
    EXPECT_EQ(ReadPlcSpa(SlotBytes(exported, FibSlot::kPlcSpaMom)).cps, (Vector<u32>{0, 3, 4, 7}));
}

// The document's one section gets an odd-page header with a floating picture.
void AddHeaderPicture(HostDocument& document, const Bytes& payload) {
    // The document must already have its first part. A section needs its entry in the list, a run
    // in the part that refers to it and the flag that announces the runs.
    HostSection section;
    section.stories[kOddHeader] = pvword::test::PlainBlock(u"Hd");
    section.stories[kOddHeader]->floatingObjects = {FloatingPicture(payload, 2, 0, 0)};
    section.stories[kOddHeader]->flags |= HostTextBlockHeader::kFloatingObjects;
    document.sections.push_back(section);
    document.parts[0].sectionRuns = {{1, 1, 4, {}}};
    document.parts[0].flags |= HostTextBlockHeader::kSectionRuns;
}

// Objects of the headers make a drawing of their own, after the main one, with ids from 2048 on.
TEST(OfficeArtWriter, AHeaderObjectGetsTheSecondDrawing) {
    const Bytes png = test::PicturePayload("png", test::NoiseBytes(64));
    HostDocument document = DocumentWithFloating({FloatingPicture(png, 1, 0, 0)});
    AddHeaderPicture(document, png);
    const auto exported = test::ExportDocument(document);
    ASSERT_EQ(exported.code, 0);

    const Plc<Fspa> headers = ReadPlcSpa(SlotBytes(exported, FibSlot::kPlcSpaHdr));
    ASSERT_EQ(headers.entries.size(), 1u);
    EXPECT_EQ(headers.cps[0], 1u);
    // The headers' drawing keeps 2048 for itself, so its first object is 2049, one place earlier
    // than in the main drawing, where two ids are taken.
    EXPECT_EQ(headers.entries[0].spid, 2049u);
    EXPECT_TRUE(headers.entries[0].flags & Fspa::kHeader);
    EXPECT_EQ(ReadPlcSpa(SlotBytes(exported, FibSlot::kPlcSpaMom)).entries[0].spid, 1026u);

    const ByteSpan content = SlotBytes(exported, FibSlot::kDggInfo);
    const Vector<FoundRecord> fdgg = RecordsOfType(content, office_art::kFdgg);
    ASSERT_EQ(fdgg.size(), 1u);
    // The count is one more than the id clusters in use, and two drawings with few shapes use one
    // cluster each.
    EXPECT_EQ(ByteReader(fdgg[0].body).Read<OfficeArtFdgg>().cidcl, 3u);
    const Vector<FoundRecord> drawings = RecordsOfType(content, office_art::kFdg);
    ASSERT_EQ(drawings.size(), 2u);
    // RecordsOfType keeps the stream's order, so these lines fix the order as well as the numbers:
    // the drawing numbered 2 stands before the one numbered 1.
    EXPECT_EQ(ArtRecordHeader::kInstance.Of(drawings[0].header.versionAndInstance), 2u);
    EXPECT_EQ(ArtRecordHeader::kInstance.Of(drawings[1].header.versionAndInstance), 1u);
    // One BLIP serves both.
    const Vector<FoundRecord> fbses = RecordsOfType(content, office_art::kFbse);
    ASSERT_EQ(fbses.size(), 1u);
    EXPECT_EQ(ByteReader(fbses[0].body).Read<ArtFbse>().cRef, 2u);
}

// A main drawing that needs more ids than lie below 2048 pushes the headers' drawing up to the next multiple of 256.
TEST(OfficeArtWriter, HeaderIdsStayAboveAManyShapedMainDrawing) {
    const Bytes png = test::PicturePayload("png", test::NoiseBytes(64));
    HostDocument document = DocumentWithFloating(Vector<HostFloatingObject>(1100, FloatingPicture(png, 1, 0, 0)));
    AddHeaderPicture(document, png);
    const auto exported = test::ExportDocument(document);
    ASSERT_EQ(exported.code, 0);
    const Plc<Fspa> main = ReadPlcSpa(SlotBytes(exported, FibSlot::kPlcSpaMom));
    ASSERT_EQ(main.entries.size(), 1100u);
    // The ids run from 1026 to 2125, past 2048. The next multiple of 256 is 2304, which the
    // headers' drawing takes for itself, so its object gets 2305.
    EXPECT_EQ(main.entries.back().spid, 1025u + 1100);
    const Plc<Fspa> headers = ReadPlcSpa(SlotBytes(exported, FibSlot::kPlcSpaHdr));
    ASSERT_EQ(headers.entries.size(), 1u);
    EXPECT_EQ(headers.entries[0].spid, 2304u + 1);
}

// A floating picture that only names its file keeps the name: its shape has no BLIP and names the file instead.
TEST(OfficeArtWriter, AFloatingLinkedPictureComesBackWithItsFile) {
    const test::ReadBack back =
        test::WriteAndRead(DocumentWithFloating({FloatingPicture(test::LinkPayload("p.png", u"p.png"), 2, 0, 0)}));
    ASSERT_FALSE(back.view.parts.empty());
    CFTextBlock part;
    part.Parse(back.view.parts[0]);
    ASSERT_EQ(part.FloatingObjects().size(), 1u);
    const std::optional<HostPicture> picture = ReadHostPicture(part.FloatingObjects()[0].payload);
    ASSERT_TRUE(picture.has_value());
    // An empty kind shows that no picture data came back, just the name.
    EXPECT_TRUE(picture->kind.empty());
    EXPECT_EQ(LinkedFileName(*picture), WString(u"p.png"));
}

TEST(OfficeArtWriter, APageColourAloneIsTheBackgroundShapesDrawing) {
    const Bytes drawing = PageColorDrawing(0x00FF0000);
    ASSERT_EQ(drawing.size(), 237u);
    // The colour stands at three offsets of the drawing, and a change that fills in fewer of them
    // fails here.
    for (const size_t offset : {48u, 60u, 191u}) {
        EXPECT_EQ(ByteReader(ByteSpan(drawing).subspan(offset)).Read<le32>(), 0x00FF0000u) << offset;
    }
    HostDocument document = DocumentWithFloating({});
    document.record.Header().pageColor = 0x00FF0000;
    const auto exported = test::ExportDocument(document);
    ASSERT_EQ(exported.code, 0);
    EXPECT_TRUE(std::ranges::equal(SlotBytes(exported, FibSlot::kDggInfo), drawing));
}

// A text box of one part: its document record gives the inner margins, the fill and the border.
HostFloatingObject FloatingTextBox(HostDocument box, u16 anchor, i32 x, i32 y) {
    // A box differs from a picture in its type and in what its payload holds: a whole serialized
    // document. FloatingPicture sets the matching length, the size and the wrap distances.
    HostFloatingObject item = FloatingPicture(box.Serialize(), anchor, x, y);
    item.head.type = HostItemType::kNestedDocument;
    return item;
}

HostDocument BoxDocument(WStringView text) {
    HostDocument box;
    box.parts.push_back(pvword::test::PlainBlock(text));
    HostObjectRecord& look = box.record.Header();
    // The top margin has the usual value, which the writer leaves out, while the left and bottom
    // ones differ from it and must be written. The tests below rely on that difference.
    look.leftMargin = 288;
    look.topMargin = 72;
    look.rightMargin = 144;
    look.bottomMargin = 144;
    look.pageColor = 0x0000FF00;
    look.lineWidth = 30;
    return box;
}

Plc<Ftxbxs> ReadPlcTextBoxes(ByteSpan bytes) { return ReadPlc<Ftxbxs>(bytes); }

std::map<u16, u32> ShapeProperties(const FoundRecord& fopt) {
    std::map<u16, u32> properties;
    ByteReader reader(fopt.body);
    // The number of properties is held in the header's instance, so the loop stops there and
    // leaves bytes behind the list unread. An id that came twice would keep its last value.
    for (u32 index = 0; index < ArtRecordHeader::kInstance.Of(fopt.header.versionAndInstance); ++index) {
        const auto property = reader.Read<ArtProperty>();
        properties[property.id] = property.value;
    }
    return properties;
}

TEST(OfficeArtWriter, ATextBoxIsAShapeWithAStoryOfItsOwn) {
    const auto exported =
        test::ExportDocument(DocumentWithFloating({FloatingTextBox(BoxDocument(u"In box"), 2, 100, -50)}));
    ASSERT_EQ(exported.code, 0);
    // The box's paragraph and the story's own mark, the one-mark story after the last box, the document's last mark.
    EXPECT_EQ(exported.Text(),
              u"A\x08"
              u"bc\r"
              u"In box\r\r"
              u"\r\r");
    // "In box" with its two marks is 8 characters, and the closing one-mark story makes 9. The
    // document's last mark lies outside the count.
    EXPECT_EQ(exported.fib.rgLw97.ccpTxbx, 9u);
    EXPECT_TRUE(exported.fib.base.flags & fib_flag::kHasPic);

    const Plc<Ftxbxs> boxes = ReadPlcTextBoxes(SlotBytes(exported, FibSlot::kPlcftxbxTxt));
    // The second entry covers the closing story and belongs to no box, hence its -1 below; a PLC
    // for one box has two entries.
    EXPECT_EQ(boxes.cps, (Vector<u32>{0, 8, 9}));
    ASSERT_EQ(boxes.entries.size(), 2u);
    EXPECT_EQ(boxes.entries[0].lid, 1026u);
    EXPECT_EQ(boxes.entries[0].cTxbxOrNextReuse, 1);
    EXPECT_EQ(boxes.entries[1].cTxbxOrNextReuse, -1);
    const ByteSpan breaks = SlotBytes(exported, FibSlot::kPlcfTxbxBkd);
    // Three CPs take 12 bytes, so the entries start at 12, and at 6 bytes each the second is at
    // 18.
    ASSERT_EQ(breaks.size(), 3 * 4 + 2 * sizeof(Tbkd));
    EXPECT_EQ(ByteReader(breaks.subspan(12)).Read<Tbkd>().itxbxs, 0);
    EXPECT_EQ(ByteReader(breaks.subspan(18)).Read<Tbkd>().itxbxs, -1);

    // The rectangle is the border's middle, inside the host's box that takes in the whole border.
    const Fspa fspa = ReadPlcSpa(SlotBytes(exported, FibSlot::kPlcSpaMom)).entries.at(0);
    // The border is 30 wide, so the edges move inwards by 15 from the 280, -50, 2280 and 950 that
    // a picture with these values gets.
    EXPECT_EQ((std::array<i32, 4>{fspa.xaLeft, fspa.yaTop, fspa.xaRight, fspa.yaBottom}),
              (std::array<i32, 4>{295, -35, 2265, 935}));

    const ByteSpan content = SlotBytes(exported, FibSlot::kDggInfo);
    const Vector<FoundRecord> shapes = RecordsOfType(content, office_art::kFsp);
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_EQ(ArtRecordHeader::kInstance.Of(shapes[1].header.versionAndInstance), office_art::kTextBox);
    const Vector<FoundRecord> textboxes = RecordsOfType(content, office_art::kClientTextbox);
    ASSERT_EQ(textboxes.size(), 1u);
    // Must be the same value as property 0x0080 below, as both tie the shape to its story.
    EXPECT_EQ(ByteReader(textboxes[0].body).Read<le32>(), 0x10000u);
    const std::map<u16, u32> properties = ShapeProperties(RecordsOfType(content, office_art::kFopt).at(0));
    EXPECT_EQ(properties.at(0x0080), 0x10000u);
    // The host's margins are in twips and the properties in EMUs, 635 to a twip: 288 becomes
    // 182880.
    EXPECT_EQ(properties.at(0x0081), 288u * 635);
    EXPECT_FALSE(properties.contains(0x0082));  // the usual top margin
    EXPECT_EQ(properties.at(0x0084), 144u * 635);
    EXPECT_EQ(properties.at(0x0181), 0x0000FF00u);
    EXPECT_EQ(properties.at(0x01CB), 30u * 635);
    EXPECT_FALSE(properties.contains(office_art::kLineBooleans));  // a border keeps its line
}

// The boxes of the headers have a story document of their own, after the main text's boxes.
TEST(OfficeArtWriter, BoxesOfTheMainTextAndOfTheHeadersHaveTheirOwnStories) {
    HostDocument document = DocumentWithFloating({FloatingTextBox(BoxDocument(u"Main"), 1, 0, 0)});
    HostSection section;
    section.stories[kOddHeader] = pvword::test::PlainBlock(u"Hd");
    section.stories[kOddHeader]->floatingObjects = {FloatingTextBox(BoxDocument(u"Top"), 2, 0, 0)};
    section.stories[kOddHeader]->flags |= HostTextBlockHeader::kFloatingObjects;
    document.sections.push_back(section);
    document.parts[0].sectionRuns = {{1, 1, 4, {}}};
    document.parts[0].flags |= HostTextBlockHeader::kSectionRuns;
    const auto exported = test::ExportDocument(document);
    ASSERT_EQ(exported.code, 0);
    const FibRgLw97& lengths = exported.fib.rgLw97;
    const WString text = exported.Text();
    // The stories follow one another as main text, headers, boxes of the main text, boxes of the
    // headers, so each part is found by adding up the lengths before it.
    const u32 boxes = lengths.ccpText + lengths.ccpHdd;
    EXPECT_EQ(text.substr(boxes, lengths.ccpTxbx), u"Main\r\r\r");
    EXPECT_EQ(text.substr(boxes + lengths.ccpTxbx, lengths.ccpHdrTxbx), u"Top\r\r\r");
    EXPECT_EQ(text.size(), boxes + lengths.ccpTxbx + lengths.ccpHdrTxbx + 1);
    EXPECT_EQ(ReadPlcTextBoxes(SlotBytes(exported, FibSlot::kPlcftxbxTxt)).entries.at(0).lid, 1026u);
    const Plc<Ftxbxs> headers = ReadPlcTextBoxes(SlotBytes(exported, FibSlot::kPlcfHdrtxbxTxt));
    // CPs are counted from the start of the headers' box story, not from the start of the file:
    // "Top" with two marks is 5, and the closing mark makes 6.
    EXPECT_EQ(headers.cps, (Vector<u32>{0, 5, 6}));
    EXPECT_EQ(headers.entries.at(0).lid, 2049u);
    EXPECT_EQ(SlotBytes(exported, FibSlot::kPlcfTxbxHdrBkd).size(), 3 * 4 + 2 * sizeof(Tbkd));
}

// A box inside a box cannot float in Word's text-box stories: its text follows the outer story's, to a bounded depth.
TEST(OfficeArtWriter, BoxesWithinBoxesFollowTheOuterStoryToABoundedDepth) {
    const size_t levels = kMaxNestedBlockDepth + 3;
    HostDocument inner = BoxDocument(u"L" + WString(1, char16_t(u'A' + levels - 1)));
    // Builds from the inside out: the deepest box exists already, and the loop wraps it in the
    // next outer one until LA encloses the rest. The decrement in the condition makes the first
    // pass use levels - 2.
    for (size_t level = levels - 1; level-- > 0;) {
        HostDocument outer = BoxDocument(u"L" + WString(1, char16_t(u'A' + level)));
        outer.parts[0].floatingObjects = {FloatingTextBox(std::move(inner), 1, 0, 0)};
        outer.parts[0].flags |= HostTextBlockHeader::kFloatingObjects;
        inner = std::move(outer);
    }
    const auto exported = test::ExportDocument(DocumentWithFloating({FloatingTextBox(std::move(inner), 1, 0, 0)}));
    ASSERT_EQ(exported.code, 0);
    const WString text = exported.Text();
    for (size_t level = 0; level < levels; ++level) {
        const WString word = u"L" + WString(1, char16_t(u'A' + level));
        // Levels are counted from 0, so kMaxNestedBlockDepth itself still appears, and of the
        // three levels added above it two are dropped without failing the export.
        EXPECT_EQ(text.find(word) != WString::npos, level <= kMaxNestedBlockDepth) << level;
    }
    // One box and the closing entry: the nested boxes add text to the outer story but no entries.
    EXPECT_EQ(ReadPlcTextBoxes(SlotBytes(exported, FibSlot::kPlcftxbxTxt)).entries.size(), 2u);
}

// Read back, a floating object stands where it stood and has its size, whatever its offsets and wrap distances.
TEST(OfficeArtWriter, FloatingObjectsKeepTheirPlaceAndSizeOverARoundTrip) {
    struct Case {
        i32 x, y;
        std::array<u16, 4> wraps;
    };
    // The last case has a negative offset and four different wrap distances, so that sides taken
    // for one another show up.
    for (const Case& c :
         {Case{100, -50, {180, 0, 180, 0}}, Case{0, 0, {0, 0, 0, 0}}, Case{-300, 700, {90, 45, 30, 15}}}) {
        HostDocument box = BoxDocument(u"Round");
        // A border would pull the rectangle in by half its width; without one the sizes compare
        // directly.
        box.record.Header().lineWidth = 0;
        Vector<HostFloatingObject> items = {FloatingTextBox(std::move(box), 1, c.x, c.y),
                                            FloatingPicture(test::PicturePayload("png", test::RedPng(8)), 2, c.x, c.y)};
        for (HostFloatingObject& item : items) {
            std::tie(item.head.wrapLeft, item.head.wrapTop, item.head.wrapRight, item.head.wrapBottom) =
                std::tuple(c.wraps[0], c.wraps[1], c.wraps[2], c.wraps[3]);
        }
        const test::ReadBack back = test::WriteAndRead(DocumentWithFloating(items));
        ASSERT_FALSE(back.view.parts.empty());
        CFTextBlock part;
        part.Parse(back.view.parts[0]);
        ASSERT_EQ(part.FloatingObjects().size(), 2u) << c.x;
        for (const HostFloatingObject& item : items) {
            const HostFloatingItem& sent = item.head;
            // Found by type, not by position, so the order in which objects come back does not
            // matter. This works because the two items have different types.
            const auto found = std::ranges::find(part.FloatingObjects(), sent.type.get(),
                                                 [](const HostFloatingView& view) { return view.head.type.get(); });
            ASSERT_NE(found, part.FloatingObjects().end());
            const HostFloatingItem& got = found->head;
            // Signed offsets and unsigned sizes share one array, and i64 holds both without
            // changing a value.
            EXPECT_EQ((std::array<i64, 4>{got.x, got.y, got.width, got.height}),
                      (std::array<i64, 4>{sent.x, sent.y, sent.width, sent.height}))
                << c.x << " " << static_cast<u16>(sent.type.get());
            EXPECT_EQ((std::array<u16, 4>{got.wrapLeft, got.wrapTop, got.wrapRight, got.wrapBottom}), c.wraps);
        }
    }
}

// A box comes back with its words, its inner margins and its fill.
TEST(OfficeArtWriter, ATextBoxComesBackWithItsTextMarginsAndFill) {
    const test::ReadBack back =
        test::WriteAndRead(DocumentWithFloating({FloatingTextBox(BoxDocument(u"Words in a box"), 2, 0, 0)}));
    ASSERT_FALSE(back.view.parts.empty());
    CFTextBlock part;
    part.Parse(back.view.parts[0]);
    ASSERT_EQ(part.FloatingObjects().size(), 1u);
    const HostDocumentView box = ParseHostDocument(part.FloatingObjects()[0].payload);
    ASSERT_EQ(box.parts.size(), 1u);
    CFTextBlock text;
    text.Parse(box.parts[0]);
    EXPECT_EQ(text.Text(), u"Words in a box");
    ASSERT_TRUE(box.record.has_value());
    const HostObjectRecord& look = box.record->header;
    // The top margin of 72 goes out without a property, so getting it back shows that the reader
    // fills in the value the writer left out.
    EXPECT_EQ((std::array<u16, 4>{look.leftMargin, look.topMargin, look.rightMargin, look.bottomMargin}),
              (std::array<u16, 4>{288, 72, 144, 144}));
    EXPECT_EQ(look.pageColor, 0x0000FF00u);
}

// A floating object is kept under "ObjectPool" and drawn as an OLE shape with its picture; its story is its
// EMBED field.
TEST(OfficeArtWriter, AFloatingObjectIsAnOleShapeWhoseStoryIsItsEmbedField) {
    const Bytes contents = test::NoiseBytes(300);
    HostFloatingObject object =
        FloatingPicture(test::OleItem(test::ObjectStorage(contents, Bytes(400, 3))).payload, 2, 0, 0);
    object.head.type = HostItemType::kOleObject;
    const auto exported = test::ExportDocument(DocumentWithFloating({object}));
    ASSERT_EQ(exported.code, 0);
    // Three marks follow the field, where the box with "In box" has four: the field's paragraph
    // ends with the story's own mark instead of adding another.
    EXPECT_EQ(exported.Text(),
              u"A\x08"
              u"bc\r"
              u"\x13 EMBED Equation.3 \x14\x01\x15\r"
              u"\r\r");
    EXPECT_TRUE(OpenCompoundFile(exported.file).OpenStorage(u"ObjectPool")->OpenStorage(u"_1").has_value());
    EXPECT_EQ(ReadPlcTextBoxes(SlotBytes(exported, FibSlot::kPlcftxbxTxt)).entries.at(0).lid, 1026u);

    const ByteSpan content = SlotBytes(exported, FibSlot::kDggInfo);
    const Vector<FoundRecord> shapes = RecordsOfType(content, office_art::kFsp);
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_TRUE(ByteReader(shapes[1].body).Read<OfficeArtFsp>().flags & office_art::kOleShapeFlag);
    const std::map<u16, u32> properties = ShapeProperties(RecordsOfType(content, office_art::kFopt).at(0));
    // Store entries are counted from one, so 1 is the first.
    EXPECT_EQ(properties.at(office_art::kPib), 1u);
    EXPECT_EQ(properties.at(0x010B), 0x10000u);
    // The shape shows the object's metafile as a deflated WMF BLIP.
    const auto fbse = ByteReader(RecordsOfType(content, office_art::kFbse).at(0).body).Read<ArtFbse>();
    ByteReader blip(ByteSpan(exported.wordDocument).subspan(fbse.foDelay));
    EXPECT_EQ(blip.Read<ArtRecordHeader>().type, 0xF01B);
    // A digest of 16 bytes stands between the record's header and the metafile's.
    blip.Skip(16);
    const auto header = blip.Read<ArtMetafileHeader>();
    // The size before compression, that of the 400 bytes given to ObjectStorage.
    EXPECT_EQ(header.cbSize, 400u);
    EXPECT_EQ(header.compression, ArtMetafileHeader::kDeflate);
}

// What a careless host may give as a box: a payload that is no document block is left out; parts that contradict
// themselves are the host's inconsistency, as in the main text; a record that does not fit leaves the usual look.
TEST(OfficeArtWriter, DamagedTextBoxesAreLeftOutOrRefused) {
    const Bytes whole = BoxDocument(u"Box").Serialize();
    // Changes one field of the header in a copy and writes it back in place, so the remaining
    // bytes and the total size stay as they were.
    const auto withHeader = [&](auto change) {
        Bytes bytes = whole;
        HostDocumentHeader header = ByteReader(bytes).Read<HostDocumentHeader>();
        change(header);
        CopyBytes(MutableByteSpan(bytes).first(sizeof(header)), BytesOf(header));
        return bytes;
    };
    struct Case {
        const char* what;
        Bytes payload;
        u16 code;
        size_t boxes;
    };
    const Case cases[] = {
        {"too short", Bytes(whole.begin(), whole.begin() + 10), 0, 0},
        {"no parts", withHeader([](HostDocumentHeader& h) { h.partCount = 0; }), 0, 0},
        {"parts beyond the block", withHeader([](HostDocumentHeader& h) { h.headerLength = 0xFFFF; }), 0, 0},
        {"more parts than it holds", withHeader([](HostDocumentHeader& h) { h.partCount = 3; }),
         u16(ErrorCode::kInternal), 0},
        {"record cut short", Bytes(whole.begin(), whole.end() - 20), 0, 1},
    };
    for (const Case& c : cases) {
        HostFloatingObject item = FloatingTextBox(BoxDocument(u"Box"), 2, 0, 0);
        item.payload = c.payload;
        // Set along with the payload, so that the damage stays inside the box and the outer list
        // remains consistent.
        item.head.payloadLength = static_cast<u32>(c.payload.size());
        const auto exported = test::ExportDocument(DocumentWithFloating({item}));
        EXPECT_EQ(exported.code, c.code) << c.what;
        if (exported.code != 0) continue;
        const ByteSpan plc = SlotBytes(exported, FibSlot::kPlcftxbxTxt);
        // Without boxes there is no PLC at all, and ReadPlc must not be given an empty span;
        // otherwise one is taken off for the closing entry.
        EXPECT_EQ(plc.empty() ? 0 : ReadPlcTextBoxes(plc).entries.size() - 1, c.boxes) << c.what;
    }
}

TEST(OfficeArtWriter, EveryFailedAllocationWithBoxesAndObjectsLeavesNothingBehind) {
    // The object and the nested boxes are in one document so that failures also strike while
    // storages and stories are half built.
    HostFloatingObject object = FloatingPicture(test::OleItem(test::ObjectStorage(Bytes(64, 1))).payload, 3, 0, 0);
    object.head.type = HostItemType::kOleObject;
    HostDocument inner = BoxDocument(u"Inner");
    HostDocument outer = BoxDocument(u"Outer");
    outer.parts[0].floatingObjects = {FloatingTextBox(std::move(inner), 1, 0, 0)};
    outer.parts[0].flags |= HostTextBlockHeader::kFloatingObjects;
    const HostDocument document = DocumentWithFloating({FloatingTextBox(std::move(outer), 1, 0, 0), object});
    CFGlobalMem host;
    test::CopyToGlobal(document.Serialize(), host);
    pvword::testing::ExpectEachFailedAllocationLeaksNothing([&] {
        HGLOBAL handle = nullptr;
        const u16 code =
            RunCall<CFExport, &CFExport::Run>(host.Handle(), intptr_t{-1}, &handle,
                                              static_cast<const FilterParams*>(nullptr), static_cast<u32*>(nullptr));
        // The call cannot tell whether this round held a failure, so both outcomes are accepted,
        // and a handle is released just when the export succeeded.
        EXPECT_TRUE(code == 0 || code == PV_ERROR_OUT_OF_MEMORY) << code;
        if (code == 0) GlobalFree(handle);
    });
}

// The FIB tells a reader whether to look for pictures at all.
TEST(OfficeArtWriter, TheFibSaysWhetherThereArePictures) {
    const Bytes png = test::PicturePayload("png", test::RedPng(4));
    // The whole flag word is compared, so the picture flag must be absent here and no other bit
    // may have changed.
    EXPECT_EQ(test::ExportDocument(DocumentWithFloating({})).fib.base.flags, 0x1200);
    EXPECT_TRUE(test::ExportDocument(test::DocumentWithObject(test::PictureItem(png))).fib.base.flags &
                fib_flag::kHasPic);
    EXPECT_TRUE(test::ExportDocument(DocumentWithFloating({FloatingPicture(png, 1, 0, 0)})).fib.base.flags &
                fib_flag::kHasPic);
}

}  // namespace
}  // namespace pvword::fltexp
