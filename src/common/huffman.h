#pragma once

#include <span>

#include "platform/base/containers.h"
#include "platform/base/types.h"

// Canonical Huffman codes of RFC 1951 as lookup tables: a first level indexed by the next bits of the input, with
// second-level tables for the codes that are longer than the first level.
namespace pvword {

enum class HuffmanSymbol : u8 {
    kInvalid,     // no code of the set has these bits
    kLiteral,     // the value is the byte
    kEndOfBlock,  //
    kBase,        // the value is a length or distance base, `extraBits` more bits are added to it
    kLink,        // the value is the first entry of a second-level table indexed by `extraBits` more bits
};

struct HuffmanEntry {
    HuffmanSymbol symbol = HuffmanSymbol::kInvalid;
    u8 bits = 0;       // bits of the input that the entry consumes
    u8 extraBits = 0;  // see the symbol
    u16 value = 0;
};

// How the values of a code become entries: values below `literalCount` are literals (256 is the end of the block);
// the others index the base and extra-bit tables.
struct HuffmanAlphabet {
    u32 literalCount = 0;
    std::span<const u16> bases;
    std::span<const u8> extraBits;
};

constexpr unsigned kMaxCodeLength = 15;

// A built table as the decoder reads it.
struct HuffmanLookup {
    std::span<const HuffmanEntry> entries;
    unsigned firstLevelBits = 0;

    bool Empty() const { return entries.empty(); }
};

class HuffmanTable {
public:
    // False for lengths that oversubscribe the code space or exceed 15 bits. An incomplete set is accepted: the codes
    // that it lacks decode as invalid. A set of zeros gives an empty table.
    bool Build(std::span<const u8> lengths, const HuffmanAlphabet& alphabet, unsigned firstLevelBits);

    HuffmanLookup Lookup() const { return {m_entries, m_firstLevelBits}; }

private:
    HuffmanEntry EntryFor(u32 value, const HuffmanAlphabet& alphabet) const;

    Vector<HuffmanEntry> m_entries;
    unsigned m_firstLevelBits = 0;
};

}  // namespace pvword
