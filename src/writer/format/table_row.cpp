/*
 * Appends the sprms that describe one table row to the caller's ByteWriter. WriteRowProperties
 * fixes their order, and each helper adds one group without keeping state between calls. Lengths
 * go out before the data they measure, so they are worked out from the counts, after the cell
 * arrays are cut to what may be written. A cell's margins are written only where they differ from
 * the table's defaults, which follow them.
 */
#include "writer/format/table_row.h"

#include "common/msdoc/sprm.h"

namespace pvword::fltexp {

namespace {

// Sides of [MS-DOC] 2.9.18 Grfbrc, as cell margins name them.
constexpr std::array<u8, 4> kSideBits = {0x1, 0x2, 0x4, 0x8};  // top, left, bottom, right
constexpr u8 kLeftAndRight = 0x2 | 0x8;

// [MS-DOC] 2.9.48 CSSAOperand: cells first to limit, the sides, the unit, the width.
void CellPadding(ByteWriter& out, u16 code, u8 first, u8 limit, u8 sides, u16 width) {
    out.U16(code).U8(6).U8(first).U8(limit).U8(sides).U8(CellMargins::kTwips).U16(width);
}

// Each side that differs from the default, with the later sides of the same width.
void WriteMarginRun(ByteWriter& out, const CellMargins& margins, const CellMargins& defaults, u8 first, u8 limit) {
    u8 written = 0;
    for (size_t side = 0; side < 4; ++side) {
        if ((written & kSideBits[side]) || margins.sides[side] == defaults.sides[side]) continue;
        u8 mask = 0;
        for (size_t later = side; later < 4; ++later) {
            // A later side joins on equal width alone, even if it matches its own default, as it
            // then only repeats that default. Top and bottom of 50 over defaults of 0, with left
            // and right at their default of 100, give one sprm with mask 0x5.
            if (!(written & kSideBits[later]) && margins.sides[later].width == margins.sides[side].width)
                mask |= kSideBits[later];
        }
        written |= mask;
        CellPadding(out, sprm::kTCellPadding, first, limit, mask, margins.sides[side].width);
    }
}

void WriteCellMargins(ByteWriter& out, const TableRowProperties& row) {
    const size_t count = std::min(row.margins.size(), row.cells.size());
    for (size_t first = 0; first < count;) {
        // Neighbours with equal margins share one sprm, with limit one past the last cell. For
        // margins A, A, B over defaults B, cells 0 and 1 go out as first 0, limit 2, and cell 2 is
        // passed over.
        size_t limit = first + 1;
        while (limit < count && row.margins[limit] == row.margins[first]) ++limit;
        if (row.margins[first] != row.defaultMargins)
            WriteMarginRun(out, row.margins[first], row.defaultMargins, static_cast<u8>(first), static_cast<u8>(limit));
        first = limit;
    }
}

void WriteDefaultMargins(ByteWriter& out, const CellMargins& margins) {
    const auto& [top, left, bottom, right] = margins.sides;
    if (top.width == 0 && bottom.width == 0 && left.width == right.width) {
        CellPadding(out, sprm::kTCellPaddingDefault, 0, 1, kLeftAndRight, left.width);
        return;
    }
    u8 written = 0;
    for (size_t side = 0; side < 4; ++side) {
        const bool vertical = side == 0 || side == 2;
        // A zero top or bottom is left out, but a zero left or right is written. Top, left and
        // right of 50 with bottom 0 give one sprm with mask 0xB.
        if ((written & kSideBits[side]) || (vertical && margins.sides[side].width == 0)) continue;
        u8 mask = 0;
        for (size_t later = side; later < 4; ++later) {
            const bool skipped = (later == 0 || later == 2) && margins.sides[later].width == 0;
            // This needs no test of written: an earlier pass took every side of its width, so a
            // side that gets here has a width not yet written.
            if (!skipped && margins.sides[later].width == margins.sides[side].width) mask |= kSideBits[later];
        }
        written |= mask;
        CellPadding(out, sprm::kTCellPaddingDefault, 0, 1, mask, margins.sides[side].width);
    }
}

void WriteDefTable(ByteWriter& out, const TableRowProperties& row) {
    // Two cells give a cb of 48 for the 47 bytes that follow it: the count, three centres and two
    // TC80s.
    const auto cells = static_cast<u8>(std::min(row.cells.size(), kMaxCellsPerRow));
    // [MS-DOC] 2.9.296 TDefTableOperand: its cb counts one byte more than follows it.
    out.U16(sprm::kTDefTable).U16(static_cast<u16>(20 * cells + (2 * cells + 2) + 2)).U8(cells);
    for (size_t c = 0; c <= cells; ++c) out.I16(c < row.centres.size() ? row.centres[c] : i16{0});
    for (size_t c = 0; c < cells; ++c) out.Write(row.cells[c]);
}

void WriteShading(ByteWriter& out, const TableRowProperties& row) {
    const size_t shaded = std::min(row.shd80.size(), kMaxCellsPerRow);
    if (shaded == 0) return;
    out.U16(sprm::kTDefTableShd80).U8(static_cast<u8>(2 * shaded));
    for (size_t c = 0; c < shaded; ++c) out.U16(row.shd80[c]);
    if (!row.inexactShading) return;
    // Word splits the exact shadings into groups of 22, 22 and 19 cells.
    constexpr std::array<std::pair<u16, size_t>, 3> kGroups = {
        {{sprm::kTDefTableShd, 22}, {sprm::kTDefTableShd2nd, 22}, {sprm::kTDefTableShd3rd, 19}}};
    size_t first = 0;
    for (const auto& [code, size] : kGroups) {
        // Here first never passes the number of shadings to write, so the subtraction cannot wrap.
        // Thirty cells give groups of 22 and 8, and the third count, 0, ends the loop.
        const size_t count = std::min(size, std::min(row.shd.size(), shaded) - std::min(first, row.shd.size()));
        if (count == 0) break;
        out.U16(code).U8(static_cast<u8>(sizeof(Shd) * count));
        for (size_t c = first; c < first + count; ++c) out.Write(row.shd[c]);
        first += count;
    }
}

void WriteBorderColours(ByteWriter& out, const TableRowProperties& row) {
    constexpr std::array<u16, 4> kCodes = {sprm::kTCellTopColor, sprm::kTCellLeftColor, sprm::kTCellBottomColor,
                                           sprm::kTCellRightColor};
    const size_t cells = std::min(row.borderColours.size(), kMaxCellsPerRow);
    // The row holds colours by cell and the sprms hold them by side, so the cells are walked once
    // per side. Without colours the four sprms still go out, with length 0.
    for (size_t side = 0; side < 4; ++side) {
        out.U16(kCodes[side]).U8(static_cast<u8>(4 * cells));
        for (size_t c = 0; c < cells; ++c) out.U32(row.borderColours[c][side]);
    }
}

}  // namespace

void WriteRowProperties(ByteWriter& out, const TableRowProperties& row) {
    out.U16(sprm::kTDxaGapHalf).U16(row.gapHalf);
    if (row.cantSplit) out.U16(sprm::kTFCantSplit90).U8(1);
    if (row.headerRow) out.U16(sprm::kTTableHeader).U8(1);
    if (row.bordersPresent) {
        out.U16(sprm::kTTableBorders80).U8(sizeof(Brc80) * kTableBorderCount);
        for (const Brc80& border : row.borders80) out.Write(border);
    }
    // The sign matters: in [MS-DOC] a negative height is exact and a positive one a minimum.
    if (row.height != 0) out.U16(sprm::kTDyaRowHeight).I16(row.height);
    WriteDefTable(out, row);
    if (row.bordersPresent) {
        out.U16(sprm::kTTableBorders).U8(sizeof(Brc) * kTableBorderCount);
        for (const Brc& border : row.borders) out.Write(border);
    }
    WriteShading(out, row);
    out.U16(sprm::kTTableWidth).U8(1).U16(0);  // ftsWidth 1: automatic
    WriteBorderColours(out, row);
    WriteCellMargins(out, row);
    WriteDefaultMargins(out, row.defaultMargins);
}

}  // namespace pvword::fltexp
