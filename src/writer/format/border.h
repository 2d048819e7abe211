#pragma once

#include <algorithm>

#include "common/msdoc/border.h"

// How the writer turns the host's border widths and distances in twips into [MS-DOC] Brc80 and Brc.
namespace pvword::fltexp {

// A line width in twips as eighths of a point; a line of a few twips stays visible.
constexpr u8 Brc80LineWidth(u32 twips) {
    if (twips == 0) return 0;
    if (twips <= 3) return 1;
    return static_cast<u8>(std::min<u32>((u64{twips} * 8 + 10) / 20, 255));
}

// A distance from the text in twips as whole points, at most 31.
constexpr u8 Brc80Space(u32 twips) { return static_cast<u8>(std::min<u64>((u64{twips} + 10) / 20, 31)); }

constexpr Brc80 MakeBrc80(u32 widthTwips, u8 type, u8 ico, u32 spaceTwips) {
    return {Brc80LineWidth(widthTwips), type, ico, static_cast<u8>(kBrcSpace.Holding(Brc80Space(spaceTwips)))};
}

constexpr Brc MakeBrc(Colorref colour, u32 widthTwips, u8 type, u32 spaceTwips) {
    return {colour, Brc80LineWidth(widthTwips), type, static_cast<u16>(kBrcSpace.Holding(Brc80Space(spaceTwips)))};
}

}  // namespace pvword::fltexp
