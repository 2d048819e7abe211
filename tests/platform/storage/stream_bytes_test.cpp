#include "platform/storage/stream_bytes.h"

#include <gtest/gtest.h>

#include "platform/storage/compound_file.h"
#include "support/bytes.h"
#include "support/raw_compound_file.h"

namespace pvword::test {
namespace {

constexpr size_t kStreamSize = 5000;  // ten sectors of 512 bytes, the last one short

Bytes Pattern(size_t size) {
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<u8>(i * 7 + 1 + i / 251);
    return bytes;
}

// A version 3 file with one stream, its sectors together or each apart from the next.
Bytes FileWithStream(ByteSpan data, bool scattered) {
    RawCompoundFile raw;
    raw.Entry(0).child = raw.AddEntry(u"Body", EntryType::kStream, raw.AddChain(data, scattered), data.size());
    return raw.Build();
}

bool Within(ByteSpan part, ByteSpan whole) {
    return part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size();
}

TEST(StreamBytes, ReadsInPlaceWhatLiesInOnePieceAndGathersTheRest) {
    const Bytes data = Pattern(kStreamSize);
    const Bytes scattered = FileWithStream(data, true);
    const StreamBytes stream(OpenCompoundFile(scattered).OpenStream(u"Body"));
    ASSERT_EQ(stream.Size(), kStreamSize);
    struct Case {
        u64 offset, count;
        bool inPlace;
    };
    const Case cases[] = {
        {0, 512, true},           // the first sector
        {1030, 400, true},        // inside the third
        {510, 4, false},          // across the first boundary
        {100, 3000, false},       // across several
        {0, kStreamSize, false},  // all of it
        {kStreamSize - 8, 8, true},
        {kStreamSize, 0, true},
    };
    for (const Case& c : cases) {
        Bytes scratch;
        const ByteSpan bytes = stream.Read(c.offset, c.count, scratch);
        EXPECT_TRUE(SameBytes(bytes, ByteSpan(data).subspan(c.offset, c.count))) << c.offset;
        if (c.count != 0) {
            EXPECT_EQ(Within(bytes, scattered), c.inPlace) << c.offset;
        }
        EXPECT_EQ(scratch.empty(), c.inPlace) << c.offset;
    }

    // The same stream in one piece never needs the scratch buffer.
    const Bytes together = FileWithStream(data, false);
    const StreamBytes whole(OpenCompoundFile(together).OpenStream(u"Body"));
    Bytes scratch;
    EXPECT_TRUE(Within(whole.Read(510, 4, scratch), together));
    EXPECT_TRUE(SameBytes(whole.Read(0, kStreamSize, scratch), data));
    EXPECT_TRUE(scratch.empty());
}

TEST(StreamBytes, AReadBeyondTheEndIsAShortRead) {
    const Bytes data = Pattern(kStreamSize);
    const Bytes scattered = FileWithStream(data, true);
    const StreamBytes pieces(OpenCompoundFile(scattered).OpenStream(u"Body"));
    const StreamBytes plain{ByteSpan(data)};
    const std::pair<u64, u64> beyond[] = {
        {kStreamSize - 1, 2}, {kStreamSize + 1, 0}, {0, kStreamSize + 1}, {~u64{0}, 2}, {2, ~u64{0}}};
    for (const StreamBytes* stream : {&pieces, &plain}) {
        for (const auto& [offset, count] : beyond) {
            Bytes scratch;
            EXPECT_FALSE(stream->Has(offset, count)) << offset;
            EXPECT_EQ(ErrorOf([&] { stream->Read(offset, count, scratch); }), ErrorCode::kRead) << offset;
        }
        EXPECT_TRUE(stream->Has(kStreamSize, 0));
    }
}

// A file cut off inside the stream fails as a copy of the stream would, before anything is read.
TEST(StreamBytes, AStreamThatTheFileLacksPartOfIsAShortRead) {
    Bytes cut = FileWithStream(Pattern(kStreamSize), true);
    cut.resize(cut.size() - 1500);
    const StreamHandle body = OpenCompoundFile(cut).OpenStream(u"Body");
    EXPECT_EQ(ErrorOf([&] { StreamBytes{body}; }), ErrorCode::kRead);
}

}  // namespace
}  // namespace pvword::test
