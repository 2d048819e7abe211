/*
 * Builds compound files in memory, serialises them and checks the result, mostly by opening the
 * bytes again with the reader. Storages and streams are made through handles that start at the
 * writer's root, and Serialise turns the tree into one buffer. Two tests also take the header or
 * the directory entries straight from the bytes, to check sector counts and tree colours. Filled
 * makes repeatable content, so an expected value is built afresh from size and seed.
 */
#include "platform/storage/compound_file_writer.h"

#include <gtest/gtest.h>

#include "platform/base/arithmetic.h"
#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/storage/cfb_format.h"
#include "support/bytes.h"

namespace pvword::test {
namespace {

using namespace cfb;

constexpr ClassId kWordDocument = ClassId::Of(0x00020906, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46});

// The i * 13 term alone repeats after 256 bytes, so all 512-byte sectors would look alike and a
// swapped pair would go unnoticed. The i / 509 term makes neighbouring sectors differ.
Bytes Filled(size_t size, u8 seed) {
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<u8>(seed + i * 13 + i / 509);
    return bytes;
}

void Fill(WriterStorage storage, WStringView name, const Bytes& bytes) {
    ASSERT_TRUE(storage.CreateStream(name)->Write(bytes));
}

TEST(CompoundFileWriter, WhatIsWrittenReadsBack) {
    CompoundFileWriter writer;
    WriterStorage root = writer.Root();
    root.SetClassId(kWordDocument);
    // The sizes sit on both sides of the format's limits: a mini sector has 64 bytes, and streams
    // below 4096 bytes go to the mini stream. 70000 bytes take 137 sectors, more than the 128
    // entries of one FAT sector.
    const size_t sizes[] = {0, 1, 63, 64, 4095, 4096, 4097, 70000};
    for (size_t i = 0; i < std::size(sizes); ++i) {
        Fill(root, WString(u"S") + static_cast<char16_t>(u'a' + i), Filled(sizes[i], static_cast<u8>(i)));
    }
    WriterStorage pool = *root.CreateStorage(u"ObjectPool");
    WriterStorage object = *pool.CreateStorage(u"_7");
    object.SetClassId(ClassId::Of(1, 2, 3, {4}));
    Fill(object, u"\001CompObj", Filled(90, 5));

    const Bytes file = writer.Serialise();
    EXPECT_EQ(file.size(), writer.SerialisedSize());
    const Storage read = OpenCompoundFile(file);
    EXPECT_EQ(read.GetClassId(), kWordDocument);
    for (size_t i = 0; i < std::size(sizes); ++i) {
        const StreamHandle stream = read.OpenStream(WString(u"S") + static_cast<char16_t>(u'a' + i));
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(stream->CopyAll(), Filled(sizes[i], static_cast<u8>(i))) << sizes[i];
    }
    const auto readObject = read.OpenStorage(u"ObjectPool")->OpenStorage(u"_7");
    ASSERT_TRUE(readObject.has_value());
    EXPECT_EQ(readObject->GetClassId(), ClassId::Of(1, 2, 3, {4}));
    EXPECT_EQ(readObject->OpenStream(u"\001CompObj")->CopyAll(), Filled(90, 5));
}

TEST(CompoundFileWriter, AnEmptyFileIsAHeaderAndTwoSectors) {
    const Bytes file = CompoundFileWriter().Serialise();
    EXPECT_EQ(file.size(), 3 * 512u);
    EXPECT_TRUE(OpenCompoundFile(file).Elements().empty());
}

TEST(CompoundFileWriter, NamesCompareByLengthThenWithoutCase) {
    struct Order {
        WStringView lower;
        WStringView higher;
    };
    // In the first pair only length puts Z before aa. The Cyrillic pair needs case folding: U+0431
    // is above U+0412, but its capital U+0411 is below.
    for (const Order order : {Order{u"Z", u"aa"}, Order{u"abc", u"ABD"}, Order{u"\u00e9a", u"\u00c9B"},
                              Order{u"\u0431", u"\u0412"}, Order{u"1Table", u"Data12"}}) {
        EXPECT_LT(CompareNames(order.lower, order.higher), 0);
        EXPECT_GT(CompareNames(order.higher, order.lower), 0);
    }
    EXPECT_TRUE(SameName(u"WordDocument", u"WORDDOCUMENT"));
    EXPECT_TRUE(SameName(u"\u0444\u00fe", u"\u0424\u00de"));
    // The division and multiplication signs are 0x20 apart like the letter pairs of Latin-1, yet
    // are not two cases of one letter.
    EXPECT_FALSE(SameName(u"\u00f7", u"\u00d7"));
}

// The black nodes on the way from the top of the tree to each missing child; -1 when the tree breaks a rule of
// red-black trees or of [MS-CFB] name order.
int BlackHeight(const Vector<DirectoryEntry>& entries, u32 node, int redParent, WStringView low, WStringView high) {
    // A missing child counts as 1, so a valid tree never gives 0 and -1 stays free for failure. A
    // black node without children gives 2, a red one 1.
    if (node == kNoStream) return 1;
    const DirectoryEntry& entry = entries[node];
    const WString name = Utf16UpToNul(BytesOf(entry.name));
    // The bounds are exclusive, so a duplicate name fails too; an empty bound means no limit on
    // that side. They carry the limits of all ancestors, not just of the parent.
    if ((!low.empty() && CompareNames(low, name) >= 0) || (!high.empty() && CompareNames(name, high) >= 0)) return -1;
    const bool red = entry.color == static_cast<u8>(Color::kRed);
    if (red && redParent) return -1;
    const int left = BlackHeight(entries, entry.leftSibling, red, low, name);
    const int right = BlackHeight(entries, entry.rightSibling, red, name, high);
    if (left < 0 || left != right) return -1;
    return left + !red;
}

TEST(CompoundFileWriter, EachStorageIsARedBlackTreeInNameOrder) {
    for (u32 count = 1; count <= 40; ++count) {
        CompoundFileWriter writer;
        WriterStorage root = writer.Root();
        // i % 26 and i / 26 together keep the names distinct; a repeated name would replace a
        // stream and spoil the count below. For i = 40 the name is "Ob", for i = 14 it is
        // "OOOOOa".
        for (u32 i = count; i > 0; --i) {
            WString name(i % 5 + 1, static_cast<char16_t>(u'A' + i % 26));
            name += static_cast<char16_t>(u'a' + i / 26);
            root.CreateStream(name);
        }
        const Bytes file = writer.Serialise();
        const ByteReader in(file);
        const auto header = in.Peek<Header>();
        // Sector 0 starts right after the header, hence the + 1. A directory sector holds four
        // entries and the root takes one: 40 streams make 41 entries, rounded up to 44. The read
        // relies on the directory sectors lying one after another.
        const auto entries = in.At(kHeaderSize * (u64{header.firstDirectorySector} + 1))
                                 .ReadArray<DirectoryEntry>(RoundUp(count + 1, 4));
        EXPECT_EQ(entries[0].leftSibling, kNoStream);
        EXPECT_EQ(entries[0].rightSibling, kNoStream);
        const DirectoryEntry& top = entries[entries[0].child];
        EXPECT_EQ(top.color, static_cast<u8>(Color::kBlack)) << count;
        EXPECT_GT(BlackHeight(entries, entries[0].child, false, {}, {}), 0) << count;
        EXPECT_EQ(OpenCompoundFile(file).Elements().size(), count);
    }
}

// More than 109 FAT sectors, a file above 7 MB, need DIFAT sectors.
TEST(CompoundFileWriter, LargeFilesListTheirFatInDifatSectors) {
    CompoundFileWriter writer;
    const Bytes big = Filled(10 << 20, 3);
    Fill(writer.Root(), u"Big", big);
    const Bytes file = writer.Serialise();
    const auto header = ByteReader(file).Peek<Header>();
    // The data fills 20480 sectors; 1 directory, 162 FAT and 1 DIFAT sector make 20644. 162 * 128
    // = 20736 entries cover them, 161 * 128 would not. The header lists 109 FAT sectors, and the
    // other 53 fit in one DIFAT sector.
    EXPECT_EQ(header.fatSectorCount, 162u);
    EXPECT_EQ(header.difatSectorCount, 1u);
    const StreamHandle stream = OpenCompoundFile(file).OpenStream(u"Big");
    const auto view = stream->View(0, big.size());
    ASSERT_TRUE(view.has_value());
    EXPECT_TRUE(SameBytes(*view, big));

    // The DIFAT sector names itself as the next one, and the header asks for more FAT sectors than there are.
    Bytes looped = file;
    ByteWriter patch(looped);
    // The header and one DIFAT sector can list 109 + 127 = 236 FAT sectors, so a count of 1000
    // makes the reader follow the link to the next.
    patch.Patch(offsetof(Header, fatSectorCount), le32(1000));
    const u64 difat = kHeaderSize * (u64{header.firstDifatSector} + 1);
    patch.Patch(difat + kHeaderSize - 4, le32(header.firstDifatSector));
    EXPECT_EQ(ErrorOf([&] { OpenCompoundFile(looped); }), ErrorCode::kCompoundFile);
}

TEST(CompoundFileWriter, NamesAreReplacedWithoutRegardToCaseAndRefusedWhenTheyCannotBeStored) {
    CompoundFileWriter writer;
    WriterStorage root = writer.Root();
    Fill(root, u"Data", Filled(10, 1));
    // Replaces the first stream; the storage made next replaces this one in turn, so no stream of
    // that name is left.
    Fill(root, u"DATA", Filled(20, 2));
    root.CreateStorage(u"data");
    EXPECT_EQ(root.OpenStream(u"Data"), nullptr);
    ASSERT_TRUE(root.OpenStorage(u"Data").has_value());
    // The last name has 32 characters; the 64-byte name field has room for 31 and a terminator.
    for (const WStringView bad : {WStringView(u""), WStringView(u"a/b"), WStringView(u"a:b"), WStringView(u"x!"),
                                  WStringView(u"12345678901234567890123456789012")}) {
        EXPECT_EQ(root.CreateStream(bad), nullptr);
        EXPECT_FALSE(root.CreateStorage(bad).has_value());
    }
    EXPECT_NE(root.CreateStream(u"1234567890123456789012345678901"), nullptr);
    EXPECT_EQ(OpenOwnedCompoundFile(writer.Serialise()).Elements().size(), 2u);
}

TEST(CompoundFileWriter, CopiesAStorageWithAllItHolds) {
    CompoundFileWriter source;
    WriterStorage object = source.Root();
    object.SetClassId(kWordDocument);
    Fill(object, u"\001Ole", Filled(20, 1));
    Fill(object, u"Contents", Filled(5000, 2));
    WriterStorage inner = *object.CreateStorage(u"Inner");
    Fill(inner, u"Deep", Filled(30, 3));
    const Bytes sourceFile = source.Serialise();

    CompoundFileWriter target;
    WriterStorage pool = *target.Root().CreateStorage(u"ObjectPool");
    WriterStorage copy = *pool.CreateStorage(u"_1");
    // The target already holds both names: the copied Contents must replace this one, while the
    // two Inner storages merge and keep Kept beside Deep.
    Fill(copy, u"Contents", Filled(3, 9));
    WriterStorage kept = *copy.CreateStorage(u"Inner");
    Fill(kept, u"Kept", Filled(4, 4));
    copy.CopyFrom(OpenCompoundFile(sourceFile));

    const Bytes targetFile = target.Serialise();
    const Storage read = *OpenCompoundFile(targetFile).OpenStorage(u"ObjectPool")->OpenStorage(u"_1");
    EXPECT_EQ(read.GetClassId(), kWordDocument);
    EXPECT_EQ(read.OpenStream(u"\001Ole")->CopyAll(), Filled(20, 1));
    EXPECT_EQ(read.OpenStream(u"Contents")->CopyAll(), Filled(5000, 2));
    EXPECT_EQ(read.OpenStorage(u"Inner")->OpenStream(u"Deep")->CopyAll(), Filled(30, 3));
    EXPECT_EQ(read.OpenStorage(u"Inner")->OpenStream(u"Kept")->CopyAll(), Filled(4, 4));
}

TEST(CompoundFileWriter, FailedAllocationsLeakNothing) {
    CompoundFileWriter source;
    source.Root().CreateStorage(u"Inner")->CreateStream(u"Deep")->Write(Filled(5000, 1));
    const Bytes sourceFile = source.Serialise();
    // Repeats the same work with the failure moved on by one allocation, until a pass ends without
    // one. The source file is built before the watch exists, so its blocks stay out of the count.
    for (u64 failing = 1;; ++failing) {
        HeapWatch watch(failing);
        try {
            CompoundFileWriter writer;
            writer.Root().CreateStorage(u"Copy")->CopyFrom(OpenCompoundFile(sourceFile));
            writer.Root().CreateStream(u"Small")->Write(Filled(10, 2));
            EXPECT_GT(writer.Serialise().size(), 5000u);
        } catch (const std::bad_alloc&) {
        }
        EXPECT_EQ(watch.LiveBlocks(), 0) << failing;
        if (!watch.HasFailedOne()) break;
    }
}

TEST(CompoundFileWriter, StreamsSeekAndGrowAsWritten) {
    CompoundFileWriter writer;
    const StreamHandle stream = writer.Root().CreateStream(u"S");
    ASSERT_TRUE(stream->Write(Ascii("abc")));
    // Two past the end of three bytes is position 5; the write there leaves zeros at 3 and 4.
    ASSERT_EQ(stream->Seek(2, SeekOrigin::kEnd), 5u);
    ASSERT_TRUE(stream->Write(Ascii("Z")));
    ASSERT_EQ(stream->Seek(1, SeekOrigin::kStart), 1u);
    ASSERT_TRUE(stream->Write(Ascii("B")));
    EXPECT_EQ(writer.Root().OpenStream(u"S")->CopyAll(), Hex("61 42 63 00 00 5A"));
    // The serialised bytes and the opened storage are temporaries, so the stream has to keep alive
    // what it reads from.
    const StreamHandle readOnly = OpenOwnedCompoundFile(writer.Serialise()).OpenStream(u"S");
    EXPECT_FALSE(readOnly->IsWritable());
    EXPECT_FALSE(readOnly->Write(Ascii("x")));
}

}  // namespace
}  // namespace pvword::test
