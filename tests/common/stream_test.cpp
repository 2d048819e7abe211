/*
 * Exercises CFStream over its different sources: memory, a stream inside a compound file being
 * read or written, and an operating system file. Read reports a short count, whereas ReadAt raises
 * an error when it cannot fill the buffer. Sources differ in how they treat bad positions and in
 * whether they accept writes, so each test pins the error code as well as the result.
 */
#include "common/stream.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "support/bytes.h"

namespace pvword::test {
namespace {

TEST(CFStream, MemoryStreamsClampSeeksToTheirBytes) {
    const Bytes memory = Ascii("0123456789");
    CFStream stream;
    stream.SetMemory(memory);
    struct Seek {
        i64 offset;
        u32 origin;
        u64 position;
    };
    // The seeks run on one stream, so their order matters: origin 2 counts from the end (10 - 3 =
    // 7), then origin 1 counts from there (7 + 2 = 9). Targets outside the ten bytes are clamped
    // to 0 or 10.
    for (const Seek seek : {Seek{20, 0, 10}, Seek{-5, 0, 0}, Seek{-3, 2, 7}, Seek{2, 1, 9}, Seek{-100, 1, 0}}) {
        EXPECT_EQ(stream.Seek(seek.offset, seek.origin), seek.position) << seek.offset << " " << seek.origin;
    }
    char read[5] = {};
    stream.Seek(7, 0);
    EXPECT_EQ(stream.Read(read, 5), 3u);
    EXPECT_EQ(std::string_view(read, 3), "789");
    EXPECT_EQ(stream.Read(read, 5), 0u);
    EXPECT_EQ(ErrorOf([&] { stream.ReadAt(7, 0, read, 5); }), ErrorCode::kRead);
    EXPECT_EQ(ErrorOf([&] { stream.Seek(0, 3); }), ErrorCode::kInternal);
    // Size is 0 for a memory stream even though it has ten bytes to read.
    EXPECT_EQ(stream.Size(), 0u);
    EXPECT_TRUE(SameBytes(*stream.View(2, 3), Ascii("234")));
    // A view must lie wholly inside the memory: 8 + 3 = 11 passes the end, so there is none.
    EXPECT_FALSE(stream.View(8, 3).has_value());
}

TEST(CFStream, WithoutASourceNothingIsReadAndThereIsNoPosition) {
    CFStream stream;
    u8 byte = 0;
    EXPECT_EQ(stream.Read(&byte, 1), 0u);
    EXPECT_EQ(stream.Size(), 0u);
    EXPECT_EQ(ErrorOf([&] { stream.Tell(); }), ErrorCode::kInternal);
    EXPECT_EQ(ErrorOf([&] { stream.Write(&byte, 1); }), ErrorCode::kWrite);
    // Unlike Write, this must simply return when there is no source.
    stream.WriteZeros(10);
}

// A finished compound file whose one stream holds 12 bytes, built in the constructor for the tests
// that read from a storage.
struct Document {
    Document() {
        WriterStorage root = writer.Root();
        root.CreateStream(u"WordDocument")->Write(Ascii("Hello, world"));
        file = writer.Serialise();
    }
    CompoundFileWriter writer;
    Bytes file;
};

TEST(CFStream, OpensNamedStreamsOfAStorage) {
    const Document document;
    const Storage root = OpenCompoundFile(document.file);
    CFStream stream;
    ASSERT_TRUE(stream.Open(&root, u"WordDocument"));
    EXPECT_EQ(stream.Size(), 12u);
    char word[5] = {};
    stream.ReadAt(7, 0, word, 5);
    EXPECT_EQ(std::string_view(word, 5), "world");
    // ReadAt moves the position: 7 + 5 = 12.
    EXPECT_EQ(stream.Tell(), 12u);

    CFStream missing;
    // A missing stream is an ordinary false when it is optional; otherwise it raises an error, as
    // a null storage does.
    EXPECT_FALSE(missing.Open(&root, u"Data", open_stream::kOptional));
    EXPECT_FALSE(missing.HasSource());
    EXPECT_EQ(ErrorOf([&] { missing.Open(&root, u"1Table"); }), ErrorCode::kNotADocument);
    EXPECT_EQ(ErrorOf([&] { missing.Open(nullptr, u"1Table"); }), ErrorCode::kNotADocument);

    const Bytes memory = Ascii("flat");
    CFStream flat;
    flat.SetMemory(memory);
    // Once memory is set, Open succeeds without a storage and leaves no underlying stream.
    EXPECT_TRUE(flat.Open(nullptr, u"WordDocument"));
    EXPECT_EQ(flat.Stream(), nullptr);

    // A second CFStream around the same underlying stream starts at the position the first one
    // reached.
    CFStream shared(stream.Stream());
    EXPECT_EQ(shared.Tell(), 12u);
}

TEST(CFStream, CreatesAndWritesStreamsOfAFileBeingWritten) {
    CompoundFileWriter writer;
    WriterStorage root = writer.Root();
    CFStream stream;
    stream.Create(&root, u"1Table");
    stream.Write(Ascii("ab"));
    stream.WriteZeros(300);
    // A stream that already has a source ignores a further Create: "Other" never appears, and the
    // size stays 2 + 300.
    stream.Create(&root, u"Other");
    EXPECT_EQ(stream.Size(), 302u);
    EXPECT_EQ(root.OpenStream(u"Other"), nullptr);
    const Bytes written = root.OpenStream(u"1Table")->CopyAll();
    EXPECT_EQ(std::count(written.begin(), written.end(), 0), 300);

    CFStream refused;
    // Compound file names may not contain a slash.
    EXPECT_EQ(ErrorOf([&] { refused.Create(&root, u"a/b"); }), ErrorCode::kWrite);

    const Document document;
    const Storage read = OpenCompoundFile(document.file);
    CFStream readOnly;
    readOnly.Open(&read, u"WordDocument");
    EXPECT_EQ(ErrorOf([&] { readOnly.Write(Ascii("x")); }), ErrorCode::kWrite);
    CFOleStream ole(&readOnly);
    // The OLE wrapper reports a refused write as a count of 0 rather than an error, and reading
    // still works afterwards.
    EXPECT_EQ(ole.Put(Ascii("x")), 0u);
    u8 bytes[5];
    EXPECT_EQ(ole.Get(bytes), 5u);
}

TEST(CFStream, FilesAreReadWrittenAndPositioned) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    const intptr_t handle = fileno(file);
    const Bytes bytes = Ascii("0123456789");
    EXPECT_TRUE(WriteAll(handle, bytes.data(), bytes.size(), 5));
    CFStream stream;
    stream.SetFile(handle);
    // The stream takes over the file's current position, which the write left at 10.
    EXPECT_EQ(stream.Tell(), 10u);
    EXPECT_EQ(stream.Seek(4, 0), 4u);
    char read[10] = {};
    EXPECT_EQ(stream.Read(read, 10), 6u);
    EXPECT_EQ(std::string_view(read, 6), "456789");
    // Files do not clamp as memory does: a seek before the start is an error.
    EXPECT_EQ(ErrorOf([&] { stream.Seek(-1, 0); }), ErrorCode::kInternal);
    std::fclose(file);

    // With 0 as its last argument WriteAll returns false on failure; with 9 the same failure
    // raises an error.
    EXPECT_FALSE(WriteAll(kNoFile, bytes.data(), bytes.size(), 0));
    EXPECT_EQ(ErrorOf([&] { WriteAll(kNoFile, bytes.data(), bytes.size(), 9); }), ErrorCode::kInternal);
    CFStream closed;
    closed.SetFile(kNoFile);
    EXPECT_EQ(ErrorOf([&] { closed.Seek(0, 0); }), ErrorCode::kInternal);
}

TEST(CFStream, CompoundFilesAreKnownByTheirSignatureAndSize) {
    Bytes bytes(513);
    const u8 signature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::copy(std::begin(signature), std::end(signature), bytes.begin());
    EXPECT_TRUE(IsCompoundFile(bytes.data(), 513));
    // The signature alone is not enough: the file must be longer than 512 bytes.
    EXPECT_FALSE(IsCompoundFile(bytes.data(), 512));
    // Spoiling the last of the eight signature bytes must be enough to refuse the file.
    bytes[7] = 0;
    EXPECT_FALSE(IsCompoundFile(bytes.data(), 513));
}

}  // namespace
}  // namespace pvword::test
