#include "reader/content/picture_reader.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <limits>

#include "common/metafile.h"
#include "common/shape_name.h"
#include "hostblock/document_block.h"
#include "platform/base/byte_writer.h"
#include "reader/content/art_records.h"
#include "reader/content/blip_decode.h"
#include "reader/support/links_with_base.h"
#include "reader/support/word97_document.h"
#include "support/failed_allocations.h"
#include "support/imported_blocks.h"

namespace pvword {
namespace {

using test::ArtRecord;
using test::Concat;

// OfficeArt records and picture headers, built the way Word stores them.

// A "Data" stream with some bytes before the picture, whose header stands at kAt.
constexpr u32 kAt = 10;
Bytes DataStream(Picf picf, ByteSpan data) {
    picf.cbHeader = sizeof(Picf);
    picf.lcb = static_cast<u32>(sizeof(Picf) + data.size());
    Bytes out(kAt, 0xEE);
    ByteWriter(out).Write(picf).Append(data);
    return out;
}

Picf Header(u16 mm, i16 width = 1440, i16 height = 720) {
    Picf picf{};
    picf.mm = mm;
    picf.dxaGoal = width;
    picf.dyaGoal = height;
    picf.mx = picf.my = 1000;
    return picf;
}

HostItem ItemOf(ByteSpan stream) {
    const CFPictureReader reader({stream, 1252, nullptr});
    const std::optional<CFBlipEntry> entry = reader.ReadPicture(kAt);
    EXPECT_TRUE(entry.has_value());
    std::optional<HostItem> item = entry ? reader.MakeItem(*entry) : std::nullopt;
    EXPECT_TRUE(item.has_value());
    return item.value_or(HostItem{});
}

HostPictureHeader PictureHeaderOf(const HostItem& item) { return ByteReader(item.payload).Read<HostPictureHeader>(); }

std::string TagOf(const HostItem& item) { return PictureHeaderOf(item).kind.data(); }

ByteSpan DataOf(const HostItem& item) {
    return ByteSpan(item.payload).subspan(sizeof(HostPictureHeader) + PictureHeaderOf(item).nameLength + 2);
}

// An MM_SHAPE picture: a shape container with the BLIP in an FBSE.
Bytes ShapePicture(ByteSpan blip) {
    const Bytes fbse = ArtRecord(kArtFbse, 0, Concat({Bytes(sizeof(ArtFbse), 0), blip}));
    return ArtRecord(kArtSpContainer, 0, Concat({ArtRecord(kArtFsp, 75, Bytes(8, 1)), fbse}));
}

Bytes Compressed(ByteSpan bytes) {
    uLongf size = compressBound(bytes.size());
    Bytes out(size);
    EXPECT_EQ(compress2(out.data(), &size, bytes.data(), bytes.size(), 9), Z_OK);
    out.resize(size);
    return out;
}

Bytes MetafileBlip(u16 type, u16 instance, ByteSpan metafile, bool compress) {
    const Bytes stored = compress ? Compressed(metafile) : Bytes(metafile.begin(), metafile.end());
    ArtMetafileHeader header{};
    header.cbSize = static_cast<u32>(metafile.size());
    header.boundsRight = 100;
    header.boundsBottom = 50;
    header.sizeX = 914400;  // one inch
    header.sizeY = 457200;
    header.cbSave = static_cast<u32>(stored.size());
    header.compression = compress ? ArtMetafileHeader::kDeflate : ArtMetafileHeader::kNone;
    header.filter = ArtMetafileHeader::kNone;
    return ArtRecord(type, instance, Concat({Bytes(16, 0xAB), BytesOf(header), stored}));
}

TEST(PictureReader, MetafilePictureCarriesItsPlaceableHeader) {
    const Bytes metafile = {1, 0, 9, 0, 0, 3, 0x20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0};
    const HostItem item = ItemOf(DataStream(Header(8), metafile));
    EXPECT_EQ(item.head.type, HostItemType::kPicture);
    EXPECT_EQ(item.head.width, 1440);
    EXPECT_EQ(item.head.scaleX, 100);
    EXPECT_EQ(TagOf(item), "wmf");
    EXPECT_EQ(item.head.payloadLength, metafile.size() + 48);
    EXPECT_EQ(PictureHeaderOf(item).payloadLength, item.payload.size());
    const PlaceableHeader placeable = ByteReader(DataOf(item)).Read<PlaceableHeader>();
    EXPECT_EQ(placeable.key, PlaceableHeader::kKey);
    EXPECT_EQ(placeable.unitsPerInch, 2540);  // no bounds of its own: the extent in hundredths of a millimetre
    EXPECT_TRUE(std::ranges::equal(DataOf(item).subspan(sizeof(PlaceableHeader)), metafile));
}

TEST(PictureReader, WordSignatureLimitsTheMetafileToItsOwnLength) {
    Bytes metafile(18, 0);
    const u8 comments[] = {0x14, 0x00, 0x00, 0x00, 0x26, 0x06, 0x0F, 0x00, 0x1E, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x04,
                           0x00, 0x14, 0x00, 0x00, 0x00, 'W',  'o',  'r',  'd',  0x0E, 0x00, 'M',  'i',  'c',  'r',
                           'o',  's',  'o',  'f',  't',  ' ',  'W',  'o',  'r',  'd',  0x0E, 0x00, 0x00, 0x00, 0x26,
                           0x06, 0x0F, 0x00, 0x12, 0x00, 'W',  'o',  'r',  'd',  0xFF, 0xFF, 0x08, 0x00, 0x00, 0x00};
    metafile.insert(metafile.end(), std::begin(comments), std::end(comments));
    ByteWriter(metafile).U32(90).U32(10);
    metafile.resize(100, 0x77);
    EXPECT_EQ(ItemOf(DataStream(Header(8), metafile)).head.payloadLength, 90 + 48);
    // An object's metafile is its presentation and is never cut.
    const Bytes stream = DataStream(Header(8), metafile);
    const std::optional<CFBlipEntry> object = CFPictureReader({stream, 1252, nullptr}).ReadPicture(kAt, {}, true);
    ASSERT_TRUE(object.has_value());
    EXPECT_EQ(object->data.size(), 100u);
    // When the two lengths claim more than there is, the whole data is the picture.
    ByteWriter(MutableByteSpan(metafile).subspan(78)).U32(95).U32(10);
    EXPECT_EQ(ItemOf(DataStream(Header(8), metafile)).head.payloadLength, 100 + 48);
}

// A linked picture names its file as a hyperlink names its target: resolved against the document's base.
TEST(PictureReader, LinkedPictureNamesItsFileResolved) {
    const test::LinksWithBase base(u"C:\\Work\\");
    struct Case {
        std::string_view stored;
        WStringView name;
    } cases[] = {
        {"pics/a.jpg", u"C:\\Work\\pics\\a.jpg"},
        {"file:///D:/My%20Pics/b.png", u"D:\\My Pics\\b.png"},
        {"Unknown Format", u"Unknown Format"},
    };
    for (const Case& test : cases) {
        Bytes data{static_cast<u8>(test.stored.size())};
        data.insert(data.end(), test.stored.begin(), test.stored.end());
        const Bytes stream = DataStream(Header(kLinkedFile), data);
        PictureSettings settings{stream, 1252, nullptr};
        settings.links = &base.Links();
        const std::optional<CFBlipEntry> entry = CFPictureReader(settings).ReadPicture(kAt);
        ASSERT_TRUE(entry.has_value());
        EXPECT_EQ(entry->name, test.name);
    }
}

TEST(PictureReader, DropsAPictureWithoutData) {
    Picf picf = Header(8);
    Bytes stream(kAt, 0);
    picf.lcb = sizeof(Picf);
    picf.cbHeader = sizeof(Picf);
    ByteWriter(stream).Write(picf);
    EXPECT_FALSE(CFPictureReader({stream, 1252, nullptr}).ReadPicture(kAt).has_value());
}

TEST(PictureReader, EmptyFrameBecomesAPlaceholderOfHalfAnInch) {
    Picf picf = Header(8, 0, 0);
    picf.flags = Picf::kErrorPicture;
    const HostItem item = ItemOf(DataStream(picf, Bytes(40, 0)));
    EXPECT_EQ(TagOf(item), "wmf");
    EXPECT_EQ(item.head.width, 720);
    EXPECT_EQ(item.head.height, 720);
}

TEST(PictureReader, BlipsKeepTheirBytes) {
    const Bytes jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 1, 2, 3, 4, 0xFF, 0xD9};
    const Bytes emf(300, 0x5A);
    struct Case {
        Bytes blip;
        std::string tag;
        ByteSpan bytes;
    } cases[] = {
        {ArtRecord(kArtBlipJpeg, 0x46A, Concat({Bytes(17, 0xCC), jpeg})), "jpg", jpeg},
        {ArtRecord(kArtBlipJpeg, 0x46B, Concat({Bytes(33, 0xCC), jpeg})), "jpg", jpeg},  // two UIDs
        {MetafileBlip(kArtBlipEmf, 0x3D4, emf, true), "emf", emf},
        {MetafileBlip(kArtBlipEmf, 0x3D4, emf, false), "emf", emf},
    };
    for (const Case& test : cases) {
        const HostItem item = ItemOf(DataStream(Header(kShape), ShapePicture(test.blip)));
        EXPECT_EQ(TagOf(item), test.tag);
        EXPECT_TRUE(std::ranges::equal(DataOf(item), test.bytes)) << test.tag;
        EXPECT_EQ(item.head.payloadLength, test.bytes.size() + 26);
    }
}

// Bounds too wide to measure in 32 bits give the metafile its own extent in place of a units-per-inch value.
TEST(PictureReader, MetafileBoundsOfEveryWidthAreMeasuredSafely) {
    ArtMetafileHeader header{};
    header.boundsLeft = std::numeric_limits<i32>::min();
    header.boundsRight = std::numeric_limits<i32>::max();
    header.boundsBottom = 50;
    header.sizeX = 914400;  // one inch
    header.sizeY = 457200;
    CFBlipEntry entry;
    SizeWmfFromHeader(entry, header);
    EXPECT_EQ(entry.placeable.unitsPerInch, 2540);
    EXPECT_EQ(entry.placeable.left, 0);
    EXPECT_EQ(entry.placeable.right, 2540);
    EXPECT_EQ(entry.placeable.bottom, 1270);
}

TEST(PictureReader, CompressedMetafileWithPresetDictionaryIsNotTaken) {
    Bytes blip = MetafileBlip(kArtBlipWmf, 0x216, Bytes(100, 3), true);
    blip[8 + 16 + sizeof(ArtMetafileHeader) + 1] |= 0x20;
    const HostItem item = ItemOf(DataStream(Header(kShape), ShapePicture(blip)));
    EXPECT_EQ(PictureHeaderOf(item).kind[0], 0);  // named: the placeholder
    EXPECT_TRUE(
        std::ranges::equal(ByteSpan(item.payload).subspan(24, 14), BytesOf(std::string_view("Unknown Format"))));
}

TEST(PictureReader, DibWithAnotherHeaderSizeIsAnUnknownFormat) {
    Bytes dib(60, 0);
    dib[0] = 12;  // a BITMAPCOREHEADER
    const HostItem item =
        ItemOf(DataStream(Header(kShape), ShapePicture(ArtRecord(kArtBlipDib, 0x7A8, Concat({Bytes(17, 0), dib})))));
    EXPECT_EQ(PictureHeaderOf(item).nameLength, 14u);
    // The named form: sub-header, the ANSI name and two NULs, the link head, the UTF-16 name, 12 zero bytes.
    EXPECT_EQ(item.head.payloadLength, 24 + 14 + 2 + 12 + 30 + 12);
}

TEST(PictureReader, DibKeepsItsBitsBehindAFileHeader) {
    Bytes dib;
    ByteWriter(dib).U32(40).U32(2).U32(2).U16(1).U16(1).U32(0).U32(8).U32(0).U32(0).U32(2).U32(0);
    ByteWriter(dib).U32(0).U32(0xFFFFFF).U32(0x80).U32(0x40);
    const HostItem item =
        ItemOf(DataStream(Header(kShape), ShapePicture(ArtRecord(kArtBlipDib, 0x7A8, Concat({Bytes(17, 0), dib})))));
    EXPECT_EQ(TagOf(item), "bmp");
    ByteReader file(DataOf(item));
    EXPECT_EQ(file.U16(), 0x4D42);
    file.Skip(8);
    EXPECT_EQ(file.U32(), 14u + 40 + 2 * 4);  // the colour count of biClrUsed
    EXPECT_TRUE(std::ranges::equal(file.Rest(), dib));
}

TEST(PictureReader, PicfBitmapRowsArePaddedToTheirStride) {
    Picf picf = Header(kBitmap);
    picf.bmWidth = 3;
    picf.bmHeight = 2;
    picf.bmWidthBytes = 1;  // 3 pixels of 1 bit
    picf.bmPlanes = 1;
    picf.bmBitsPixel = 1;
    const HostItem item = ItemOf(DataStream(picf, Bytes{0xA0, 0x60}));
    ByteReader file(DataOf(item));
    file.Skip(14);
    EXPECT_EQ(file.U32(), 40u);
    file.Skip(4);
    EXPECT_EQ(file.I32(), -2);  // rows top-down
    file.Skip(28);
    EXPECT_EQ(file.U32(), 0u);
    EXPECT_EQ(file.U32(), 0xFFFFFFu);
    EXPECT_TRUE(std::ranges::equal(file.Rest(), Bytes{0xA0, 0, 0, 0, 0x60, 0, 0, 0}));
    // Rows that claim more than the data holds give nothing to show.
    picf.bmHeight = 40000;
    EXPECT_EQ(PictureHeaderOf(ItemOf(DataStream(picf, Bytes{0xA0, 0x60}))).kind[0], 0);
    // So do rows too narrow for their pixels, which would be padded far beyond the bytes that are there.
    picf.bmHeight = 2;
    picf.bmWidth = 60000;
    picf.bmBitsPixel = 24;
    EXPECT_EQ(PictureHeaderOf(ItemOf(DataStream(picf, Bytes{0xA0, 0x60}))).kind[0], 0);
}

TEST(PictureReader, SmallScaleStillShows) {
    Picf picf = Header(8);
    picf.mx = 4;
    EXPECT_EQ(ItemOf(DataStream(picf, Bytes(24, 1))).head.scaleX, 1);
}

TEST(PictureReader, FilledRectangleWithoutPictureIsDrawn) {
    Bytes opt;
    ByteWriter(opt).U16(0x0181).U32(0x0000FF).U16(0x01BF).U32(0x00100010);
    const Bytes shape =
        ArtRecord(kArtSpContainer, 0, Concat({ArtRecord(kArtFsp, 1, Bytes(8, 1)), ArtRecord(kArtOpt, 2, opt, 3)}));
    const HostItem item = ItemOf(DataStream(Header(kShape), shape));
    EXPECT_EQ(TagOf(item), "wmf");
    EXPECT_EQ(item.head.width, 1440);
    // A rule without size is dropped with its character.
    EXPECT_FALSE(CFPictureReader({DataStream(Header(kShape, 0, 0), shape), 1252, nullptr}).ReadPicture(kAt));
}

TEST(PictureReader, HeaderBeyondTheStreamIsAReadError) {
    const Bytes stream(kAt + 20, 0);
    try {
        (void)CFPictureReader({stream, 1252, nullptr}).ReadPicture(kAt);
        ADD_FAILURE();
    } catch (const CFError& error) {
        EXPECT_EQ(error.code, ErrorCode::kRead);
    }
}

TEST(PictureReader, EveryFailedAllocationLeavesNothingBehind) {
    const Bytes blip = MetafileBlip(kArtBlipEmf, 0x3D4, Bytes(300, 0x5A), true);
    const Bytes stream = DataStream(Header(kShape), ShapePicture(blip));
    testing::ExpectEachFailedAllocationLeaksNothing([&] {
        const CFPictureReader reader({stream, 1252, nullptr});
        if (const std::optional<CFBlipEntry> entry = reader.ReadPicture(kAt)) (void)reader.MakeItem(*entry);
    });
}

// Every byte of a picture changed in turn: whatever comes of it, it is an item, nothing, or a read error.
TEST(PictureReader, CorruptedPicturesNeverFault) {
    const Bytes blip = MetafileBlip(kArtBlipWmf, 0x216, Bytes(120, 0x33), true);
    const Bytes original = DataStream(Header(kShape), ShapePicture(blip));
    for (size_t at = kAt; at < original.size(); ++at) {
        for (const u8 value : {u8{0}, u8{0x7F}, u8{0xFF}}) {
            Bytes stream = original;
            stream[at] = value;
            const CFPictureReader reader({stream, 1252, nullptr});
            try {
                if (const std::optional<CFBlipEntry> entry = reader.ReadPicture(kAt)) (void)reader.MakeItem(*entry);
            } catch (const CFError& error) {
                EXPECT_EQ(error.code, ErrorCode::kRead) << at;
            }
        }
    }
}

// The property modifier of a piece may scale the pictures of its text over what their headers say.
TEST(PictureReader, PieceModifierScalesThePicturesOfItsText) {
    test::Word97Document document;
    document.text = u"A";
    document.secondPiece = u"\x01\r";
    document.data = DataStream(Header(8), MakeRectangleWmf(1440, 720));
    Bytes location = test::kSpecial;
    ByteWriter(location).U16(0x6A03).U32(kAt);  // sprmCPicLocation
    document.runs = {{1, 2, location}};
    const auto scaleOf = [&](const Bytes& pieceSprms) {
        document.pieceSprms = pieceSprms;
        document.secondPiecePrm = pieceSprms.empty() ? 0 : 1;  // a Prm1 naming the piece table's first list
        const test::ImportOutcome outcome = test::ImportBytes(test::BuildWord97(document));
        EXPECT_EQ(outcome.code, PV_OK);
        const HostTextBlock text = test::FirstPartOf(outcome.block);
        EXPECT_EQ(text.objects.size(), 1u);
        return text.objects.empty() ? std::pair<u16, u16>{}
                                    : std::pair<u16, u16>{text.objects[0].head.scaleX, text.objects[0].head.scaleY};
    };
    EXPECT_EQ(scaleOf({}), (std::pair<u16, u16>{100, 100}));
    Bytes picScale;
    ByteWriter(picScale).U16(0xCE01).U8(12).U16(500).U16(250).Zeros(8);  // sprmPicScale: mx, my and no crops
    EXPECT_EQ(scaleOf(picScale), (std::pair<u16, u16>{50, 25}));
}

// The shape whose text holds an object, with a metafile of two inches by one as its picture.
class MetafileShape final : public ShapePictureSource {
public:
    bool ReadShapePicture(CFBlipEntry& entry) const override {
        entry.kind = PictureKind::kWmf;
        entry.data = MakeRectangleWmf(200, 100);
        entry.SetBounds(0, 0, 200, 100, 100);
        return true;
    }
};

// An object's picture stored in mapping mode 0 is the BLIP of the shape that holds the object; its size comes
// from the metafile where the header has none. A picture that is no object has no such shape.
TEST(PictureReader, ObjectPictureInModeZeroIsItsShapes) {
    Picf picf = Header(kObjectPicture, 0, 0);
    picf.mx = picf.my = 0;
    const Bytes stream = DataStream(picf, Bytes(4, 0));
    const CFPictureReader reader({stream, 1252, nullptr});
    const MetafileShape shape;
    const std::optional<CFBlipEntry> object = reader.ReadPicture(kAt, {std::nullopt, &shape}, true);
    ASSERT_TRUE(object.has_value());
    EXPECT_EQ(object->kind, PictureKind::kWmf);
    EXPECT_EQ(object->picf.dxaGoal, 2880);
    EXPECT_EQ(object->picf.dyaGoal, 1440);
    EXPECT_EQ(object->picf.mx, 1000);
    const std::optional<CFBlipEntry> picture = reader.ReadPicture(kAt, {std::nullopt, &shape}, false);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->name, CFBlipEntry::kUnknownFormatName);
}

// An object whose picture header brings no picture is shown as a frame when the object itself is missing: it is
// neither named as an unknown format nor dropped with its character as a rule without size would be.
TEST(PictureReader, ObjectWithoutPictureIsAFrame) {
    const Bytes rule = ArtRecord(kArtSpContainer, 0, ArtRecord(kArtFsp, 1, Bytes(8, 1)));
    const Bytes streams[] = {DataStream(Header(kObjectPicture, 0, 0), Bytes(4, 0)),
                             DataStream(Header(kShape, 0, 0), rule)};
    for (const Bytes& stream : streams) {
        const CFPictureReader reader({stream, 1252, nullptr});
        const std::optional<HostItem> item = reader.ReadItem(kAt, {ObjectKind::kOle2, 7, true});
        ASSERT_TRUE(item.has_value());
        EXPECT_EQ(TagOf(*item), "wmf");
        EXPECT_EQ(item->head.width, 720);
        EXPECT_EQ(item->head.height, 720);
    }
}

// The name in a picture's own drawing records comes with its item, without our writer's id prefix; a name that
// our writer marks as its own drops the picture.
TEST(PictureReader, PictureNamedByItsDrawingRecords) {
    const auto pictureNamed = [](WString name) {
        name.push_back(0);
        const ByteSpan complex = BytesOf(WStringView(name));
        Bytes table;
        ByteWriter(table).U16(0xC380).U32(static_cast<u32>(complex.size())).Append(complex);
        const Bytes opt = ArtRecord(kArtOpt, 1, table, 3);
        const Bytes blip = MetafileBlip(kArtBlipWmf, 0x216, MakeRectangleWmf(10, 10), false);
        const Bytes fbse = ArtRecord(kArtFbse, 0, Concat({Bytes(sizeof(ArtFbse), 0), blip}));
        const Bytes shape = ArtRecord(kArtSpContainer, 0, Concat({ArtRecord(kArtFsp, 75, Bytes(8, 1)), opt, fbse}));
        return DataStream(Header(kShape), shape);
    };
    WString prefixed = u"Chart 1";
    AddShapeIdPrefix(prefixed, 4);
    const Bytes named = pictureNamed(prefixed);
    WString name;
    EXPECT_TRUE(CFPictureReader({named, 1252, nullptr}).ReadItem(kAt, {}, {}, &name).has_value());
    EXPECT_EQ(name, u"Chart 1");
    WString ignored = u"frame";
    AddShapeIgnorePrefix(ignored);
    const Bytes dropped = pictureNamed(ignored);
    EXPECT_FALSE(CFPictureReader({dropped, 1252, nullptr}).ReadItem(kAt, {}).has_value());
}

}  // namespace
}  // namespace pvword
