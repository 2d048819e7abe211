/*
 * Fills the table's row properties from the host's cell formats. BuildTableBorders derives the
 * table's own borders from its corner cells and must run before BuildRowTap, which copies them
 * into the row. BuildRowTap then sizes the per-cell arrays, has ReadCell fill one column at a
 * time, and lets ShareBorders settle the sides between neighbours once all of them are read. The
 * merge marks and spans must be final by then, since both the merge flags and the shared borders
 * depend on them.
 */
#include <algorithm>

#include "common/limits.h"
#include "common/msdoc/cell.h"
#include "common/msdoc/colour.h"
#include "writer/content/table_writer.h"
#include "writer/format/border.h"

// The properties of the row being written ([MS-DOC] TAP): cell edges, merge flags, borders, shading and margins
// from the host's cell formats.
namespace pvword::fltexp {
namespace {

// Colours that mean more than a colour keep their value in a border; the others lose their top byte.
constexpr std::array<Colorref, 4> kSpecialColours = {0x40000000, 0x50000000, 0x80000000, 0xFF000000};
// The gap between cells starts from this and comes down to the narrowest margin.
constexpr i32 kNoGap = 32000;

// CellMargins and the Tc80's borders go top, left, bottom, right; the host's sides left, top, right, bottom.
constexpr std::array<HostSide, 4> kWordSides = {kTopSide, kLeftSide, kBottomSide, kRightSide};
// Indexes in the order of kWordSides; a host side must go through that array before it is used on
// a margin or border slot.
enum WordSide : u8 { kWordTop, kWordLeft, kWordBottom, kWordRight };

// One border in two forms: brc80 names its colour by palette index, brc carries the colour value
// itself.
struct Border {
    Brc80 brc80;
    Brc brc;
    Colorref colour = kAutoColor;
    bool operator==(const Border& other) const {
        return SameBytes(BytesOf(brc80), BytesOf(other.brc80)) && SameBytes(BytesOf(brc), BytesOf(other.brc));
    }
};

Border MakeBorder(u32 width, Colorref colour) {
    Border border;
    if (width == 0) return border;
    // After this step only the four special values can exceed 0xFFFFFF, and the next line turns
    // those into kAutoColor for the Brc. So 0x12345678 becomes 0x345678, while 0xFF000000 becomes
    // automatic; NearestIco still receives the special value unchanged.
    if (std::ranges::find(kSpecialColours, colour) == kSpecialColours.end()) colour &= 0xFFFFFF;
    border.colour = colour > 0xFFFFFF ? kAutoColor : colour;
    border.brc = MakeBrc(border.colour, width, kBrcSingle, 0);
    border.brc80 = MakeBrc80(width, kBrcSingle, static_cast<u8>(NearestIco(colour)), 0);
    return border;
}

Border SideBorder(const HostCellFormat& format, HostSide side) {
    return MakeBorder(format.borderWidth[side], format.borderColor[side]);
}

// Clamping comes before the cast, so an edge at 40000 becomes 32767 instead of wrapping to a
// negative position.
i16 Edge(i64 twips) { return static_cast<i16>(std::clamp<i64>(twips, -32768, 32767)); }

// The margin counts the border's width as well as the padding: a border of 15 with padding of 108
// gives 123.
u16 MarginOf(const HostCellFormat& format, HostSide side) {
    const i32 sum = i32{format.borderWidth[side]} + format.padding[side];
    return static_cast<u16>(std::clamp(sum, 0, 0xFFFF));
}

u16 MergeBits(const FE_TABLE& table, u32 row, u32 column) {
    const TableCell& cell = table.Cell(row, column);
    u16 bits = 0;
    if (cell.Has(cell_merge::kContinuesLeft)) bits |= tcgrf::kMerged;
    const bool rightContinues =
        column + 1 < table.columns && table.Cell(row, column + 1).Has(cell_merge::kContinuesLeft);
    // Only a group's first cell starts it; its inner cells are merged into the one before.
    if (cell.Has(cell_merge::kContinuesRight) && rightContinues && !(bits & tcgrf::kMerged))
        bits |= tcgrf::kFirstMerged;
    // The upward mark is tested first because a middle row carries both marks. An area of three
    // rows therefore gets a restart in its first row and plain kVertMerge in the other two.
    if (cell.Has(cell_merge::kContinuesAbove)) {
        bits |= tcgrf::kVertMerge;
    } else if (cell.Has(cell_merge::kContinuedBelow)) {
        bits |= tcgrf::kVertMerge | tcgrf::kVertRestart;
    }
    return bits;
}

// The result points into table.spans and holds only while that vector is unchanged; null means the
// cell lies in no area of several rows.
const FE_MERGESPAN* SpanHolding(const FE_TABLE& table, u32 row, u32 column) {
    for (const FE_MERGESPAN& span : table.spans) {
        if (row >= span.firstRow && row <= span.lastRow && column >= span.firstColumn && column <= span.lastColumn)
            return &span;
    }
    return nullptr;
}

}  // namespace

HostCellFormat CFTableWriter::FormatOf(u16 index) const {
    HostCellFormat format{};
    format.borderColor.fill(HostCellFormat::kAutomaticColor);
    format.shading = HostCellFormat::kNoShading;
    // Index 0 means no format. It and an index past the block's count yield automatic border
    // colours and no shading, so callers need no check of their own.
    if (index == 0 || index > m_block->Count(BlockTable::kCellFormats)) return format;
    HostCellFormat stored = m_block->CellFormat(index - 1u);
    if (!m_block->Has(BlockTable::kCellFormatTails)) stored.borderColor.fill(HostCellFormat::kAutomaticColor);
    return stored;
}

// Needs at least one row and one column. It has to run again when rows are split off, because the
// last row, and with it the bottom and right borders, may then come from another cell.
void CFTableWriter::BuildTableBorders(FE_TABLE& table) {
    const HostCellFormat first = FormatOf(table.cells.front().format);
    const u32 lastRow = table.rows - 1;
    // If the last column continues a group, the group's first cell supplies the bottom and right
    // borders: with columns 1 and 2 continuing column 0, column 0 is used.
    u32 column = std::min<u32>(table.columns, kMaxCellsPerRow) - 1;
    while (column > 0 && table.Cell(lastRow, column).Has(cell_merge::kContinuesLeft)) --column;
    const HostCellFormat last = FormatOf(table.Cell(lastRow, column).format);
    std::array<Border, kTableBorderCount> borders{};
    borders[kTableTop] = SideBorder(first, kTopSide);
    borders[kTableLeft] = SideBorder(first, kLeftSide);
    borders[kTableBottom] = SideBorder(last, kBottomSide);
    borders[kTableRight] = SideBorder(last, kRightSide);
    if (table.rows >= 2) borders[kTableInsideH] = SideBorder(first, kBottomSide);
    if (table.columns >= 2) borders[kTableInsideV] = SideBorder(first, kRightSide);
    table.bordersPresent = false;
    for (size_t i = 0; i < kTableBorderCount; ++i) {
        table.borders80[i] = borders[i].brc80;
        table.borders[i] = borders[i].brc;
        table.bordersPresent = table.bordersPresent || borders[i].brc.brcType != 0;
    }
}

void CFTableWriter::BuildRowTap(FE_TABLE& table) {
    TableRowProperties& tap = table.tap;
    const u32 cells = std::min<u32>(table.columns, kMaxCellsPerRow);
    // The tap is reused from row to row, and ReadCell only raises the height and sets flags, so
    // whatever the previous row left must be cleared here.
    tap.cantSplit = tap.headerRow = tap.inexactShading = false;
    tap.height = 0;
    tap.bordersPresent = table.bordersPresent;
    tap.borders80 = table.borders80;
    tap.borders = table.borders;
    tap.cells.assign(cells, Tc80{});
    tap.borderColours.assign(cells, {kAutoColor, kAutoColor, kAutoColor, kAutoColor});
    tap.margins.assign(cells, CellMargins{});
    tap.centres.assign(cells + 1, 0);
    tap.shd80.assign(cells, 0);
    tap.shd.assign(cells, Shd{});
    for (u32 c = 0; c < cells; ++c) ReadCell(table, c);
    const TableCell& lastCell = table.Cell(table.row, table.columns - 1);
    // There is one more edge than cells: cells at 0, 1000 and 2500, the last 500 wide, give 0,
    // 1000, 2500 and 3000. The right edge comes from the table's last column, even when the row is
    // cut to kMaxCellsPerRow.
    tap.centres[cells] = Edge(lastCell.Right());
    ShareBorders(table);
    // Only trailing unshaded cells are cut off: with shading in columns 0 and 2 of five, three
    // entries stay, and column 1 keeps its zero so that positions still match.
    size_t shaded = 0;
    for (size_t c = 0; c < cells; ++c) {
        if (tap.shd80[c] != 0) shaded = c + 1;
    }
    tap.shd80.resize(shaded);
    tap.shd.resize(shaded);
    const bool firstHasNoLeft =
        tap.margins[0].sides[kWordLeft].width == 0 && tap.margins[0].sides[kWordRight].width != 0;
    tap.defaultMargins = tap.margins[cells > 1 && firstHasNoLeft ? 1 : 0];
    i32 gap = kNoGap;
    for (u32 c = 0; c < cells; ++c) {
        const auto& sides = tap.margins[c].sides;
        // A zero left margin in the first cell is ignored, as it would force the whole row's gap
        // to 0. That cell's right margin always counts, so kNoGap never passes for a measured
        // margin.
        if (c != 0 || sides[kWordLeft].width != 0) gap = std::min<i32>(gap, sides[kWordLeft].width);
        gap = std::min<i32>(gap, sides[kWordRight].width);
    }
    tap.gapHalf = static_cast<u16>(gap);
}

void CFTableWriter::ReadCell(FE_TABLE& table, u32 column) {
    TableRowProperties& tap = table.tap;
    const TableCell& cell = table.Cell(table.row, column);
    const HostCellFormat format = FormatOf(cell.format);
    Tc80& tc = tap.cells[column];
    tc.tcgrf = static_cast<u16>(MergeBits(table, table.row, column) |
                                tcgrf::kVertAlign.Holding(std::min<u32>(format.verticalAlignment, 2)));
    tc.wWidth = static_cast<u16>(std::clamp(cell.width, 0, 0xFFFF));
    tap.centres[column] = Edge(cell.left);
    for (size_t side = 0; side < 4; ++side) {
        const Border border = SideBorder(format, kWordSides[side]);
        std::array<Brc80*, 4> slots = {&tc.brcTop, &tc.brcLeft, &tc.brcBottom, &tc.brcRight};
        *slots[side] = border.brc80;
        tap.borderColours[column][side] = border.brc.cv;
        tap.margins[column].sides[side].width = MarginOf(format, kWordSides[side]);
    }
    if (format.shading <= 0xFFFFFF) {
        const ShadingOperands operands = RgbToIco(format.shading);
        tap.shd80[column] = operands.shd80;
        tap.shd[column] = operands.shd;
        // The palette colour is turned back into RGB and compared; a single cell whose colour does
        // not survive this flags the whole row.
        if (ColorOfIco(kShd80Back.Of(operands.shd80)) != format.shading) tap.inexactShading = true;
    }
    // The tallest cell decides the row's height. The cap at 0x7FFF keeps a large value from
    // turning negative in the cast.
    tap.height = std::max<i16>(tap.height, static_cast<i16>(std::min<u32>(format.rowHeight, 0x7FFF)));
    if (format.rowFlags & HostCellFormat::kRowMayNotBreak) tap.cantSplit = true;
    if (format.rowFlags & HostCellFormat::kRepeatedHeaderRow) tap.headerRow = true;
}

// Sides that a table border would draw where the cell has none are written as nil; cells of a vertically merged
// area take the outer sides of its top-left cell, the last cell of a horizontal group the right side of its first.
void CFTableWriter::ShareBorders(FE_TABLE& table) {
    TableRowProperties& tap = table.tap;
    const u32 cells = static_cast<u32>(tap.cells.size());
    const bool firstRow = table.row == 0, lastRow = table.row + 1 == table.rows;
    for (u32 c = 0; c < cells; ++c) {
        Tc80& tc = tap.cells[c];
        // The left neighbour's right side is read after that cell was settled, so the loop must
        // run from left to right.
        const Brc80& left = c == 0 ? table.borders80[kTableLeft] : tap.cells[c - 1].brcRight;
        const Brc80& right = c + 1 == cells ? table.borders80[kTableRight] : table.borders80[kTableInsideV];
        const Brc80& top = firstRow ? table.borders80[kTableTop] : table.borders80[kTableInsideH];
        const Brc80& bottom = lastRow ? table.borders80[kTableBottom] : table.borders80[kTableInsideH];
        const auto nilWhereShared = [](Brc80& own, const Brc80& shared) {
            if (own.IsEmpty() && !shared.IsEmpty()) own = Brc80::Nil();
        };
        nilWhereShared(tc.brcLeft, left);
        nilWhereShared(tc.brcRight, right);
        nilWhereShared(tc.brcTop, top);
        nilWhereShared(tc.brcBottom, bottom);
        // This replaces what the nil step wrote on three sides; the top side keeps its result.
        if (const FE_MERGESPAN* span = SpanHolding(table, table.row, c)) {
            const HostCellFormat origin = FormatOf(span->topLeftFormat);
            tc.brcLeft = SideBorder(origin, kLeftSide).brc80;
            tc.brcBottom = SideBorder(origin, kBottomSide).brc80;
            tc.brcRight = SideBorder(origin, kRightSide).brc80;
        }
        if (table.Cell(table.row, c).Has(cell_merge::kContinuesLeft) &&
            !(c + 1 < cells && table.Cell(table.row, c + 1).Has(cell_merge::kContinuesLeft))) {
            // For a group in columns 1 to 3, the walk back from 3 stops at 1, whose right side is
            // already settled.
            u32 start = c;
            while (start > 0 && table.Cell(table.row, start).Has(cell_merge::kContinuesLeft)) --start;
            tc.brcRight = tap.cells[start].brcRight;
        }
    }
}

}  // namespace pvword::fltexp
