#include "common/inflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>

#include "common/stream_inflate_source.h"
#include "frame/thread_record.h"
#include "platform/base/record.h"
#include "support/bytes.h"

namespace pvword::test {
namespace {

Bytes Deflate(ByteSpan data, int level, int strategy) {
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, level, Z_DEFLATED, -15, 9, strategy), Z_OK);
    Bytes out(deflateBound(&stream, data.size()) + data.size() / 64 + 64);
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

Bytes RandomBytes(size_t count, unsigned seed) {
    std::mt19937 random(seed);
    Bytes bytes(count);
    for (u8& byte : bytes) byte = static_cast<u8>(random());
    return bytes;
}

Bytes Text(size_t count) {
    constexpr std::string_view kWords[] = {"the ",  "quick ", "brown ", "fox ", "jumps ",
                                           "over ", "a ",     "lazy ",  "dog\n"};
    std::mt19937 random(7);
    Bytes bytes;
    while (bytes.size() < count) {
        const std::string_view word = kWords[random() % std::size(kWords)];
        bytes.insert(bytes.end(), word.begin(), word.end());
    }
    bytes.resize(count);
    return bytes;
}

// Hands out the input a few bytes at a time, so that every refill path is taken.
class TrickleSource final : public InflateSource {
public:
    TrickleSource(ByteSpan bytes, size_t step) : m_bytes(bytes), m_step(step) {}
    ByteSpan NextSlice(size_t limit) override {
        const ByteSpan slice = m_bytes.first(std::min({limit, m_step, m_bytes.size()}));
        m_bytes = m_bytes.subspan(slice.size());
        return slice;
    }

private:
    ByteSpan m_bytes;
    size_t m_step;
};

struct Decoded {
    bool complete;
    Bytes output;
};

Decoded Inflate(ByteSpan compressed, u32 expectedSize = 0, CFThreadRecord* record = nullptr) {
    SpanInflateSource source(compressed);
    CFInflate inflate(source, compressed.size(), expectedSize, record);
    const bool complete = inflate.Inflate();
    return {complete, inflate.TakeOutput()};
}

// Bits in the order in which DEFLATE sends them: fields from their least significant bit on.
class BitWriter {
public:
    BitWriter& Put(u32 value, unsigned count) {
        for (unsigned i = 0; i < count; ++i) PutBit((value >> i) & 1);
        return *this;
    }
    // A Huffman code, sent from its most significant bit on.
    BitWriter& Code(u32 code, unsigned length) {
        for (unsigned i = length; i-- > 0;) PutBit((code >> i) & 1);
        return *this;
    }
    Bytes Done() const { return m_bytes; }

private:
    void PutBit(u32 bit) {
        if (m_used % 8 == 0) m_bytes.push_back(0);
        m_bytes.back() |= static_cast<u8>(bit << (m_used++ % 8));
    }
    Bytes m_bytes;
    size_t m_used = 0;
};

// Fixed-code literals below 144 are 0x30 + the byte in 8 bits; lengths 3 to 10 are 7-bit codes 1 to 8.
BitWriter& FixedLiteral(BitWriter& bits, u8 byte) { return bits.Code(0x30 + byte, 8); }

TEST(Inflate, AgreesWithZlibOnEveryKindOfBlock) {
    struct Case {
        int level;
        int strategy;
    };
    constexpr Case kCases[] = {{0, Z_DEFAULT_STRATEGY},
                               {1, Z_DEFAULT_STRATEGY},
                               {6, Z_DEFAULT_STRATEGY},
                               {9, Z_DEFAULT_STRATEGY},
                               {6, Z_FIXED},
                               {6, Z_HUFFMAN_ONLY},
                               {6, Z_RLE},
                               {9, Z_FILTERED}};
    const Bytes inputs[] = {RandomBytes(100000, 1), Text(200000), Bytes(70000, 'x'), Text(1), Bytes{}};
    for (const Case& row : kCases) {
        for (const Bytes& input : inputs) {
            const Bytes compressed = Deflate(input, row.level, row.strategy);
            const Decoded decoded = Inflate(compressed);
            EXPECT_TRUE(decoded.complete) << row.level << "/" << row.strategy << " of " << input.size();
            EXPECT_TRUE(decoded.output == input) << row.level << "/" << row.strategy << " of " << input.size();
        }
    }
}

TEST(Inflate, ReadsInputInAnySlices) {
    const Bytes input = Text(50000);
    for (const int level : {0, 6}) {
        const Bytes compressed = Deflate(input, level, Z_DEFAULT_STRATEGY);
        for (const size_t step : {1u, 3u, 4000u}) {
            TrickleSource source(compressed, step);
            CFInflate inflate(source, compressed.size(), static_cast<u32>(input.size()));
            EXPECT_TRUE(inflate.Inflate());
            EXPECT_TRUE(SameBytes(inflate.Output(), input)) << level << " " << step;
        }
    }
}

TEST(Inflate, ReadsFromAStreamUpToTheCompressedLength) {
    const Bytes text = Text(30000);
    Bytes stored = Hex("78 9C");  // the zlib header that the callers step over
    const Bytes compressed = Deflate(text, 6, Z_DEFAULT_STRATEGY);
    stored.insert(stored.end(), compressed.begin(), compressed.end());
    stored.insert(stored.end(), 100, 0xEE);  // what follows the compressed data is never read
    CFStream stream;
    stream.SetMemory(stored);
    stream.Seek(2, 0);
    StreamInflateSource source(stream);
    CFInflate inflate(source, compressed.size());
    EXPECT_TRUE(inflate.Inflate());
    EXPECT_TRUE(SameBytes(inflate.Output(), text));
    EXPECT_LE(stream.Tell(), 2 + compressed.size());
}

TEST(Inflate, DecodesHandMadeFixedBlocks) {
    BitWriter literal;
    literal.Put(1, 1).Put(1, 2);
    EXPECT_EQ(Inflate(FixedLiteral(literal, 0x41).Code(0, 7).Done()).output, Hex("41"));

    // One literal, then length 10 (code 264) at distance 1 (code 0).
    BitWriter match;
    match.Put(1, 1).Put(1, 2);
    FixedLiteral(match, 'z').Code(8, 7).Code(0, 5).Code(0, 7);
    const Decoded repeated = Inflate(match.Done());
    EXPECT_TRUE(repeated.complete);
    EXPECT_EQ(repeated.output, Bytes(11, 'z'));

    // A distance before the first byte is bad data.
    BitWriter before;
    before.Put(1, 1).Put(1, 2);
    FixedLiteral(before, 'z').Code(8, 7).Code(1, 5).Code(0, 7);
    EXPECT_FALSE(Inflate(before.Done()).complete);
}

TEST(Inflate, RejectsBadHeaders) {
    EXPECT_FALSE(Inflate(BitWriter().Put(1, 1).Put(3, 2).Put(0, 5).Done()).complete);  // block type 3
    const Bytes mismatch = Hex("01 0A 00 F0 FF 00 01 02 03 04 05 06 07 08 09");
    EXPECT_FALSE(Inflate(mismatch).complete);
    EXPECT_FALSE(Inflate(BitWriter().Put(1, 1).Put(2, 2).Put(0, 5).Put(30, 5).Put(0, 4).Done()).complete);
    EXPECT_FALSE(Inflate(BitWriter().Put(1, 1).Put(2, 2).Put(30, 5).Put(0, 5).Put(0, 4).Done()).complete);
}

TEST(Inflate, KeepsWhatCameBeforeAFault) {
    Bytes stream = Deflate(Text(1000), 0, Z_DEFAULT_STRATEGY);  // one final stored block
    stream[0] = 0;                                              // no longer final
    stream.push_back(0x07);                                     // then block type 3
    const Decoded decoded = Inflate(stream);
    EXPECT_FALSE(decoded.complete);
    EXPECT_EQ(decoded.output, Text(1000));
}

TEST(Inflate, InputThatEndsInsideABlockIsAReadError) {
    const Bytes text = Text(20000);
    for (const int level : {0, 1, 9}) {
        const Bytes compressed = Deflate(text, level, Z_DEFAULT_STRATEGY);
        for (const size_t cut : {size_t{1}, size_t{3}, compressed.size() / 2, compressed.size() - 1}) {
            const ByteSpan part = ByteSpan(compressed).first(cut);
            // A stored block that claims more than the input holds is refused before it is copied.
            const bool insideStoredData = level == 0 && cut > 5;
            if (insideStoredData) {
                EXPECT_FALSE(Inflate(part).complete) << "cut at " << cut;
            } else {
                EXPECT_EQ(ErrorOf([&] { Inflate(part); }), ErrorCode::kRead) << level << " cut at " << cut;
            }
        }
    }
    EXPECT_EQ(ErrorOf([] { Inflate({}); }), ErrorCode::kRead);
}

TEST(Inflate, FinalStoredBlockAtTheEndIsDecoded) {
    const Bytes compressed = Deflate(Hex("01 02 03"), 0, Z_DEFAULT_STRATEGY);
    ASSERT_EQ(compressed.size(), 8u);  // the header byte, LEN, NLEN and the data
    const Decoded decoded = Inflate(compressed);
    EXPECT_TRUE(decoded.complete);
    EXPECT_EQ(decoded.output, Hex("01 02 03"));
}

TEST(Inflate, OutputGrowsWithoutAnExpectedSizeAndIgnoresAnImpossibleOne) {
    const Bytes input = RandomBytes(9000, 3);
    const Bytes compressed = Deflate(input, 6, Z_DEFAULT_STRATEGY);
    EXPECT_EQ(Inflate(compressed).output, input);
    EXPECT_EQ(Inflate(compressed, 0xFFFFFFF0).output, input);
    EXPECT_EQ(Inflate(compressed, 100).output, input);
}

TEST(Inflate, FixedTablesAreBuiltOnceForEachThreadRecord) {
    const Bytes text = Text(5000);
    const Bytes compressed = Deflate(text, 6, Z_FIXED);
    CFThreadRecord record;
    EXPECT_EQ(Inflate(compressed, 0, &record).output, text);
    ASSERT_NE(record.fixedLiteralTable, nullptr);
    ASSERT_NE(record.fixedDistanceTable, nullptr);
    {
        HeapWatch watch;
        EXPECT_EQ(Inflate(compressed, static_cast<u32>(text.size()), &record).output, text);
        EXPECT_EQ(watch.Allocations(), 1u);  // only the output
    }
    // Without a record given, the one of the import that runs on this thread keeps them.
    CFThreadRecord registered;
    RegisterThreadRecord(registered);
    EXPECT_EQ(Inflate(compressed).output, text);
    EXPECT_NE(registered.fixedLiteralTable, nullptr);
    UnregisterThreadRecord(registered);
    // With no record at all the block still decodes.
    EXPECT_EQ(Inflate(compressed).output, text);
}

TEST(Inflate, CorruptStreamsFailCleanly) {
    const Bytes text = Text(3000);
    for (const int strategy : {Z_DEFAULT_STRATEGY, Z_FIXED}) {
        const Bytes compressed = Deflate(text, 9, strategy);
        for (size_t at = 0; at < compressed.size(); ++at) {
            for (const u8 flip : {0x01, 0x80, 0xFF}) {
                Bytes corrupt = compressed;
                corrupt[at] ^= flip;
                const ErrorCode error = ErrorOf([&] {
                    const Decoded decoded = Inflate(corrupt, static_cast<u32>(text.size()));
                    EXPECT_LE(decoded.output.size(), 2 * text.size() + 258 * corrupt.size());
                });
                EXPECT_TRUE(error == ErrorCode::kNone || error == ErrorCode::kRead) << at;
            }
        }
    }
}

TEST(Inflate, SurvivesEveryFailedAllocation) {
    for (const int strategy : {Z_DEFAULT_STRATEGY, Z_FIXED}) {
        const Bytes compressed = Deflate(Text(30000), 6, strategy);
        for (u64 failing = 1;; ++failing) {
            CFThreadRecord record;
            HeapWatch watch(failing);
            try {
                EXPECT_EQ(Inflate(compressed, 0, &record).output.size(), 30000u);
            } catch (const std::bad_alloc&) {
            }
            record.FreeFixedTables();
            EXPECT_EQ(watch.LiveBlocks(), 0);
            if (!watch.HasFailedOne()) break;
        }
    }
}

}  // namespace
}  // namespace pvword::test
