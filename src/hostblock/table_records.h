#pragma once

#include "platform/base/record.h"

// Tables as a text block carries them: a HostTable is followed by its rows x columns HostCells, row by row, each
// row from left to right. The cells point at the block's text and share the block's cell formats.
namespace pvword {

struct HostTable {
    le16 rows;
    le16 columns;
    Reserved<8> reserved4;
};
static_assert(sizeof(HostTable) == 12);

struct HostCell {
    le16 first;  // the cell's first character
    le16 last;   // its end mark; first - 1 (or both 0) for a cell without text of its own
    lei32 left;  // twips from the text's left edge, or from the enclosing cell's content when nested
    lei32 width;
    le16 format;  // 1-based, into the block's cell formats
    le16 merge;
    Reserved<2> reserved16;

    // A horizontal merge starts at a cell with kMergesNext only; its inner cells have both bits, its last kMergedLeft.
    static constexpr u16 kMergedLeft = 0x1;
    static constexpr u16 kMergedAbove = 0x2;
    static constexpr u16 kMergesNext = 0x4;
};
static_assert(sizeof(HostCell) == 18);

enum HostSide : u8 { kLeftSide = 0, kTopSide = 1, kRightSide = 2, kBottomSide = 3 };

// Travels in two pieces: the base among the block's fixed tables, the tail in an optional table.
struct HostCellFormat {
    std::array<le16, 4> borderWidth;  // twips, by HostSide; 0 none
    std::array<le16, 4> padding;      // twips, by HostSide
    le32 shading;                     // COLORREF, or kNoShading
    u8 verticalAlignment;             // a VerticalAlignment
    u8 rowFlags;
    le16 rowHeight;  // twips, 0 automatic
    Reserved<4> reserved24;
    Reserved<4> reserved28;
    std::array<le32, 4> borderColor;  // COLORREF by HostSide, or kAutomaticColor
    Reserved<32> reserved48;

    enum VerticalAlignment : u8 { kTop = 0, kCentre = 1, kBottom = 2 };
    static constexpr u8 kRowMayBreak = 0x1;
    static constexpr u8 kRowMayNotBreak = 0x2;
    static constexpr u8 kNotHeaderRow = 0x4;
    static constexpr u8 kRepeatedHeaderRow = 0x8;
    static constexpr u32 kNoShading = 0x50000000;
    static constexpr u32 kAutomaticColor = 0x40000000;
};
static_assert(sizeof(HostCellFormat) == 80);
constexpr size_t kCellFormatBaseSize = offsetof(HostCellFormat, reserved28);
static_assert(kCellFormatBaseSize == 28);
constexpr size_t kCellFormatTailSize = sizeof(HostCellFormat) - kCellFormatBaseSize;

}  // namespace pvword
