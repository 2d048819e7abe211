#pragma once

#include <optional>

#include "platform/base/types.h"

// The tab-change sprms of the older formats may claim the wrong length; the counts in their operands tell the
// length that they need. Each takes the bytes after the length byte.
namespace pvword {

// sprmPChgTabsPapx: u8 deletions, i16 positions, u8 additions, i16 positions and u8 tbds; nullopt when the count of
// additions lies beyond the bytes.
inline std::optional<size_t> ChgTabsPapxNeeds(ByteSpan rest) {
    if (rest.empty() || 2 * size_t{rest[0]} + 1 >= rest.size()) return std::nullopt;
    return 2 * size_t{rest[0]} + 3 * size_t{rest[2 * size_t{rest[0]} + 1]} + 2;
}

// sprmPChgTabs: as above with a close tolerance for each deletion; nullopt when it does not fit in the bytes.
inline std::optional<size_t> ChgTabsNeeds(ByteSpan rest) {
    if (rest.empty() || 4 * size_t{rest[0]} + 1 >= rest.size()) return std::nullopt;
    const size_t needed = 4 * size_t{rest[0]} + 3 * size_t{rest[4 * size_t{rest[0]} + 1]} + 2;
    return needed <= rest.size() ? std::optional(needed) : std::nullopt;
}

}  // namespace pvword
