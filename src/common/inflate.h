#pragma once

#include "common/huffman.h"
#include "platform/base/containers.h"
#include "platform/base/types.h"

// A decoder of raw DEFLATE data ([RFC 1951]), as Word stores compressed metafiles and PNG pictures carry their image.
// The callers step over the two bytes of the zlib header; the Adler-32 trailer is never read.
namespace pvword {

class CFThreadRecord;

// Where the compressed bytes come from, a slice at a time.
class InflateSource {
public:
    // The next bytes, at most `limit` of them; empty when nothing is left.
    virtual ByteSpan NextSlice(size_t limit) = 0;

protected:
    ~InflateSource() = default;
};

class CFInflate {
public:
    // `compressedLength` bounds what is read from the source; `expectedSize` is the decoded size when the caller
    // knows it, else 0. The tables of the fixed code are kept in the thread record, or in the record of the import
    // that runs on this thread when it is null; with neither, each fixed block builds its own.
    CFInflate(InflateSource& source, u64 compressedLength, u32 expectedSize = 0,
              CFThreadRecord* threadRecord = nullptr);

    // Decodes blocks up to the final one: true when all decoded, false on bad data (a stored block longer than the
    // input among it), with the output holding what was decoded before the fault. Input that ends inside a
    // Huffman block, or a block header, throws error kRead.
    bool Inflate();

    // What was decoded.
    ByteSpan Output() const { return ByteSpan(m_output).first(m_written); }
    Bytes TakeOutput();

private:
    bool InflateStored();
    bool InflateFixed();
    bool InflateDynamic();
    bool ReadCodeLengths(HuffmanLookup lengthCode, std::span<u8> lengths);
    bool InflateCodes(HuffmanLookup literals, HuffmanLookup distances);
    bool CopyMatch(u32 length, u32 distance);

    // The bit reader: bits are taken from the least significant end of the buffer.
    void Refill();
    u32 PeekBits(unsigned count);
    void DropBits(unsigned count);
    u32 TakeBits(unsigned count);
    // The symbol of the next code; an invalid one when the bits are no code.
    HuffmanEntry Decode(HuffmanLookup table);
    ByteSpan NextBytes(size_t limit);

    MutableByteSpan Room(size_t count);

    InflateSource& m_source;
    u64 m_inputLeft;
    ByteSpan m_slice;
    u64 m_bitBuffer = 0;
    unsigned m_bitCount = 0;
    Bytes m_output;
    size_t m_written = 0;
    CFThreadRecord* m_threadRecord;
};

// A source over bytes in memory.
class SpanInflateSource final : public InflateSource {
public:
    explicit SpanInflateSource(ByteSpan bytes) : m_bytes(bytes) {}
    ByteSpan NextSlice(size_t limit) override;

private:
    ByteSpan m_bytes;
};

}  // namespace pvword
