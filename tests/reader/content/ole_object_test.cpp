/*
 * Builds small compound files in memory, has CFObjectReader turn an object stored in them into a
 * host item, and takes that item's payload apart again to check it. One path hands the reader a
 * finished picture entry; the other goes through CFPictureReader, which finds the picture in the
 * object's own storage. The readers are given addresses, of the root storage and of the object
 * reader, so each test declares these before the reader that uses them. A missing object has to
 * give an empty result, a damaged one a CFError.
 */
#include "reader/content/ole_object.h"

#include <gtest/gtest.h>

#include "common/metafile.h"
#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/ole/presentation_cache.h"
#include "reader/content/picture_reader.h"

namespace pvword {
namespace {

// A missing stream gives the same empty bytes as an empty one, so callers compare with contents or
// a size that is not empty.
Bytes StreamBytes(const Storage& storage, WStringView name) {
    const StreamHandle stream = storage.OpenStream(name);
    return stream ? stream->CopyAll() : Bytes();
}

// A document whose "ObjectPool" holds object number 7 with two streams of its own.
Bytes DocumentWithObject(ByteSpan contents) {
    CompoundFileWriter file;
    WriterStorage object = *file.Root().CreateStorage(u"ObjectPool")->CreateStorage(u"_7");
    object.CreateStream(u"CONTENTS")->Write(contents);
    const u8 info[] = {0, 0, 3, 0, 1, 0};
    object.CreateStream(u"\3ObjInfo")->Write(info);
    return file.Serialise();
}

CFBlipEntry MetafilePicture() {
    CFBlipEntry entry;
    entry.picf.dxaGoal = 1440;
    entry.picf.dyaGoal = 720;
    entry.picf.mx = entry.picf.my = 1000;
    entry.kind = PictureKind::kWmf;
    entry.data = MakeRectangleWmf(1440, 720);
    return entry;
}

TEST(ObjectReader, ObjectIsCopiedWithItsStreamsAndPicture) {
    // At 5000 bytes this stream is above the 4096 byte limit of a compound file's mini stream,
    // while the six bytes of the other stream are below it, so both ways of storing a stream are
    // copied.
    Bytes contents(5000);
    for (size_t i = 0; i < contents.size(); ++i) contents[i] = static_cast<u8>(i * 7);
    const Bytes document = DocumentWithObject(contents);
    const Storage root = OpenCompoundFile(document);
    CFObjectReader reader({&root, {}});
    const std::optional<HostItem> item = reader.MakeItem(MetafilePicture(), ObjectKind::kOle2, 7);
    ASSERT_TRUE(item.has_value());
    EXPECT_EQ(item->head.type, HostItemType::kOleObject);
    EXPECT_EQ(item->head.flags, HostObjectItem::kOleFlag);
    ByteReader payload(item->payload);
    const HostOleHeader header = payload.Read<HostOleHeader>();
    EXPECT_EQ(header.serial, 1u);
    EXPECT_EQ(header.following, item->payload.size() - 4);
    EXPECT_EQ(item->payload.size(), 42 + header.storageSize + 16);
    // Take moves the reader past the storage, which leaves it at the trailer read further down.
    const Storage copy = OpenCompoundFile(payload.Take(header.storageSize));
    EXPECT_EQ(StreamBytes(copy, u"CONTENTS"), contents);
    EXPECT_EQ(StreamBytes(copy, u"\3ObjInfo").size(), 6u);
    // The source object has no presentation stream; the one found here was added to the copy from
    // the picture entry.
    const PresentationCache cache = PresentationCache::Load(copy);
    const Presentation* picture = cache.Find(ClipboardFormat::kMetafilePicture);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->data, MakeRectangleWmf(1440, 720));
    const HostOleTrailer trailer = payload.Read<HostOleTrailer>();
    EXPECT_EQ(trailer.width, 96u);  // an inch on the screen
    // The running number counts the payloads of the call.
    EXPECT_EQ(
        ByteReader(reader.MakeItem(MetafilePicture(), ObjectKind::kOle2, 7)->payload).Read<HostOleHeader>().serial, 2u);
}

TEST(ObjectReader, MissingObjectGivesNoItem) {
    const Bytes document = DocumentWithObject(Bytes(10, 1));
    const Storage root = OpenCompoundFile(document);
    CFObjectReader reader({&root, {}});
    // A number without a storage and a reader without a root both end in an empty result, even
    // though the picture entry is usable.
    EXPECT_FALSE(reader.MakeItem(MetafilePicture(), ObjectKind::kOle2, 8).has_value());
    EXPECT_FALSE(CFObjectReader({}).MakeItem(MetafilePicture(), ObjectKind::kOle2, 7).has_value());
}

TEST(ObjectReader, DamagedOle1HeaderIsDamage) {
    Bytes data;
    ByteWriter(data).U32(20).U16(30).U16(0);  // the header would run past the object
    // Without a root storage the error can only come from the data bytes.
    CFObjectReader reader({nullptr, data});
    try {
        (void)reader.MakeItem(MetafilePicture(), ObjectKind::kOle1, 0);
        ADD_FAILURE();
    } catch (const CFError& error) {
        EXPECT_EQ(error.code, ErrorCode::kDamaged);
    }
}

// An object whose character points at itself is shown by the pictures that its own storage keeps: the metafile of
// "\3META", or as a picture alone, where there is none, the Macintosh picture of "\3PICT".
TEST(ObjectReader, ObjectWithoutPictureHeaderShowsItsOwnPicture) {
    const Bytes metafile = MakeRectangleWmf(100, 50);
    struct Case {
        bool withMetafile;
        bool asPicture;
        HostItemType itemType;
        std::array<char, 4> tag;  // of a picture item
        size_t payload;           // of a picture item: the picture and what the host's item adds to it
    };
    // The 48 bytes are the 24 of the picture header, 2 behind its empty name and 22 of the
    // placeable header. The Macintosh picture takes 40 + 512 + 26 = 578 bytes.
    for (const Case& c : {Case{true, false, HostItemType::kOleObject, {}, 0},
                          Case{true, true, HostItemType::kPicture, {'w', 'm', 'f', 0}, metafile.size() + 48},
                          Case{false, true, HostItemType::kPicture, {'p', 'c', 't', 0}, 40 + 512 + 26}}) {
        CompoundFileWriter file;
        WriterStorage object = *file.Root().CreateStorage(u"ObjectPool")->CreateStorage(u"_7");
        // Writing through a span overwrites in place, so the stream stays 76 bytes long: the goal
        // size 1440 by 720 lands at offset 20 and the scales at 44.
        Bytes pic(76);
        ByteWriter(MutableByteSpan(pic)).U32(76).Zeros(8).U32(2000).U32(1000).U32(1440).U32(720);
        ByteWriter(MutableByteSpan(pic).subspan(44)).U32(1000).U32(1000);
        object.CreateStream(u"\3PIC")->Write(pic);
        if (c.withMetafile) {
            Bytes meta;
            // Four 16-bit values precede the metafile, and the presentation compared below must
            // come without these eight bytes.
            ByteWriter(meta).U16(8).U16(2000).U16(1000).U16(0).Append(metafile);
            object.CreateStream(u"\3META")->Write(meta);
        }
        // Written in every case, so the first two also show that the metafile wins over it.
        object.CreateStream(u"\3PICT")->Write(Bytes(40, 0x11));
        const Bytes document = file.Serialise();
        const Storage root = OpenCompoundFile(document);
        CFObjectReader objects({&root, {}});
        const CFPictureReader pictures({{}, 1252, nullptr, &objects, c.asPicture});
        const std::optional<HostItem> item = pictures.ReadItem(7, {ObjectKind::kOle2, 7, false});
        ASSERT_TRUE(item.has_value());
        EXPECT_EQ(item->head.type, c.itemType);
        EXPECT_EQ(item->head.width, 1440);
        // The item type decides which header the payload starts with, so picture items are checked
        // here and never read as an object.
        if (c.itemType != HostItemType::kOleObject) {
            EXPECT_EQ(ByteReader(item->payload).Read<HostPictureHeader>().kind, c.tag);
            EXPECT_EQ(item->payload.size(), c.payload);
            continue;
        }
        ByteReader payload(item->payload);
        const HostOleHeader header = payload.Read<HostOleHeader>();
        const Storage copy = OpenCompoundFile(payload.Take(header.storageSize));
        const PresentationCache cache = PresentationCache::Load(copy);
        const Presentation* shown = cache.Find(ClipboardFormat::kMetafilePicture);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->data, metafile);
    }
}

}  // namespace
}  // namespace pvword
