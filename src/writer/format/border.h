#pragma once

#include <algorithm>

#include "platform/base/record.h"

// [MS-DOC] 2.9.17 Brc80 and 2.9.16 Brc: a border line as the property lists carry it.
namespace pvword {

namespace brc80 {
constexpr BitField kLineWidth{0, 8};  // eighths of a point
constexpr BitField kType{8, 8};
constexpr BitField kIco{16, 8};
constexpr BitField kSpace{24, 5};  // points
}  // namespace brc80

constexpr u8 kBrcSingle = 1;
constexpr u8 kBrcDouble = 3;
constexpr u32 kBrc80Nil = 0xFFFFFFFF;  // no border, overriding the style's

// A line width in twips as eighths of a point; a line of a few twips stays visible.
constexpr u32 Brc80LineWidth(u32 twips) {
    if (twips == 0) return 0;
    if (twips <= 3) return 1;
    return std::min<u32>((twips * 8 + 10) / 20, 255);
}

// A distance from the text in twips as whole points, at most 31.
constexpr u32 Brc80Space(u32 twips) { return std::min<u32>((twips + 10) / 20, 31); }

constexpr u32 MakeBrc80(u32 widthTwips, u8 type, u8 ico, u32 spaceTwips) {
    return brc80::kLineWidth.Holding(Brc80LineWidth(widthTwips)) | brc80::kType.Holding(type) |
           brc80::kIco.Holding(ico) | brc80::kSpace.Holding(Brc80Space(spaceTwips));
}

struct Brc {
    le32 cv;
    u8 dptLineWidth;
    u8 brcType;
    le16 spaceAndFlags;  // dptSpace in bits 0-4
};
static_assert(sizeof(Brc) == 8);

constexpr Brc MakeBrc(u32 colour, u32 widthTwips, u8 type, u32 spaceTwips) {
    return {colour, static_cast<u8>(Brc80LineWidth(widthTwips)), type, static_cast<u16>(Brc80Space(spaceTwips))};
}

}  // namespace pvword
