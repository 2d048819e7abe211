/*
 * Builds small OLE 1 objects in memory, converts them into the root storage of a new compound file
 * and checks both the returned result and the streams written. Ole1Object lays out the bytes and
 * Convert feeds them through a read port. The tests then serialise the file and open it again, so
 * they judge finished bytes and not the writer's state. The later tests cut the input at each
 * length, falsify single fields and let allocations fail.
 */
#include "platform/ole/ole1_conversion.h"

#include <gtest/gtest.h>

#include "platform/base/byte_writer.h"
#include "platform/ole/comp_obj.h"
#include "platform/ole/prog_id.h"
#include "platform/storage/compound_file.h"
#include "support/failed_allocations.h"

namespace pvword {
namespace {

// Serves a byte span as the conversion's input. The view shrinks by what each Get hands out, so a
// cut object shows up as a short count. Put takes nothing, and the span must outlive the port.
class SpanPort final : public OleStreamPort {
public:
    explicit SpanPort(ByteSpan bytes) : m_bytes(bytes) {}
    u32 Get(MutableByteSpan into) override {
        const size_t count = CopyBytes(into, m_bytes);
        m_bytes = m_bytes.subspan(count);
        return static_cast<u32>(count);
    }
    u32 Put(ByteSpan) override { return 0; }

private:
    ByteSpan m_bytes;
};

// The length counts the closing zero: "Package" is written as 8, seven letters and 0, an empty
// text as 1 and 0.
ByteWriter& Ansi(ByteWriter& writer, std::string_view text) {
    return writer.U32(static_cast<u32>(text.size() + 1)).Append(BytesOf(text)).U8(0);
}

// An OLE 1 object as Word 6 kept it in its documents.
Bytes Ole1Object(u32 formatId, std::string_view presentationClass = "METAFILEPICT") {
    Bytes bytes;
    ByteWriter writer(bytes);
    writer.U32(0x0501).U32(formatId);
    Ansi(writer, "Package");
    Ansi(writer, "C:\\topic.txt");
    Ansi(writer, "");
    // Format 2 is an embedded object with native data, here the length 5 and "hello". The other
    // branch is a link, which has a share name and two numbers in that place.
    if (formatId == 2) {
        writer.U32(5).Append(BytesOf(std::string_view("hello")));
    } else {
        Ansi(writer, "\\\\server\\share").U32(0).U32(1);
    }
    writer.U32(0x0501).U32(5);
    // The height goes in as -1000 and is expected back as 1000. The size of 12 covers the four U16
    // values and 4 bytes of picture: a metafile comes back without the first 8 bytes, a DIB with
    // all 12.
    Ansi(writer, presentationClass).U32(2000).U32(static_cast<u32>(-1000)).U32(8 + 4);
    writer.U16(8).U16(2000).U16(1000).U16(0).U32(0xAABBCCDD);
    return bytes;
}

Ole1Conversion Convert(ByteSpan bytes, CompoundFileWriter& file) {
    SpanPort port(bytes);
    WriterStorage root = file.Root();
    return ConvertOle1ToStorage(port, root);
}

TEST(Ole1Conversion, AnEmbeddedObjectGetsTheStreamsOfAnOle2Object) {
    CompoundFileWriter file;
    const Ole1Conversion conversion = Convert(Ole1Object(2), file);
    ASSERT_EQ(conversion.result, StorageResult::kOk);
    const Storage storage = OpenOwnedCompoundFile(file.Serialise());
    EXPECT_EQ(storage.GetClassId(), *WellKnownClassId("Package"));
    EXPECT_EQ(ProgIdOf(storage), u"Package");
    EXPECT_EQ(storage.OpenStream(u"\1Ole")->Size(), 20u);
    EXPECT_EQ(storage.OpenStream(u"\1Ole10Native")->CopyAll(), (Bytes{5, 0, 0, 0, 'h', 'e', 'l', 'l', 'o'}));
    ASSERT_TRUE(conversion.presentation);
    EXPECT_EQ(conversion.presentation->kind, Ole1Presentation::Kind::kMetafile);
    EXPECT_EQ(conversion.presentation->width, 2000);
    EXPECT_EQ(conversion.presentation->height, 1000);
    EXPECT_EQ(conversion.presentation->data, (Bytes{0xDD, 0xCC, 0xBB, 0xAA}));
}

TEST(Ole1Conversion, ALinkedObjectKeepsItsClassAndPictureButNotItsLink) {
    CompoundFileWriter file;
    const Ole1Conversion conversion = Convert(Ole1Object(1, "DIB"), file);
    ASSERT_EQ(conversion.result, StorageResult::kOk);
    const Storage storage = OpenOwnedCompoundFile(file.Serialise());
    EXPECT_TRUE(storage.OpenStream(u"\1CompObj"));
    EXPECT_FALSE(storage.OpenStream(u"\1Ole"));
    EXPECT_FALSE(storage.OpenStream(u"\1Ole10Native"));
    ASSERT_TRUE(conversion.presentation);
    EXPECT_EQ(conversion.presentation->kind, Ole1Presentation::Kind::kDib);
    EXPECT_EQ(conversion.presentation->data.size(), 12u);
}

TEST(Ole1Conversion, AnOtherPresentationIsNoPicture) {
    CompoundFileWriter file;
    const Ole1Conversion conversion = Convert(Ole1Object(2, "Native"), file);
    EXPECT_EQ(conversion.result, StorageResult::kOk);
    EXPECT_FALSE(conversion.presentation);
}

TEST(Ole1Conversion, ObjectsThatEndEarlyAreDamagedAndWriteNothing) {
    const Bytes whole = Ole1Object(2);
    for (size_t length = 0; length < whole.size(); ++length) {
        CompoundFileWriter file;
        ASSERT_EQ(Convert(ByteSpan(whole).first(length), file).result, StorageResult::kDamaged) << length;
        EXPECT_TRUE(OpenOwnedCompoundFile(file.Serialise()).Elements().empty());
    }
    // Native data that claims four gigabytes and brings five bytes.
    Bytes huge = whole;
    // Offset 42: 4 for the version, 4 for the format, then the three texts with their length
    // fields, 12 for "Package", 17 for the path and 5 for the empty one.
    const size_t nativeSize = 4 + 4 + 12 + 17 + 5;
    huge[nativeSize] = huge[nativeSize + 1] = huge[nativeSize + 2] = huge[nativeSize + 3] = 0xFF;
    CompoundFileWriter file;
    EXPECT_EQ(Convert(huge, file).result, StorageResult::kDamaged);
    Bytes wrongFormat = whole;
    // Byte 4 is the low byte of the format number, which turns from 2 into 3, neither link nor
    // embedded object.
    wrongFormat[4] = 3;
    EXPECT_EQ(Convert(wrongFormat, file).result, StorageResult::kDamaged);
}

TEST(Ole1Conversion, FailedAllocationsLeakNothing) {
    const Bytes object = Ole1Object(2);
    testing::ExpectEachFailedAllocationLeaksNothing([&] {
        CompoundFileWriter file;
        Convert(object, file);
    });
}

}  // namespace
}  // namespace pvword
