/*
 * Checks that the cached pictures of an object survive a trip through a compound file, and that
 * the CompObj stream and the class id yield the object's names. The tests write into a storage,
 * reopen the serialised bytes and read them back through the loading functions. One test saves
 * into the same root that it loaded from, which shows what Save leaves alone as well as what it
 * replaces.
 */
#include "platform/ole/presentation_cache.h"

#include <gtest/gtest.h>

#include "platform/ole/comp_obj.h"
#include "platform/ole/prog_id.h"
#include "support/failed_allocations.h"

namespace pvword {
namespace {

// Leaves advise, lindex and aspect at their defaults; the round trip expects them back as
// kAdviseForceBuiltin and -1.
Presentation Metafile(u32 width, Bytes data) {
    return {.format = ClipboardFormat::kMetafilePicture, .width = width, .height = 500, .data = std::move(data)};
}

void WriteStream(WriterStorage& storage, WStringView name, ByteSpan bytes) {
    ASSERT_TRUE(storage.CreateStream(name)->Write(bytes));
}

Storage Reopen(const CompoundFileWriter& file) { return OpenOwnedCompoundFile(file.Serialise()); }

TEST(PresentationCache, SavedPresentationsLoadAsTheyWere) {
    CompoundFileWriter file;
    WriterStorage root = file.Root();
    PresentationCache cache;
    cache.Set(Metafile(1000, {1, 2, 3, 4}));
    cache.Set({.format = ClipboardFormat::kDib, .lindex = -1, .width = 7, .height = 9, .data = {5, 6}});
    cache.Save(root);
    const PresentationCache loaded = PresentationCache::Load(Reopen(file));
    ASSERT_EQ(loaded.Presentations().size(), 2u);
    const Presentation* metafile = loaded.Find(ClipboardFormat::kMetafilePicture);
    ASSERT_TRUE(metafile);
    EXPECT_EQ(metafile->width, 1000u);
    EXPECT_EQ(metafile->height, 500u);
    EXPECT_EQ(metafile->advise, kAdviseForceBuiltin);
    EXPECT_EQ(metafile->lindex, -1);
    EXPECT_EQ(metafile->data, (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(loaded.Find(ClipboardFormat::kDib)->data, (Bytes{5, 6}));
    // The metafile was saved under the default aspect, so a matching format alone is not enough to
    // find it.
    EXPECT_FALSE(loaded.Find(ClipboardFormat::kMetafilePicture, Aspect::kIcon));
}

TEST(PresentationCache, ReplacingAPictureKeepsTheStreamsItCannotRead) {
    CompoundFileWriter file;
    WriterStorage root = file.Root();
    // A presentation in a named clipboard format, then a metafile.
    Bytes named = {4, 0, 0, 0, 'A', 'B', 'C', 0};
    // Makes 40 bytes in all: a name length of 4, "ABC" with its zero, and 32 zero bytes for the
    // remaining fields.
    named.resize(named.size() + 32);
    WriteStream(root, u"\2OlePres000", named);
    WriteStream(root, u"\2OlePres001", SerialisePresentation(Metafile(1, Bytes(100, 7))));
    PresentationCache cache = PresentationCache::Load(Reopen(file));
    ASSERT_EQ(cache.Presentations().size(), 1u);
    // Takes the place of the loaded metafile and so goes to stream 001, where 2 bytes of data
    // replace 100. The DIB is new and gets 002, because 000 stays taken by the stream that was not
    // understood.
    cache.Set(Metafile(2, {9, 9}));
    cache.Set({.format = ClipboardFormat::kDib, .data = {1}});
    cache.Save(root);
    const Storage saved = Reopen(file);
    EXPECT_EQ(saved.OpenStream(u"\2OlePres000")->CopyAll(), named);
    EXPECT_EQ(ParsePresentation(saved.OpenStream(u"\2OlePres001")->CopyAll())->data, (Bytes{9, 9}));
    EXPECT_EQ(ParsePresentation(saved.OpenStream(u"\2OlePres002")->CopyAll())->format, ClipboardFormat::kDib);
}

TEST(PresentationCache, StreamsThatEndEarlyAreNoPresentations) {
    const Bytes whole = SerialisePresentation(Metafile(1, Bytes(10, 1)));
    ASSERT_TRUE(ParsePresentation(whole));
    for (size_t length = 0; length < whole.size(); ++length) {
        EXPECT_FALSE(ParsePresentation(ByteSpan(whole).first(length))) << length;
    }
    // A target device whose size does not count itself.
    Bytes device = whole;
    // Offset 8 follows the two 32-bit values of the clipboard format. The size there includes its
    // own 4 bytes, so 3 is less than the smallest possible one.
    device[8] = 3;
    EXPECT_FALSE(ParsePresentation(device));
}

TEST(CompObj, NamesTheClassOfItsObject) {
    // As an equation object stores it.
    const Bytes stream = SerialiseCompObj(
        {.userType = "Microsoft Equation 3.0", .clipboardFormat = "DS Equation", .progId = "Equation.3"});
    const auto parsed = ParseCompObj(stream);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->userType, "Microsoft Equation 3.0");
    EXPECT_EQ(parsed->clipboardFormat, "DS Equation");
    EXPECT_EQ(parsed->progId, "Equation.3");
    // 28 bytes of header, then 27, 16 and 15 for the three texts with their lengths and closing
    // zeros, then 16 for a marker and three empty Unicode texts. A cut at 40 falls inside the user
    // type, which runs from 28 to 55.
    EXPECT_EQ(stream.size(), 102u);
    EXPECT_FALSE(ParseCompObj(ByteSpan(stream).first(40)));
}

TEST(ProgId, TheObjectsOwnNameWinsOverTheTable) {
    CompoundFileWriter file;
    WriterStorage root = file.Root();
    const ClassId equation = *WellKnownClassId("equation.3");
    root.SetClassId(equation);
    EXPECT_EQ(ProgIdOf(Reopen(file)), u"Equation.3");
    WriteStream(root, u"\1CompObj", SerialiseCompObj({.userType = "x", .progId = "Vendor.Thing.2"}));
    EXPECT_EQ(ProgIdOf(Reopen(file)), u"Vendor.Thing.2");
    // The table has no name for this class id and the rewritten stream carries none either, so the
    // answer is an empty name and not an error.
    root.SetClassId(ClassId::Of(1, 2, 3, {}));
    WriteStream(root, u"\1CompObj", SerialiseCompObj({.userType = "x"}));
    EXPECT_EQ(ProgIdOf(Reopen(file)), u"");
}

TEST(PresentationCache, FailedAllocationsLeakNothing) {
    testing::ExpectEachFailedAllocationLeaksNothing([] {
        CompoundFileWriter file;
        WriterStorage root = file.Root();
        PresentationCache cache;
        cache.Set(Metafile(1, {1, 2}));
        cache.Save(root);
        PresentationCache::Load(Reopen(file));
    });
}

}  // namespace
}  // namespace pvword
