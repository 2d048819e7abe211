/*
 * Exports documents with one or two pictures and checks the bytes written to the data stream for
 * each. A test builds a payload with the fixtures, exports it, cuts out a picture with PictureAt,
 * flattens its records with WalkRecords and picks one by type with Find. The cases cover embedded
 * files, deflated metafiles, converted bitmaps, linked files and the rectangle drawn when nothing
 * can be shown. PictureAt and the records return views into the exported data, so the exported
 * document has to stay alive while they are used.
 */
#include "writer/content/picture_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include "common/metafile.h"
#include "common/msdoc/sprm.h"
#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/graphics/dib.h"
#include "writer/content/field_fixtures.h"
#include "writer/content/picture_fixtures.h"

namespace pvword::fltexp {
namespace {

using test::FoundRecord;

struct WrittenPicture {
    Picf picf{};
    ByteSpan body;  // after the PICF
};

WrittenPicture PictureAt(const test::ExportedDocument& exported, u32 offset) {
    ByteReader reader(ByteSpan(exported.data).subspan(offset));
    WrittenPicture written;
    written.picf = reader.Read<Picf>();
    // lcb counts the PICF itself, so the body is that much shorter, and offset + lcb is where the
    // next picture starts.
    written.body = reader.Take(written.picf.lcb - sizeof(Picf));
    return written;
}

Md4Value DigestOf(ByteSpan bytes) {
    Md4Value digest{};
    Md4Digest(digest, bytes);
    return digest;
}

// Returns the first record of the type, or null when there is none. The pointer goes into the
// vector, which must outlive it and stay unchanged.
const FoundRecord* Find(const Vector<FoundRecord>& records, u16 type) {
    const auto found = std::ranges::find_if(records, [&](const FoundRecord& r) { return r.header.type == type; });
    return found == records.end() ? nullptr : &*found;
}

ArtFbse FbseOf(const FoundRecord& record) { return ByteReader(record.body).Read<ArtFbse>(); }

test::ExportedDocument ExportPicture(std::string_view kind, ByteSpan data, u16 width = 1440, u16 height = 720) {
    return test::ExportDocument(
        test::DocumentWithObject(test::PictureItem(test::PicturePayload(kind, data), width, height)));
}

TEST(PictureWriter, AnInlinePngIsAShapeWithItsBlipFollowedByTheRawFile) {
    // Noise is no real PNG, so this passes only while the writer embeds the file without decoding
    // it.
    const Bytes png = test::NoiseBytes(300);
    const auto exported = ExportPicture("png", png);
    ASSERT_EQ(exported.code, 0);
    EXPECT_EQ(exported.Text(),
              u"A\x01"
              u"B\r");
    // Position 1 is the object character, between "A" and "B".
    EXPECT_THAT(test::RunSprmsAt(exported, 1), testing::IsSupersetOf({sprm::kCFSpec, sprm::kCPicLocation}));
    const WrittenPicture written = PictureAt(exported, 0);
    // With a single picture, its length is that of the whole data stream.
    EXPECT_EQ(written.picf.lcb, exported.data.size());
    EXPECT_EQ(written.picf.mm, Picf::kShape);
    EXPECT_EQ(written.picf.dxaGoal, 1440);
    EXPECT_EQ(written.picf.dyaGoal, 720);
    // The host's scale of 100 comes out as 1000 here.
    EXPECT_EQ(written.picf.mx, 1000);
    const Vector<FoundRecord> records = test::WalkRecords(written.body);
    const FoundRecord* fsp = Find(records, office_art::kFsp);
    ASSERT_NE(fsp, nullptr);
    EXPECT_EQ(ArtRecordHeader::kInstance.Of(fsp->header.versionAndInstance), office_art::kPictureFrame);
    EXPECT_EQ(ByteReader(fsp->body).Read<OfficeArtFsp>().spid, 1025u);
    const FoundRecord* fbse = Find(records, office_art::kFbse);
    ASSERT_NE(fbse, nullptr);
    EXPECT_EQ(ArtRecordHeader::kInstance.Of(fbse->header.versionAndInstance), 6);
    EXPECT_EQ(FbseOf(*fbse).rgbUid, DigestOf(png));
    const FoundRecord* blip = Find(records, 0xF01E);
    ASSERT_NE(blip, nullptr);
    // The digest takes 16 bytes and one more byte precedes the file, so 300 bytes of data give a
    // length of 317. The FBSE's size also counts the 8-byte record header, giving 325.
    EXPECT_EQ(blip->header.length, 16 + 1 + png.size());
    EXPECT_EQ(FbseOf(*fbse).size, blip->header.length + 8);
    EXPECT_TRUE(std::ranges::equal(ByteSpan(exported.data).last(png.size()), png));
}

// Metafile bits are deflated as zlib data that gives them back whole.
TEST(PictureWriter, MetafileBlipsHoldTheirBitsDeflated) {
    // bits is what must come out after inflating. For a WMF that is the data without its placeable
    // header, while for an EMF it is the whole file.
    struct Case {
        std::string_view kind;
        Bytes data;
        u16 blipType;
        Bytes bits;
    };
    // One input shrinks well and the other hardly at all; both must be stored as deflated, so
    // there is no raw form for data that gains nothing.
    const Bytes repeating(4000, 0x41);
    const Bytes noise = test::NoiseBytes(4000);
    const Case cases[] = {
        {"emf", repeating, 0xF01A, repeating},
        {"emf", noise, 0xF01A, noise},
        {"wmf", test::PlaceableWmf(repeating, 1440, 720, 1440), 0xF01B, repeating},
    };
    for (const Case& c : cases) {
        const auto exported = ExportPicture(c.kind, c.data);
        ASSERT_EQ(exported.code, 0);
        const WrittenPicture written = PictureAt(exported, 0);
        EXPECT_EQ(written.picf.mm, Picf::kShape);
        const Vector<FoundRecord> records = test::WalkRecords(written.body);
        const FoundRecord* blip = Find(records, c.blipType);
        ASSERT_NE(blip, nullptr) << c.kind;
        ByteReader reader(blip->body);
        // The digest is taken over the bits before compression.
        EXPECT_EQ(reader.Read<Md4Value>(), DigestOf(c.bits));
        const auto header = reader.Read<ArtMetafileHeader>();
        ASSERT_EQ(header.compression, ArtMetafileHeader::kDeflate);
        EXPECT_EQ(header.cbSize, c.bits.size());
        Bytes inflated(header.cbSize);
        uLongf size = static_cast<uLongf>(inflated.size());
        const ByteSpan stored = reader.Take(header.cbSave);
        // The buffer has exactly cbSize bytes, so uncompress fails if the stream holds more than
        // the header states.
        ASSERT_EQ(uncompress(inflated.data(), &size, stored.data(), static_cast<uLong>(stored.size())), Z_OK);
        EXPECT_EQ(inflated, c.bits);
    }
}

TEST(PictureWriter, AWmfsSizeComesFromItsPlaceableHeader) {
    // The item itself is 1440 x 720 twips, half the size the placeable header gives each way, so
    // the two sources cannot be confused.
    const auto exported = ExportPicture("wmf", test::PlaceableWmf(Bytes(100, 3), 2880, 1440, 1440));
    const Vector<FoundRecord> records = test::WalkRecords(PictureAt(exported, 0).body);
    const FoundRecord* blip = Find(records, 0xF01B);
    ASSERT_NE(blip, nullptr);
    // The metafile header comes right after the 16-byte digest.
    const auto header = ByteReader(blip->body).Skip(16).Read<ArtMetafileHeader>();
    EXPECT_EQ(header.boundsRight, 2880);
    // Sizes are in EMUs, 914400 to the inch: 2880 units at 1440 per inch are two inches.
    EXPECT_EQ(header.sizeX, 914400 * 2);
    EXPECT_EQ(header.sizeY, 914400);
}

// What has no BLIP form, or no whole picture, is a rectangle of the picture's size.
TEST(PictureWriter, PicturesWithoutAShownFormAreRectangles) {
    // This WMF has a placeable header but no bits after it, and its units per inch are 0, so no
    // size can be worked out from it.
    const Bytes shortWmf = test::PlaceableWmf({}, 10, 10, 0);
    const std::pair<std::string_view, Bytes> cases[] = {{"pct", Bytes(600, 1)}, {"png", {}}, {"wmf", shortWmf}};
    for (const auto& [kind, data] : cases) {
        const auto exported = ExportPicture(kind, data, 1440, 720);
        ASSERT_EQ(exported.code, 0);
        const WrittenPicture written = PictureAt(exported, 0);
        EXPECT_EQ(written.picf.mm, Picf::kMetafile) << kind;
        // Extents are in hundredths of a millimetre: 1440 twips are one inch, or 2540, and 720
        // twips are 1270.
        EXPECT_EQ(written.picf.xExt, 2540);
        EXPECT_EQ(written.picf.yExt, 1270);
        const Bytes rectangle = MakeRectangleWmf(2540, 1270);
        EXPECT_TRUE(std::ranges::equal(written.body, rectangle)) << kind;
    }
}

Bytes Bitmap32(i32 width, i32 height, Vector<u32> pixels) {
    // Room for the bitmap file header, left as zeros; the info header and pixels are written after
    // it.
    Bytes file(14);
    BitmapInfoHeader header{};
    header.width = width;
    header.height = height;
    header.bitCount = 32;
    ByteWriter writer(file);
    writer.Write(header);
    for (const u32 pixel : pixels) writer.U32(pixel);
    return file;
}

TEST(PictureWriter, A32BitBitmapIsStoredWith24Bits) {
    const auto exported = ExportPicture("bmp", Bitmap32(1, 2, {0x00112233, 0xFF445566}));
    const Vector<FoundRecord> records = test::WalkRecords(PictureAt(exported, 0).body);
    const FoundRecord* blip = Find(records, 0xF01F);
    ASSERT_NE(blip, nullptr);
    ByteReader reader(blip->body);
    // Skips the 16-byte digest and the single byte after it; the info header follows, with no file
    // header before it.
    reader.Skip(17);
    EXPECT_EQ(reader.Read<BitmapInfoHeader>().bitCount, 24);
    // Pixels are little-endian, so 0x00112233 lies in the file as 33 22 11 00. Dropping the fourth
    // byte leaves three, and rows are padded to four bytes, which adds one zero. The 0xFF of the
    // second pixel is dropped the same way, and the row order is kept.
    const Bytes rows = {0x33, 0x22, 0x11, 0, 0x66, 0x55, 0x44, 0};
    EXPECT_TRUE(std::ranges::equal(reader.Rest(), rows));
}

TEST(PictureWriter, EachInlineShapeTakesTheNextId) {
    HostDocument document = test::DocumentWithObject(test::PictureItem(test::PicturePayload("jpg", Bytes(40, 9))));
    document.parts[0].text = u"\x01\x01";
    // The runs are fitted to the two object characters by hand, as they were made for a text one
    // character longer.
    document.parts[0].charRuns[0].count = 3;
    document.parts[0].paraRuns[0].last = 3;
    document.parts[0].objects.push_back(document.parts[0].objects[0]);
    const auto exported = test::ExportDocument(document);
    ASSERT_EQ(exported.code, 0);
    const WrittenPicture first = PictureAt(exported, 0);
    // The first picture starts at 0, so its lcb is the offset of the second.
    const WrittenPicture second = PictureAt(exported, first.picf.lcb);
    const auto idOf = [](const WrittenPicture& p) {
        const Vector<FoundRecord> records = test::WalkRecords(p.body);
        return ByteReader(Find(records, office_art::kFsp)->body).Read<OfficeArtFsp>().spid;
    };
    EXPECT_EQ(idOf(first), 1025u);
    EXPECT_EQ(idOf(second), 1026u);
}

TEST(PictureWriter, ALinkedPictureNamesItsFileAndHoldsNoData) {
    const auto exported = test::ExportDocument(
        test::DocumentWithObject(test::PictureItem(test::LinkPayload("p.png", u"p.png"), 1440, 720)));
    ASSERT_EQ(exported.code, 0);
    const WrittenPicture written = PictureAt(exported, 0);
    EXPECT_EQ(written.picf.mm, Picf::kShapeFile);
    EXPECT_EQ(written.picf.xExt, 96);
    ByteReader body(written.body);
    // The file name stands between the PICF and the records as a length byte and its characters,
    // so the walk over the records can start only after these six bytes.
    EXPECT_EQ(body.Read<u8>(), 5);
    EXPECT_TRUE(std::ranges::equal(body.Take(5), std::string_view("p.png")));
    const Vector<FoundRecord> records = test::WalkRecords(body.Rest());
    const FoundRecord* fopt = Find(records, office_art::kFopt);
    ASSERT_NE(fopt, nullptr);
    const WStringView expected = u"p.png";
    // Variable-length property data comes after the table of fixed-size entries, here five of
    // them. The offset depends on that number, so writing another property for linked pictures
    // moves the name. Its five UTF-16 units take 10 bytes.
    const ByteSpan complex = fopt->body.subspan(5 * sizeof(ArtProperty));
    EXPECT_TRUE(std::ranges::equal(complex.first(10), ByteSpan(reinterpret_cast<const u8*>(expected.data()), 10)));
    EXPECT_NE(Find(records, office_art::kClientAnchor), nullptr);
}

}  // namespace
}  // namespace pvword::fltexp
