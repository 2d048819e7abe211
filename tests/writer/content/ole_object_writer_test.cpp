/*
 * Exports host documents that hold embedded OLE objects and checks both halves of the result: the
 * storages copied into the ObjectPool of the compound file, and the pictures in the data stream
 * that show them. The object items come from the shared fixtures, which build a compound file and
 * frame it as a host payload. One test follows two good objects through text, pool and pictures in
 * turn, and the other feeds objects that cannot be copied.
 */
#include "writer/content/ole_object_writer.h"

#include <gtest/gtest.h>

#include "hostblock/object_records.h"
#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/ole/presentation_cache.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/compound_file_writer.h"
#include "writer/content/field_fixtures.h"
#include "writer/content/office_art_records.h"
#include "writer/content/picture_fixtures.h"

namespace pvword::fltexp {
namespace {

Bytes ReadAll(const StreamHandle& stream) {
    Bytes bytes(stream->Size());
    stream->Read(bytes);
    return bytes;
}

TEST(OleObjectWriter, AnObjectIsCopiedWholeAndShownThroughItsEmbedField) {
    const Bytes contents = test::NoiseBytes(5000);
    const Bytes metafile = test::NoiseBytes(90);
    HostDocument document = test::DocumentWithObject(test::OleItem(test::ObjectStorage(contents, metafile)));
    document.parts[0].objects.push_back(test::OleItem(test::ObjectStorage(contents)));
    // The fixture built its runs for the longer text "A", object, "B", so replacing the text means
    // resetting the runs as well. Both end at 3, one past the two object characters.
    document.parts[0].text = u"\x01\x01";
    document.parts[0].charRuns[0].count = 3;
    document.parts[0].paraRuns[0].last = 3;
    const auto exported = test::ExportDocument(document);
    ASSERT_EQ(exported.code, 0);
    EXPECT_EQ(exported.Text(), u"\x13 EMBED Equation.3 \x14\x01\x15\x13 EMBED Equation.3 \x14\x01\x15\r");

    const Storage root = OpenCompoundFile(exported.file);
    const std::optional<Storage> pool = root.OpenStorage(u"ObjectPool");
    ASSERT_TRUE(pool.has_value());
    // Pool names follow the order of the object table, counting from 1.
    for (const WStringView name : {u"_1", u"_2"}) {
        const std::optional<Storage> object = pool->OpenStorage(name);
        ASSERT_TRUE(object.has_value());
        EXPECT_EQ(ReadAll(object->OpenStream(u"Contents")), contents);
    }
    // The first shows its own metafile; the second, which has none, a rectangle of its size.
    ByteReader data(exported.data);
    // The pictures lie back to back in the data stream. Taking exactly lcb less the PICF leaves
    // the reader at the second PICF.
    const auto first = data.Read<Picf>();
    EXPECT_EQ(first.mm, Picf::kMetafile);
    EXPECT_EQ(first.xExt, 2540);
    EXPECT_TRUE(std::ranges::equal(data.Take(first.lcb - sizeof(Picf)), metafile));
    const auto second = data.Read<Picf>();
    EXPECT_EQ(second.lcb, sizeof(Picf) + 58);
    EXPECT_EQ(second.yExt, 1270);
}

// A payload without the host's framing is drawn as a rectangle; a framed one whose storage is no compound file
// fails the call, since the object cannot be copied.
TEST(OleObjectWriter, ObjectsThatCannotBeCopied) {
    HostItem unframed = test::OleItem(test::ObjectStorage(Bytes(10, 1)));
    // The extra byte makes the payload one longer than the lengths OleItem wrote into its headers.
    unframed.payload.push_back(0);
    const auto drawn = test::ExportDocument(test::DocumentWithObject(unframed));
    ASSERT_EQ(drawn.code, 0);
    EXPECT_EQ(drawn.Text(),
              u"A\x01"
              u"B\r");
    // The noise is framed with correct lengths, so only opening it as a compound file can fail.
    EXPECT_EQ(test::ExportDocument(test::DocumentWithObject(test::OleItem(test::NoiseBytes(2048)))).code,
              u16(ErrorCode::kWrite));
}

}  // namespace
}  // namespace pvword::fltexp
