/*
 * Decompresses raw DEFLATE data block by block into one growing byte buffer. Input arrives in
 * slices, passes through a bit buffer and is taken as plain bits or as Huffman symbols; stored
 * blocks copy the bulk of their bytes from the slices directly. Matches copy from the output
 * itself, so what has been decoded must stay in the buffer until TakeOutput. Malformed data makes
 * the block methods return false, while input that runs out raises ErrorCode::kRead through
 * Require.
 */
#include "common/inflate.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <new>

#include "common/fixed_huffman.h"
#include "common/limits.h"
#include "frame/thread_record.h"
#include "platform/base/error.h"
#include "platform/base/heap.h"
#include "platform/base/record.h"

namespace pvword {
namespace {

enum class BlockType : u32 { kStored = 0, kFixed = 1, kDynamic = 2 };

// [RFC 1951] 3.2.5: the lengths and distances that the codes above the literals stand for.
constexpr std::array<u16, 29> kLengthBases = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                              31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
// Parallel to kLengthBases: symbol 266 is index 9, base 13 with one extra bit, so it stands for 13
// or 14.
constexpr std::array<u8, 29> kLengthExtraBits = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<u16, 30> kDistanceBases = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                                33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                                1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<u8, 30> kDistanceExtraBits = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                   6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

constexpr u32 kLiteralCount = 257;  // the bytes and the end of the block
constexpr HuffmanAlphabet kLiteralLengthAlphabet{kLiteralCount, kLengthBases, kLengthExtraBits};
constexpr HuffmanAlphabet kDistanceAlphabet{0, kDistanceBases, kDistanceExtraBits};
constexpr HuffmanAlphabet kCodeLengthAlphabet{19, {}, {}};

// [RFC 1951] 3.2.7: the order in which a dynamic block sends the lengths of the code-length code.
constexpr std::array<u8, 19> kCodeLengthOrder = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

constexpr u32 kMaxLiteralLengthCodes = 286;
constexpr u32 kMaxDistanceCodes = 30;

// The code-length symbols that repeat ([RFC 1951] 3.2.7).
constexpr u32 kRepeatPrevious = 16, kRepeatZeroShort = 17, kRepeatZeroLong = 18;

// First-level table sizes: most codes fit, and the tables stay small.
constexpr unsigned kLiteralLookupBits = 9;
constexpr unsigned kDistanceLookupBits = 6;
// The lengths of this code are sent in three bits, so none exceeds 7 and no second level arises.
constexpr unsigned kCodeLengthLookupBits = 7;

constexpr size_t kSliceSize = 4000;
// The least size of the buffer after it grows, so that small first writes do not each cause a
// resize.
constexpr size_t kOutputStep = 4000;

// Builds the table of a complete code whose every code fits the first level, into room of exactly that size.
template <size_t kSize>
void CopyTable(std::span<const u8> lengths, const HuffmanAlphabet& alphabet, std::array<HuffmanEntry, kSize>& room) {
    HuffmanTable table;
    const bool built = table.Build(lengths, alphabet, std::bit_width(kSize - 1));
    Require(built && table.Lookup().entries.size() == kSize, ErrorCode::kInternal);
    std::ranges::copy(table.Lookup().entries, room.begin());
}

// A heap block that FFree may release: the tables need no destructor.
template <class Table>
Table* NewHeapCopy(const Table& table) {
    return new (FAlloc(sizeof(Table))) Table(table);
}

}  // namespace

// [RFC 1951] 3.2.6.
void BuildFixedTables(FixedLiteralTable& literals, FixedDistanceTable& distances) {
    // Values 286 and 287 stand for no length but need their 8 bits here; leaving them out would
    // shift the first 9-bit code.
    std::array<u8, 288> literalLengths{};
    std::fill(literalLengths.begin(), literalLengths.begin() + 144, 8);
    std::fill(literalLengths.begin() + 144, literalLengths.begin() + 256, 9);
    std::fill(literalLengths.begin() + 256, literalLengths.begin() + 280, 7);
    std::fill(literalLengths.begin() + 280, literalLengths.end(), 8);
    std::array<u8, kMaxDistanceCodes> distanceLengths;
    // These are 30 of the 32 five-bit codes; the other two keep invalid entries.
    distanceLengths.fill(5);
    CopyTable(literalLengths, kLiteralLengthAlphabet, literals.entries);
    CopyTable(distanceLengths, kDistanceAlphabet, distances.entries);
}

void FixedTablesOf(CFThreadRecord& record, HuffmanLookup& literals, HuffmanLookup& distances) {
    if (record.fixedLiteralTable == nullptr || record.fixedDistanceTable == nullptr) {
        FixedLiteralTable builtLiterals;
        FixedDistanceTable builtDistances;
        BuildFixedTables(builtLiterals, builtDistances);
        record.FreeFixedTables();
        record.fixedLiteralTable = NewHeapCopy(builtLiterals);
        try {
            record.fixedDistanceTable = NewHeapCopy(builtDistances);
        } catch (...) {
            // Takes back the first table when the second allocation fails, so that the record
            // holds both or neither.
            record.FreeFixedTables();
            throw;
        }
    }
    literals = {static_cast<const FixedLiteralTable*>(record.fixedLiteralTable)->entries, kFixedLiteralBits};
    distances = {static_cast<const FixedDistanceTable*>(record.fixedDistanceTable)->entries, kFixedDistanceBits};
}

ByteSpan SpanInflateSource::NextSlice(size_t limit) {
    const ByteSpan slice = m_bytes.first(std::min(limit, m_bytes.size()));
    m_bytes = m_bytes.subspan(slice.size());
    return slice;
}

// The expected size only presizes the buffer: Room grows it when the data is longer, and
// TakeOutput cuts it when the data is shorter.
CFInflate::CFInflate(InflateSource& source, u64 compressedLength, u32 expectedSize, CFThreadRecord* threadRecord)
    : m_source(source), m_inputLeft(compressedLength), m_threadRecord(threadRecord) {
    // A size that the input could not yield is not believed, so a damaged header cannot make us allocate it.
    if (expectedSize / kMaxDeflateExpansion <= compressedLength) m_output.resize(expectedSize);
}

Bytes CFInflate::TakeOutput() {
    m_output.resize(m_written);
    m_written = 0;
    return std::move(m_output);
}

bool CFInflate::Inflate() {
    for (bool last = false; !last;) {
        last = TakeBits(1) == 1;
        // Type bits of 3 match no case and leave this false.
        bool decoded = false;
        switch (static_cast<BlockType>(TakeBits(2))) {
            case BlockType::kStored: decoded = InflateStored(); break;
            case BlockType::kFixed: decoded = InflateFixed(); break;
            case BlockType::kDynamic: decoded = InflateDynamic(); break;
        }
        if (!decoded) return false;
    }
    return true;
}

// --- Input ---

ByteSpan CFInflate::NextBytes(size_t limit) {
    if (!m_slice.empty()) {
        const ByteSpan bytes = m_slice.first(std::min(limit, m_slice.size()));
        m_slice = m_slice.subspan(bytes.size());
        return bytes;
    }
    if (m_inputLeft == 0) return {};
    const ByteSpan bytes = m_source.NextSlice(std::min<u64>(limit, m_inputLeft));
    // An empty slice before the announced length ends the input for good; the source is not asked
    // again.
    m_inputLeft = bytes.empty() ? 0 : m_inputLeft - bytes.size();
    return bytes;
}

// Loads whole bytes until the buffer holds more than 56 bits. Eight at a time where the slice has them: the bits of
// the last, partly loaded byte lie above the count and are loaded again, unchanged, by the next refill.
void CFInflate::Refill() {
    if (m_slice.size() >= sizeof(u64)) {
        u64 word;
        std::memcpy(&word, m_slice.data(), sizeof(word));
        m_bitBuffer |= word << m_bitCount;
        // With 10 bits held, 6 bytes are counted, which gives 58 bits, and bits 58 to 63 already
        // show the low bits of the seventh byte. At most 7 of the 8 bytes are counted, so that the
        // partly loaded byte is still in the slice.
        const unsigned loaded = (63 - m_bitCount) / 8;
        m_slice = m_slice.subspan(loaded);
        m_bitCount += 8 * loaded;
        return;
    }
    while (m_bitCount <= 56) {
        if (m_slice.empty()) m_slice = NextBytes(kSliceSize);
        if (m_slice.empty()) return;
        m_bitBuffer |= u64{m_slice[0]} << m_bitCount;
        m_slice = m_slice.subspan(1);
        m_bitCount += 8;
    }
}

// Past the end of the input the bits read as zeros; only consuming them is an error.
u32 CFInflate::PeekBits(unsigned count) { return static_cast<u32>(m_bitBuffer & ((u64{1} << count) - 1)); }

void CFInflate::DropBits(unsigned count) {
    Require(count <= m_bitCount, ErrorCode::kRead);
    m_bitBuffer >>= count;
    m_bitCount -= count;
}

// A count of 0 gives 0, so entries without extra bits need no case of their own.
u32 CFInflate::TakeBits(unsigned count) {
    if (m_bitCount < count) Refill();
    const u32 bits = PeekBits(count);
    DropBits(count);
    return bits;
}

HuffmanEntry CFInflate::Decode(HuffmanLookup table) {
    if (table.Empty()) return {};
    // A code has at most 15 bits over both levels, so no refill is needed between a link and its
    // second-level table.
    if (m_bitCount < 2 * kMaxCodeLength) Refill();
    HuffmanEntry entry = table.entries[PeekBits(table.firstLevelBits)];
    if (entry.symbol == HuffmanSymbol::kLink) {
        DropBits(entry.bits);
        entry = table.entries[entry.value + PeekBits(entry.extraBits)];
    }
    // Bits that are no code may only be the zeros past the end.
    Require(entry.symbol != HuffmanSymbol::kInvalid || m_bitCount >= kMaxCodeLength, ErrorCode::kRead);
    DropBits(entry.bits);
    return entry;
}

// --- Output ---

MutableByteSpan CFInflate::Room(size_t count) {
    // Doubling keeps many one-byte writes cheap: a full buffer of 4000 goes to 8000. The new bytes
    // count only once the caller advances m_written, and a later call may move the buffer.
    if (m_output.size() - m_written < count) {
        m_output.resize(std::max({2 * m_output.size(), m_written + count, kOutputStep}));
    }
    return MutableByteSpan(m_output).subspan(m_written, count);
}

bool CFInflate::CopyMatch(u32 length, u32 distance) {
    if (distance > m_written) return false;
    u8* to = Room(length).data();
    // Taken only after Room, which may have moved the buffer.
    const u8* from = to - distance;
    if (distance >= length) {
        std::memcpy(to, from, length);
    } else {
        // With "abc" written, distance 3 and length 7 add "abcabca". The bytes must go one by one
        // in ascending order, because later ones read what earlier ones wrote.
        for (u32 i = 0; i < length; ++i) to[i] = from[i];  // an overlap repeats the last `distance` bytes
    }
    m_written += length;
    return true;
}

// --- Blocks ---

// [RFC 1951] 3.2.4.
bool CFInflate::InflateStored() {
    // Refill adds whole bytes, so the remainder of the count is what is left of the current byte.
    DropBits(m_bitCount % 8);
    const u32 length = TakeBits(16);
    if ((TakeBits(16) ^ 0xFFFF) != length) return false;
    // Bytes can be waiting in three places: the bit buffer, the slice and the source. The test
    // comes before Room, so a false length allocates nothing.
    if (length > m_bitCount / 8 + m_slice.size() + m_inputLeft) return false;  // more than the input holds
    MutableByteSpan to = Room(length);
    // Bytes already in the bit buffer precede those in the slice. The count is a multiple of 8
    // here, so TakeBits does not refill.
    for (; !to.empty() && m_bitCount != 0; to = to.subspan(1)) to[0] = static_cast<u8>(TakeBits(8));
    // Otherwise the next Refill would OR new bytes over these stale bits.
    if (m_bitCount == 0) m_bitBuffer = 0;  // the bytes loaded ahead are copied from the slice below
    while (!to.empty()) {
        const ByteSpan bytes = NextBytes(to.size());
        Require(!bytes.empty(), ErrorCode::kRead);
        to = to.subspan(CopyBytes(to, bytes));
    }
    m_written += length;
    return true;
}

bool CFInflate::InflateFixed() {
    if (CFThreadRecord* record = m_threadRecord ? m_threadRecord : FindThreadRecord()) {
        HuffmanLookup literals, distances;
        FixedTablesOf(*record, literals, distances);
        return InflateCodes(literals, distances);
    }
    // Without a thread record there is nowhere to keep the tables, and they are built anew for
    // each fixed block.
    FixedLiteralTable literals;
    FixedDistanceTable distances;
    BuildFixedTables(literals, distances);
    return InflateCodes({literals.entries, kFixedLiteralBits}, {distances.entries, kFixedDistanceBits});
}

// [RFC 1951] 3.2.7.
bool CFInflate::InflateDynamic() {
    const u32 literalCount = TakeBits(5) + kLiteralCount;
    const u32 distanceCount = TakeBits(5) + 1;
    const u32 codeLengthCount = TakeBits(4) + 4;
    // Five bits reach 288 and 32, more than `lengths` below has room for.
    if (literalCount > kMaxLiteralLengthCodes || distanceCount > kMaxDistanceCodes) return false;

    std::array<u8, kCodeLengthOrder.size()> codeLengthLengths{};
    // Lengths that are not sent stay 0, which means no code. The count is at most 19, the size of
    // the order table.
    for (u32 i = 0; i < codeLengthCount; ++i) codeLengthLengths[kCodeLengthOrder[i]] = static_cast<u8>(TakeBits(3));
    HuffmanTable lengthCode;
    if (!lengthCode.Build(codeLengthLengths, kCodeLengthAlphabet, kCodeLengthLookupBits)) return false;

    std::array<u8, kMaxLiteralLengthCodes + kMaxDistanceCodes> lengths{};
    // Literal and distance lengths are read as one run, since a repeat may cross from one into the
    // other.
    const std::span<u8> used = std::span(lengths).first(literalCount + distanceCount);
    if (!ReadCodeLengths(lengthCode.Lookup(), used)) return false;
    HuffmanTable literals, distances;
    // Distance lengths of all zeros give an empty table, which suits a block of literals; a match
    // would then decode its distance as invalid and fail.
    return literals.Build(used.first(literalCount), kLiteralLengthAlphabet, kLiteralLookupBits) &&
           distances.Build(used.subspan(literalCount), kDistanceAlphabet, kDistanceLookupBits) &&
           InflateCodes(literals.Lookup(), distances.Lookup());
}

bool CFInflate::ReadCodeLengths(HuffmanLookup lengthCode, std::span<u8> lengths) {
    u8 previous = 0;
    for (size_t at = 0; at < lengths.size();) {
        const HuffmanEntry entry = Decode(lengthCode);
        if (entry.symbol != HuffmanSymbol::kLiteral) return false;
        if (entry.value < kRepeatPrevious) {
            previous = lengths[at++] = static_cast<u8>(entry.value);
            continue;
        }
        u32 count = 0;
        if (entry.value == kRepeatPrevious) count = 3 + TakeBits(2);
        if (entry.value == kRepeatZeroShort) count = 3 + TakeBits(3);
        if (entry.value == kRepeatZeroLong) count = 11 + TakeBits(7);
        // Zero runs reset the value for this fill and for a later repeat of the previous length.
        if (entry.value != kRepeatPrevious) previous = 0;
        // Symbol 18 with all seven extra bits set asks for 138 lengths; a run past the end fails
        // instead of being cut.
        if (count > lengths.size() - at) return false;
        std::fill_n(lengths.begin() + at, count, previous);
        at += count;
    }
    return true;
}

bool CFInflate::InflateCodes(HuffmanLookup literals, HuffmanLookup distances) {
    for (;;) {
        const HuffmanEntry entry = Decode(literals);
        if (entry.symbol == HuffmanSymbol::kLiteral) {
            Room(1)[0] = static_cast<u8>(entry.value);
            ++m_written;
        } else if (entry.symbol == HuffmanSymbol::kBase) {
            // The extra bits of the length precede the distance code in the stream, so they must
            // be taken before the next Decode.
            const u32 length = entry.value + TakeBits(entry.extraBits);
            const HuffmanEntry distance = Decode(distances);
            if (distance.symbol != HuffmanSymbol::kBase) return false;
            if (!CopyMatch(length, distance.value + TakeBits(distance.extraBits))) return false;
        } else {
            // An invalid symbol ends the block too, but as a failure.
            return entry.symbol == HuffmanSymbol::kEndOfBlock;
        }
    }
}

}  // namespace pvword
