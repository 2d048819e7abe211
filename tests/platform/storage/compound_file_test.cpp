/*
 * Tests the compound file reader on sound, sloppy and damaged files. RawCompoundFile lays out
 * sectors and directory entries by hand where a test needs a layout or a fault that it controls,
 * and CompoundFileWriter supplies ordinary files for the corruption and allocation tests. Opening
 * checks the header and the directory, while faults in a stream's sector chain surface when the
 * stream is read. The corruption tests have no expected content: they pass if reading ends
 * normally or with a CFError.
 */
#include "platform/storage/compound_file.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/base/byte_writer.h"
#include "platform/storage/compound_file_writer.h"
#include "support/bytes.h"
#include "support/raw_compound_file.h"

namespace pvword::test {
namespace {

using namespace cfb;

// The term i / 251 shifts the pattern as it goes on, so that it does not simply repeat every 256
// bytes and a swapped or repeated sector is noticed. Different seeds tell two streams apart.
Bytes Pattern(size_t size, u8 seed = 1) {
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<u8>(i * 7 + seed + i / 251);
    return bytes;
}

Bytes ReadAll(const StreamHandle& stream) {
    Bytes bytes(stream->Size());
    EXPECT_EQ(stream->Read(bytes), bytes.size());
    return bytes;
}

// A version 4 file: one stream in two 4096-byte sectors that are not adjacent, one small stream in the mini stream.
RawCompoundFile Version4File(const Bytes& large, const Bytes& small) {
    RawCompoundFile raw(kVersion4);
    const u32 first = raw.AddSector(ByteSpan(large).first(4096));
    // Lies between the two halves of the large stream, so that they are not adjacent in the file
    // and a span across them is impossible.
    const u32 gap = raw.AddSector(Pattern(10));
    const u32 second = raw.AddSector(ByteSpan(large).subspan(4096));
    raw.Chain(first, second);
    const u32 miniStream = raw.AddSector(small);
    // Filled with 0xFF, which marks unused entries. Mini sector 0 then leads to 1 and 1 ends the
    // chain: 100 bytes need two mini sectors of 64, which is also why the root's stream size is
    // 128.
    Bytes miniFat(4096, 0xFF);
    ByteWriter(MutableByteSpan(miniFat)).U32(1).U32(kEndOfChain);
    const u32 miniFatSector = raw.AddSector(miniFat);
    raw.Header().firstMiniFatSector = miniFatSector;
    raw.Header().miniFatSectorCount = 1;
    raw.Entry(0).startSector = miniStream;
    raw.Entry(0).streamSize = 128;
    // The right side is evaluated first, so Entry is called after AddEntry has extended the
    // directory. The root has index 0, "Large" 1 and "Small" 2, and the latter hangs on as the
    // right sibling.
    raw.Entry(0).child = raw.AddEntry(u"Large", EntryType::kStream, first, large.size());
    // Start 0 is a mini sector number here, because a stream of 100 bytes is below the 4096 at
    // which streams move to ordinary sectors.
    raw.Entry(1).rightSibling = raw.AddEntry(u"Small", EntryType::kStream, 0, small.size());
    (void)gap;
    return raw;
}

TEST(CompoundFile, ReadsVersion4FromSectorsAndMiniStream) {
    const Bytes large = Pattern(5000);
    const Bytes small = Pattern(100, 9);
    const Bytes file = Version4File(large, small).Build();
    const Storage root = OpenCompoundFile(file);

    const auto elements = root.Elements();
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[0].name, u"Large");
    EXPECT_EQ(elements[1].size, 100u);
    // Names are found whatever their case.
    EXPECT_EQ(ReadAll(root.OpenStream(u"large")), large);
    EXPECT_EQ(ReadAll(root.OpenStream(u"SMALL")), small);
    EXPECT_EQ(root.OpenStream(u"Missing"), nullptr);
    // The name exists but belongs to a stream, so opening it as a storage gives nothing.
    EXPECT_FALSE(root.OpenStorage(u"Large").has_value());
}

TEST(CompoundFile, StreamsGiveSpansWhereTheirSectorsLieTogether) {
    const Bytes large = Pattern(5000);
    const Bytes file = Version4File(large, Pattern(100)).Build();
    // The storage is a temporary and gone after this line; the stream handle has to work without
    // it.
    const StreamHandle stream = OpenCompoundFile(file).OpenStream(u"Large");

    const auto first = stream->View(10, 4000);
    ASSERT_TRUE(first.has_value());
    // The span must point into the file's own bytes, which shows that nothing was copied.
    EXPECT_GE(first->data(), file.data());
    EXPECT_LT(first->data(), file.data() + file.size());
    EXPECT_TRUE(SameBytes(*first, ByteSpan(large).subspan(10, 4000)));
    // Bytes 4000 to 4200 cross the sector border at 4096, where the next sector lies elsewhere.
    // The view below lies within one sector at first but ends at 5100, past the stream's 5000
    // bytes.
    EXPECT_FALSE(stream->View(4000, 200).has_value());
    EXPECT_FALSE(stream->View(4900, 200).has_value());
    EXPECT_EQ(stream->CopyAll(), large);

    // Reading copies, so unlike a view it may cross the border: 6 bytes come from the first sector
    // and 14 from the second.
    ASSERT_EQ(stream->Seek(4090, SeekOrigin::kStart), 4090u);
    Bytes across(20);
    EXPECT_EQ(stream->Read(across), 20u);
    EXPECT_TRUE(SameBytes(across, ByteSpan(large).subspan(4090, 20)));
    EXPECT_FALSE(stream->Seek(-1, SeekOrigin::kStart).has_value());
}

// A damaged file may hold two elements of one name; each opens as itself when it is opened as listed.
TEST(CompoundFile, ElementsOpenAsListed) {
    RawCompoundFile raw;
    // 4096 bytes is the smallest size that is kept in ordinary sectors, so no mini stream is
    // needed.
    const Bytes first = Pattern(4096, 1);
    const Bytes second = Pattern(4096, 2);
    raw.Entry(0).child = raw.AddEntry(u"Same", EntryType::kStream, raw.AddChain(first), first.size());
    raw.Entry(1).rightSibling = raw.AddEntry(u"SAME", EntryType::kStream, raw.AddChain(second), second.size());
    raw.Entry(2).rightSibling = raw.AddEntry(u"Box", EntryType::kStorage);
    const Bytes file = raw.Build();
    const Storage root = OpenCompoundFile(file);

    const auto elements = root.Elements();
    ASSERT_EQ(elements.size(), 3u);
    // The listed element identifies the entry itself. A lookup by name could not tell "Same" from
    // "SAME".
    EXPECT_EQ(root.OpenStream(elements[0])->CopyAll(), first);
    EXPECT_EQ(root.OpenStream(elements[1])->CopyAll(), second);
    EXPECT_EQ(root.OpenStream(elements[2]), nullptr);
    const auto box = root.OpenStorage(elements[2]);
    ASSERT_TRUE(box.has_value());
    EXPECT_TRUE(box->Elements().empty());
    // An element listed by the root is not accepted by another storage.
    EXPECT_EQ(box->OpenStream(elements[0]), nullptr);
}

// Real files carry junk in fields that a reader has no use for, and end in a sector that is cut short.
TEST(CompoundFile, AcceptsSloppyFiles) {
    RawCompoundFile raw;
    const Bytes data = Pattern(5000);
    const u32 first = raw.AddChain(data);
    // Puts junk in the upper half of the 64-bit size, which has no use in a version 3 file; the
    // reader must take 5000 from the lower half.
    raw.Entry(0).child = raw.AddEntry(u"Data", EntryType::kStream, first, data.size() | u64{0xABCD} << 32);
    raw.Header().minorVersion = 0x1234;
    raw.Header().reserved = {1, 2, 3, 4, 5, 6};
    raw.Header().fatSectorCount = 40;
    raw.Entry(1).creationTime = ~u64{0};
    Bytes file = raw.Build();
    // 5000 % 512 is 392, so this removes the 120 bytes of padding after the last data byte. The
    // stream's content is still complete.
    file.resize(file.size() - (512 - 5000 % 512));

    EXPECT_EQ(ReadAll(OpenCompoundFile(file).OpenStream(u"Data")), data);
}

// One fault and the errors it must give. onLayout changes the structure before the file is built,
// onFile the finished bytes. atStream matters only if atOpen is kNone, as otherwise there is no
// stream to read.
struct Damage {
    const char* what;
    std::function<void(RawCompoundFile&)> onLayout;
    std::function<void(Bytes&)> onFile;
    ErrorCode atOpen;
    ErrorCode atStream;
};

// A storage "Inner" holding the stream "Body" of 4100 bytes in sectors 2 to 10.
RawCompoundFile DamageFixture() {
    RawCompoundFile raw;
    // 4100 bytes fill eight sectors of 512 and put 4 bytes into a ninth.
    const u32 first = raw.AddChain(Pattern(4100));
    raw.Entry(0).child = raw.AddEntry(u"Inner", EntryType::kStorage);
    raw.Entry(1).child = raw.AddEntry(u"Body", EntryType::kStream, first, 4100);
    return raw;
}

TEST(CompoundFile, DamageGivesErrorsAndNeverHangs) {
    // Leaves its argument alone; the generic parameter lets it stand in for either kind of change.
    const auto same = [](auto&) {};
    // Faults in the header and loops in the directory stop the opening. Faults in the chain of
    // "Body" let the file open and give kRead later. A sibling index out of range, 77, is passed
    // over, and the stream remains readable.
    const Damage cases[] = {
        {"no signature", same, [](Bytes& file) { file[0] = 0; }, ErrorCode::kCompoundFile, {}},
        {"version 5", [](auto& raw) { raw.Header().majorVersion = 5; }, same, ErrorCode::kCompoundFile, {}},
        {"sector shift 10", [](auto& raw) { raw.Header().sectorShift = 10; }, same, ErrorCode::kCompoundFile, {}},
        {"shorter than a header", same, [](Bytes& file) { file.resize(300); }, ErrorCode::kCompoundFile, {}},
        {"root is a stream", [](auto& raw) { raw.Entry(0).objectType = 2; }, same, ErrorCode::kCompoundFile, {}},
        {"sibling points to itself",
         [](auto& raw) { raw.Entry(1).leftSibling = 1; },
         same,
         ErrorCode::kCompoundFile,
         {}},
        {"child points to the root", [](auto& raw) { raw.Entry(1).child = 0; }, same, ErrorCode::kCompoundFile, {}},
        {"directory chain loops", [](auto& raw) { raw.Chain(1, 1); }, same, ErrorCode::kCompoundFile, {}},
        {"stream chain loops", [](auto& raw) { raw.Chain(3, 2); }, same, ErrorCode::kNone, ErrorCode::kRead},
        {"stream chain ends early", [](auto& raw) { raw.Chain(2, kEndOfChain); }, same, ErrorCode::kNone,
         ErrorCode::kRead},
        {"stream chain leaves the file", [](auto& raw) { raw.Chain(2, 5000); }, same, ErrorCode::kNone,
         ErrorCode::kRead},
        {"file cut in the stream", same, [](Bytes& file) { file.resize(file.size() - 600); }, ErrorCode::kNone,
         ErrorCode::kRead},
        {"sibling out of range", [](auto& raw) { raw.Entry(1).rightSibling = 77; }, same, ErrorCode::kNone,
         ErrorCode::kNone},
    };
    for (const Damage& damage : cases) {
        // Built anew for each case, so that faults do not add up.
        RawCompoundFile raw = DamageFixture();
        damage.onLayout(raw);
        Bytes file = raw.Build();
        damage.onFile(file);
        if (damage.atOpen != ErrorCode::kNone) {
            EXPECT_EQ(ErrorOf([&] { OpenCompoundFile(file); }), damage.atOpen) << damage.what;
            continue;
        }
        const auto read = [&] {
            const StreamHandle stream = OpenCompoundFile(file).OpenStorage(u"Inner")->OpenStream(u"Body");
            Bytes bytes(4100);
            // Turns a short count into the same kRead that a throwing read gives, so that a case
            // passes whichever way the missing data is reported.
            Require(stream->Read(bytes) == bytes.size(), ErrorCode::kRead);
        };
        EXPECT_EQ(ErrorOf(read), damage.atStream) << damage.what;
    }
}

// A file cut off keeps the sizes that its directory gives: what is missing of a stream fails to read instead of
// making the stream shorter, and a name that the missing part of the directory may have held is not taken for absent.
TEST(CompoundFile, WhatACutFileLacksCannotBeReadAndIsNotTakenForAbsent) {
    Bytes cutInStream = DamageFixture().Build();
    // Removes sector 10 and the last 88 bytes of sector 9, which leaves the first 4008 bytes of
    // the stream. The view from 4000 to 4100 therefore fails, while the first 512 bytes can be
    // read.
    cutInStream.resize(cutInStream.size() - 600);
    const StreamHandle body = OpenCompoundFile(cutInStream).OpenStorage(u"Inner")->OpenStream(u"Body");
    EXPECT_EQ(body->Size(), 4100u);
    EXPECT_EQ(ErrorOf([&] { body->CopyAll(); }), ErrorCode::kRead);
    EXPECT_FALSE(body->View(4000, 100).has_value());
    Bytes present(512);
    EXPECT_EQ(body->Read(present), 512u);
    EXPECT_TRUE(SameBytes(present, ByteSpan(Pattern(4100)).first(512)));

    // The directory's chain goes on past the end of the file, into a sector that would hold entries 4 to 7.
    RawCompoundFile unusedLost = DamageFixture();
    // Sector 500 lies far beyond the end. No entry refers to an index from the lost sector, so
    // "Missing" can be reported as absent.
    unusedLost.Chain(1, 500);
    const Bytes nothingNamedLost = unusedLost.Build();
    EXPECT_EQ(OpenCompoundFile(nothingNamedLost).OpenStream(u"Missing"), nullptr);
    RawCompoundFile namedLost = DamageFixture();
    namedLost.Chain(1, 500);
    // Entry 5 would be in the lost sector, four entries of 128 bytes making up each sector of 512.
    // It might be the name sought, so a failed search must raise an error, whereas "Inner" is
    // still found.
    namedLost.Entry(1).rightSibling = 5;
    const Bytes entryLost = namedLost.Build();
    const Storage root = OpenCompoundFile(entryLost);
    EXPECT_EQ(root.OpenStorage(u"Inner")->OpenStream(u"Body")->CopyAll(), Pattern(4100));
    EXPECT_EQ(ErrorOf([&] { root.OpenStream(u"Missing"); }), ErrorCode::kRead);
}

TEST(CompoundFile, TheCallerChoosesTheErrorOfAFileThatCannotBeOpened) {
    // 600 zero bytes are long enough for a header but have no signature; 10 bytes are too short
    // for one. The second call shows the default error.
    EXPECT_EQ(ErrorOf([] { OpenOwnedCompoundFile(Bytes(600), ErrorCode::kRead); }), ErrorCode::kRead);
    EXPECT_EQ(ErrorOf([] { OpenOwnedCompoundFile(Bytes(10)); }), ErrorCode::kCompoundFile);
}

// Opens every storage and reads every stream; damage may end that with a CFError, and with nothing worse.
void ReadEverything(ByteSpan file) {
    // Static, so that reading does not need a large stack frame or an allocation for each stream.
    static u8 buffer[8192];
    // Catches CFError and nothing else, so a std::bad_alloc caused by an absurd size would escape
    // and fail the test.
    try {
        Vector<Storage> storages{OpenCompoundFile(file)};
        // Goes by index because the vector grows inside the loop, which may move its elements.
        // Storages found on the way are appended and visited later, so nesting needs no recursion.
        for (size_t next = 0; next < storages.size(); ++next) {
            for (const StorageElement& element : storages[next].Elements()) {
                if (element.type == EntryType::kStorage) {
                    storages.push_back(*storages[next].OpenStorage(element));
                } else if (const StreamHandle stream = storages[next].OpenStream(element)) {
                    while (stream->Read(buffer) != 0) {
                    }
                }
            }
        }
    } catch (const CFError&) {
    }
}

// Every byte of a small sound file changed in turn, but for the stream data, which holds no structure.
TEST(CompoundFile, SurvivesEveryByteCorrupted) {
    CompoundFileWriter writer;
    WriterStorage root = writer.Root();
    root.CreateStream(u"Big")->Write(Pattern(4200));
    root.CreateStorage(u"Box")->CreateStream(u"Tiny")->Write(Pattern(70));
    Bytes file = writer.Serialise();
    // The data of "Big" takes nine sectors, as 4200 is 8 * 512 + 104, and the loop expects them
    // right after the header. From the last header byte it jumps to this offset.
    const size_t bigData = kHeaderSize + 9 * 512;
    for (size_t at = 0; at < file.size(); at = at + 1 == kHeaderSize ? bigData : at + 1) {
        const u8 sound = file[at];
        // The two extremes: zero clears counts and links, 0xFF gives huge values and the patterns
        // of special sector numbers.
        for (const u8 value : {u8{0x00}, u8{0xFF}}) {
            file[at] = value;
            ReadEverything(file);
        }
        // Put back, so that exactly one byte is wrong at a time.
        file[at] = sound;
    }
}

// Several bytes at once in the header and the structure at the end of the file: a fixed sequence of random changes.
TEST(CompoundFile, SurvivesRandomDamageToItsStructure) {
    CompoundFileWriter writer;
    WriterStorage root = writer.Root();
    for (int i = 0; i < 6; ++i) {
        WriterStorage box = *root.CreateStorage(u"Box" + WString(1, static_cast<char16_t>(u'0' + i)));
        // Sizes from 100 to 105 go to the mini stream, those from 4096 to 4101 to ordinary
        // sectors, so that both kinds of chain get damaged.
        box.CreateStream(u"Small")->Write(Pattern(100 + i));
        box.CreateStorage(u"Inner")->CreateStream(u"Large")->Write(Pattern(4096 + i));
    }
    Bytes file = writer.Serialise();
    const Bytes sound = file;
    const size_t structure = file.size() - 6 * kHeaderSize;  // the mini stream, mini FAT, directory and FAT
    u64 state = 12345;
    const auto random = [&](u64 bound) {
        // A linear congruential generator that relies on unsigned wraparound. The upper bits are
        // used because the low ones of such a generator repeat after short periods. The fixed
        // start makes a failure repeatable; bound must not be 0.
        state = state * 6364136223846793005 + 1442695040888963407;
        return (state >> 33) % bound;
    };
    for (int round = 0; round < 10000; ++round) {
        Vector<size_t> changed;
        for (u64 changes = 1 + random(8); changes > 0; --changes) {
            // Half of the changes on average hit the header, the others the structure at the end;
            // stream data in between is left out.
            changed.push_back(random(2) == 0 ? random(kHeaderSize) : structure + random(file.size() - structure));
            file[changed.back()] = static_cast<u8>(random(256));
        }
        ReadEverything(file);
        // Restored from the sound copy and not from remembered values, so a position that was hit
        // twice in a round also comes back right.
        for (const size_t at : changed) file[at] = sound[at];
    }
}

TEST(CompoundFile, FailedAllocationsLeakNothing) {
    CompoundFileWriter writer;
    writer.Root().CreateStorage(u"Box")->CreateStream(u"Tiny")->Write(Pattern(70));
    const Bytes file = writer.Serialise();
    // Lets the first allocation fail, then the second and so on, until a run needs fewer
    // allocations than the number chosen and completes without a failure.
    for (u64 failing = 1;; ++failing) {
        HeapWatch watch(failing);
        try {
            const Storage root = OpenCompoundFile(file);
            EXPECT_EQ(root.OpenStorage(u"Box")->OpenStream(u"Tiny")->CopyAll().size(), 70u);
        } catch (const std::bad_alloc&) {
        }
        // By now the storage and the streams have gone out of scope, whether by exception or
        // normally, so any block still alive is a leak.
        EXPECT_EQ(watch.LiveBlocks(), 0) << failing;
        if (!watch.HasFailedOne()) break;
    }
}

}  // namespace
}  // namespace pvword::test
