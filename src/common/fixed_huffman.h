#pragma once

#include <array>

#include "common/huffman.h"

// The fixed code of DEFLATE ([RFC 1951] 3.2.6) as two tables of plain entries. They are built once for each import
// and kept in its thread record, which frees them as heap blocks.
namespace pvword {

class CFThreadRecord;

// Every fixed literal/length code has at most 9 bits and every distance code 5, so one level holds them all.
constexpr unsigned kFixedLiteralBits = 9;
constexpr unsigned kFixedDistanceBits = 5;

struct FixedLiteralTable {
    std::array<HuffmanEntry, size_t{1} << kFixedLiteralBits> entries;
};

struct FixedDistanceTable {
    std::array<HuffmanEntry, size_t{1} << kFixedDistanceBits> entries;
};

static_assert(std::is_trivially_destructible_v<FixedLiteralTable> &&
              std::is_trivially_destructible_v<FixedDistanceTable>);

void BuildFixedTables(FixedLiteralTable& literals, FixedDistanceTable& distances);

// The record's tables, built on first use; they stay until the record frees them.
void FixedTablesOf(CFThreadRecord& record, HuffmanLookup& literals, HuffmanLookup& distances);

}  // namespace pvword
