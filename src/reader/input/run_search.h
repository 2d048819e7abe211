#pragma once

#include <optional>
#include <span>

#include "platform/base/error.h"
#include "platform/base/types.h"

// Formatted disk pages and bin tables divide the file into runs with n + 1 positions: run i reaches from position i
// up to position i + 1. Each layout stores its positions its own way and hands them over as `positionAt(index)`.
namespace pvword {

// How the positions may be searched.
enum class RunOrder : u8 {
    kAscending,  // as [MS-DOC] wants them: by bisection
    kUnchecked,  // run by run; where a damaged page's positions do not ascend, the first run that ends beyond is taken
};

// The run that holds the position; none before the first position or at or beyond the last.
template <typename PositionAt>
std::optional<u32> FindRun(u32 fc, u32 runCount, RunOrder order, PositionAt positionAt) {
    if (fc < positionAt(0)) return std::nullopt;
    if (order == RunOrder::kUnchecked) {
        for (u32 run = 0; run < runCount; ++run) {
            if (fc < positionAt(run + 1)) return run;
        }
        return std::nullopt;
    }
    // Bisection for the first position beyond fc, which is the end of its run, probing as std::upper_bound does.
    u32 first = 0, length = runCount + 1;
    while (length > 0) {
        const u32 half = length / 2;
        if (fc < positionAt(first + half)) {
            length = half;
        } else {
            first += half + 1;
            length -= half + 1;
        }
    }
    if (first == 0 || first > runCount) return std::nullopt;
    return first - 1;
}

// The entry of a bin table that holds the position, from the table's n + 1 positions. The last entry reaches beyond
// its end, as far as the text goes; before the first position is kDamaged.
inline u32 BinTableEntry(std::span<const u32> fcs, u32 fc) {
    Require(fc >= fcs.front(), ErrorCode::kDamaged);
    const u32 last = static_cast<u32>(fcs.size() - 2);
    return FindRun(fc, last, RunOrder::kAscending, [&](u32 index) { return fcs[index]; }).value_or(last);
}

}  // namespace pvword
