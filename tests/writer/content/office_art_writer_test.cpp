#include "writer/content/office_art_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "hostblock/host_text_block.h"
#include "platform/base/byte_reader.h"
#include "support/host_blocks.h"
#include "writer/content/picture_fixtures.h"
#include "writer/support/exported_document.h"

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
    item.head.wrapLeft = item.head.wrapRight = 180;
    item.head.zOrder = 1;
    item.head.payloadLength = static_cast<u32>(payload.size());
    item.payload = std::move(payload);
    return item;
}

HostDocument DocumentWithFloating(Vector<HostFloatingObject> items) {
    HostDocument document;
    document.parts.push_back(pvword::test::PlainBlock(u"Abc"));
    document.parts[0].floatingObjects = std::move(items);
    document.parts[0].flags |= HostTextBlockHeader::kFloatingObjects;
    return document;
}

ByteSpan SlotBytes(const test::ExportedDocument& exported, FibSlot slot) {
    const FcLcb& pair = exported.fib.rgFcLcb[size_t(slot)];
    return ByteSpan(exported.table).subspan(pair.fc, pair.lcb);
}

struct PlcSpa {
    Vector<u32> cps;
    Vector<Fspa> shapes;
};

PlcSpa ReadPlcSpa(ByteSpan bytes) {
    PlcSpa plc;
    const size_t count = (bytes.size() - 4) / (4 + sizeof(Fspa));
    ByteReader reader(bytes);
    for (size_t index = 0; index <= count; ++index) plc.cps.push_back(reader.Read<le32>());
    for (size_t index = 0; index < count; ++index) plc.shapes.push_back(reader.Read<Fspa>());
    return plc;
}

Vector<FoundRecord> RecordsOfType(ByteSpan content, u16 type) {
    Vector<FoundRecord> found;
    ByteReader reader(content);
    // The drawing group, then each drawing after its one-byte label.
    while (reader.Has(sizeof(OfficeArtHeader))) {
        const auto header = ByteReader(reader.Rest()).Read<OfficeArtHeader>();
        const ByteSpan whole = reader.Take(sizeof(OfficeArtHeader) + header.length);
        for (const FoundRecord& record : test::WalkRecords(whole)) {
            if (record.header.type == type) found.push_back(record);
        }
        if (reader.Has(1)) reader.Skip(1);
    }
    return found;
}

TEST(OfficeArtWriter, AFloatingPictureIsAShapeAnchoredInTheText) {
    const Bytes png = test::NoiseBytes(200);
    const auto exported =
        test::ExportDocument(DocumentWithFloating({FloatingPicture(test::PicturePayload("png", png), 2, 100, -50)}));
    ASSERT_EQ(exported.code, 0);
    EXPECT_EQ(exported.Text(),
              u"A\x08"
              u"bc\r");
    const PlcSpa plc = ReadPlcSpa(SlotBytes(exported, FibSlot::kPlcSpaMom));
    ASSERT_EQ(plc.shapes.size(), 1u);
    EXPECT_EQ(plc.cps[0], 1u);
    const Fspa& fspa = plc.shapes[0];
    EXPECT_EQ(fspa.spid, 1026u);
    EXPECT_EQ((std::array<i32, 4>{fspa.xaLeft, fspa.yaTop, fspa.xaRight, fspa.yaBottom}),
              (std::array<i32, 4>{280, -50, 2280, 950}));
    EXPECT_EQ(Fspa::kWrap.Of(fspa.flags), 2u);

    const ByteSpan content = SlotBytes(exported, FibSlot::kDggInfo);
    const Vector<FoundRecord> fbses = RecordsOfType(content, office_art::kFbse);
    ASSERT_EQ(fbses.size(), 1u);
    const auto fbse = ByteReader(fbses[0].body).Read<OfficeArtFbse>();
    EXPECT_EQ(fbse.references, 1u);
    EXPECT_EQ(fbse.btWin32, 6);
    // The BLIP itself is in "WordDocument" where the store entry says.
    const auto blip = ByteReader(ByteSpan(exported.wordDocument).subspan(fbse.foDelay)).Read<OfficeArtHeader>();
    EXPECT_EQ(blip.type, 0xF01E);
    EXPECT_EQ(fbse.size, blip.length + 8);
    EXPECT_TRUE(std::ranges::equal(ByteSpan(exported.wordDocument).subspan(fbse.foDelay + 25, png.size()), png));

    const Vector<FoundRecord> shapes = RecordsOfType(content, office_art::kFsp);
    const auto idOf = [](const FoundRecord& r) { return u32{ByteReader(r.body).Read<OfficeArtFsp>().spid}; };
    ASSERT_EQ(shapes.size(), 3u);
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
    ASSERT_EQ(fbses.size(), 2u);
    EXPECT_EQ(ByteReader(fbses[0].body).Read<OfficeArtFbse>().references, 2u);
    EXPECT_EQ(ByteReader(fbses[1].body).Read<OfficeArtFbse>().btWin32, 3);
    EXPECT_EQ(ReadPlcSpa(SlotBytes(exported, FibSlot::kPlcSpaMom)).cps, (Vector<u32>{0, 3, 4, 7}));
}

// Objects of the headers make a drawing of their own, after the main one, with ids from 2048 on.
TEST(OfficeArtWriter, AHeaderObjectGetsTheSecondDrawing) {
    const Bytes png = test::PicturePayload("png", test::NoiseBytes(64));
    HostDocument document = DocumentWithFloating({FloatingPicture(png, 1, 0, 0)});
    HostSection section;
    section.stories[kOddHeader] = pvword::test::PlainBlock(u"Hd");
    section.stories[kOddHeader]->floatingObjects = {FloatingPicture(png, 2, 0, 0)};
    section.stories[kOddHeader]->flags |= HostTextBlockHeader::kFloatingObjects;
    document.sections.push_back(section);
    document.parts[0].sectionRuns = {{1, 1, 4, {}}};
    document.parts[0].flags |= HostTextBlockHeader::kSectionRuns;
    const auto exported = test::ExportDocument(document);
    ASSERT_EQ(exported.code, 0);

    const PlcSpa headers = ReadPlcSpa(SlotBytes(exported, FibSlot::kPlcSpaHdr));
    ASSERT_EQ(headers.shapes.size(), 1u);
    EXPECT_EQ(headers.cps[0], 1u);
    EXPECT_EQ(headers.shapes[0].spid, 2049u);
    EXPECT_TRUE(headers.shapes[0].flags & Fspa::kHeader);
    EXPECT_EQ(ReadPlcSpa(SlotBytes(exported, FibSlot::kPlcSpaMom)).shapes[0].spid, 1026u);

    const ByteSpan content = SlotBytes(exported, FibSlot::kDggInfo);
    const Vector<FoundRecord> fdgg = RecordsOfType(content, office_art::kFdgg);
    ASSERT_EQ(fdgg.size(), 1u);
    EXPECT_EQ(ByteReader(fdgg[0].body).Read<OfficeArtFdgg>().cidcl, 3u);
    const Vector<FoundRecord> drawings = RecordsOfType(content, office_art::kFdg);
    ASSERT_EQ(drawings.size(), 2u);
    EXPECT_EQ(OfficeArtHeader::kInstance.Of(drawings[0].header.versionInstance), 2u);
    EXPECT_EQ(OfficeArtHeader::kInstance.Of(drawings[1].header.versionInstance), 1u);
    // One BLIP serves both.
    const Vector<FoundRecord> fbses = RecordsOfType(content, office_art::kFbse);
    ASSERT_EQ(fbses.size(), 1u);
    EXPECT_EQ(ByteReader(fbses[0].body).Read<OfficeArtFbse>().references, 2u);
}

TEST(OfficeArtWriter, APageColourAloneIsTheBackgroundShapesDrawing) {
    const Bytes drawing = PageColorDrawing(0x00FF0000);
    ASSERT_EQ(drawing.size(), 237u);
    for (const size_t offset : {48u, 60u, 191u}) {
        EXPECT_EQ(ByteReader(ByteSpan(drawing).subspan(offset)).Read<le32>(), 0x00FF0000u) << offset;
    }
    HostDocument document = DocumentWithFloating({});
    document.record.Header().pageColor = 0x00FF0000;
    const auto exported = test::ExportDocument(document);
    ASSERT_EQ(exported.code, 0);
    EXPECT_TRUE(std::ranges::equal(SlotBytes(exported, FibSlot::kDggInfo), drawing));
}

}  // namespace
}  // namespace pvword::fltexp
