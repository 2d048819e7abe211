/*
 * Builds decoding tables from a list of code lengths alone. The lengths are counted and checked,
 * canonical codes are assigned in value order, and each bit-reversed code is spread over the table
 * positions whose low bits equal it. Codes longer than the first level go through a link entry to
 * a second-level table, which is sized in a first pass over the lengths and filled in a second.
 */
#include "common/huffman.h"

#include <algorithm>
#include <array>

namespace pvword {
namespace {

constexpr u32 kEndOfBlockValue = 256;

using LengthCounts = std::array<u32, kMaxCodeLength + 1>;

// False when the lengths ask for more codes than bits allow ([RFC 1951] 3.2.2).
bool CountLengths(std::span<const u8> lengths, LengthCounts& counts) {
    counts.fill(0);
    for (const u8 length : lengths) {
        if (length > kMaxCodeLength) return false;
        ++counts[length];
    }
    i64 room = 1;
    for (unsigned length = 1; length <= kMaxCodeLength; ++length) {
        // The room is the number of codes of this length still free. Two codes of length 1 leave
        // 0; a third gives -1 and fails. Room left at the end is accepted.
        room = 2 * room - counts[length];
        if (room < 0) return false;
    }
    return true;
}

// The first code of each length, in the canonical order of [RFC 1951] 3.2.2.
LengthCounts FirstCodes(const LengthCounts& counts) {
    LengthCounts next{};
    u32 code = 0;
    for (unsigned length = 1; length <= kMaxCodeLength; ++length) {
        // Lengths 2, 1, 3, 3 give the first codes 0, 2 and 6 for lengths 1 to 3. Unused values,
        // counted in counts[0], add only counts[0] << length, which lies above the bits that
        // Reversed reads.
        code = (code + counts[length - 1]) << 1;
        next[length] = code;
    }
    return next;
}

// Codes are sent from their most significant bit on, while the input is read from the least significant bit.
u32 Reversed(u32 code, unsigned length) {
    u32 reversed = 0;
    for (unsigned i = 0; i < length; ++i, code >>= 1) reversed = (reversed << 1) | (code & 1);
    return reversed;
}

// The step is a number of bits. A 2-bit code with the reversed value 1 fills positions 1, 5, 9 and
// 13 of a 16-entry table, so it is found whatever bits follow it.
void FillEvery(std::span<HuffmanEntry> table, u32 first, unsigned step, const HuffmanEntry& entry) {
    for (size_t at = first; at < table.size(); at += size_t{1} << step) table[at] = entry;
}

}  // namespace

HuffmanEntry HuffmanTable::EntryFor(u32 value, const HuffmanAlphabet& alphabet) const {
    if (value < alphabet.literalCount) {
        const auto symbol = value == kEndOfBlockValue ? HuffmanSymbol::kEndOfBlock : HuffmanSymbol::kLiteral;
        return {symbol, 0, 0, static_cast<u16>(value)};
    }
    const u32 index = value - alphabet.literalCount;
    // Values 286 and 287 of the fixed code lie past the 29 length bases and become invalid
    // entries.
    if (index >= alphabet.bases.size()) return {};
    return {HuffmanSymbol::kBase, 0, alphabet.extraBits[index], alphabet.bases[index]};
}

bool HuffmanTable::Build(std::span<const u8> lengths, const HuffmanAlphabet& alphabet, unsigned firstLevelBits) {
    m_entries.clear();
    m_firstLevelBits = 0;
    LengthCounts counts;
    if (!CountLengths(lengths, counts)) return false;
    const auto used = [&](unsigned length) { return counts[length] != 0; };
    unsigned shortest = 1, longest = kMaxCodeLength;
    while (shortest <= kMaxCodeLength && !used(shortest)) ++shortest;
    if (shortest > kMaxCodeLength) return true;
    while (!used(longest)) --longest;
    const unsigned root = std::clamp(firstLevelBits, shortest, longest);

    // The longest code behind each first-level entry sizes its second-level table.
    LengthCounts next = FirstCodes(counts);
    Vector<u8> deepest(size_t{1} << root, 0);
    for (const u8 length : lengths) {
        if (length > root) {
            u8& depth = deepest[Reversed(next[length]++, length) & ((1u << root) - 1)];
            depth = std::max(depth, length);
        }
    }
    m_entries.assign(size_t{1} << root, HuffmanEntry{});
    for (u32 prefix = 0; prefix < deepest.size(); ++prefix) {
        if (deepest[prefix] == 0) continue;
        const unsigned subBits = deepest[prefix] - root;
        m_entries[prefix] = {HuffmanSymbol::kLink, static_cast<u8>(root), static_cast<u8>(subBits),
                             static_cast<u16>(m_entries.size())};
        m_entries.resize(m_entries.size() + (size_t{1} << subBits));
    }

    // The first pass advanced the codes of the longer lengths; both passes must hand them out from
    // the same start.
    next = FirstCodes(counts);
    for (u32 value = 0; value < lengths.size(); ++value) {
        const unsigned length = lengths[value];
        if (length == 0) continue;
        const u32 code = Reversed(next[length]++, length);
        HuffmanEntry entry = EntryFor(value, alphabet);
        if (length <= root) {
            entry.bits = static_cast<u8>(length);
            FillEvery(std::span(m_entries).first(size_t{1} << root), code, length, entry);
            continue;
        }
        const HuffmanEntry& link = m_entries[code & ((1u << root) - 1)];
        // The link consumes the first `root` bits, so this entry counts only the rest: a 12-bit
        // code with a root of 9 takes 9 and then 3.
        entry.bits = static_cast<u8>(length - root);
        FillEvery(std::span(m_entries).subspan(link.value, size_t{1} << link.extraBits), code >> root, length - root,
                  entry);
    }
    m_firstLevelBits = root;
    return true;
}

}  // namespace pvword
