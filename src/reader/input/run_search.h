#pragma once

#include <algorithm>
#include <optional>
#include <ranges>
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
        const auto runs = std::views::iota(u32{0}, runCount);
        const auto run = std::ranges::find_if(runs, [&](u32 index) { return fc < positionAt(index + 1); });
        return run == runs.end() ? std::nullopt : std::optional<u32>(*run);
    }
    // The first position beyond fc is the end of its run.
    const auto positions = std::views::iota(u32{0}, runCount + 1);
    const auto end = std::ranges::upper_bound(positions, fc, {}, positionAt);
    if (end == positions.begin() || end == positions.end()) return std::nullopt;
    return *end - 1;
}

// The entry of a bin table that holds the position, from the table's n + 1 positions. The last entry reaches beyond
// its end, as far as the text goes; before the first position is kDamaged.
inline u32 BinTableEntry(std::span<const u32> fcs, u32 fc) {
    Require(fc >= fcs.front(), ErrorCode::kDamaged);
    const u32 last = static_cast<u32>(fcs.size() - 2);
    return FindRun(fc, last, RunOrder::kAscending, [&](u32 index) { return fcs[index]; }).value_or(last);
}

}  // namespace pvword
