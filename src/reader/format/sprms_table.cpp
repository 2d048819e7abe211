/*
 * Applies table-row records to the tap part of the state: cell edges, cell descriptors, borders,
 * shading and padding. The row definition sets the number of cells and their edges, and range
 * handlers check against that row, so it has to come before them. Cell ranges run from a first
 * cell up to, but not including, a limit. Records that would leave the row's structure in doubt
 * set call.stop, while others with an unusable operand are passed over. Inserting cells and
 * changing column widths also require the paragraph to be the row end.
 */
#include <optional>

#include "common/msdoc/sprm.h"
#include "reader/format/sprm_call.h"
#include "reader/format/table_edits.h"

// [MS-DOC] table sprms (sgc 5), on the row part.
namespace pvword {
namespace {

constexpr auto kTap = &CWState::tap;
constexpr size_t kShdSize = 10;
constexpr i32 kMaxGapHalf = 20480;

void Jc(SprmCall& call) { call.target.tap.jc = call.Byte(); }

void CantSplit(SprmCall& call) {
    u8& flags = call.target.tap.rowFlags;
    // Touches the one bit and keeps the others, whereas the kTFCantSplit90 entry in the table
    // below stores the operand as the whole flag byte.
    flags = call.Byte() != 0 ? (flags | CWTap::kCantSplit) : (flags & ~CWTap::kCantSplit);
}

void DxaLeft(SprmCall& call) {
    CWTap& tap = call.target.tap;
    if (tap.itcMac == 0) return;
    // The operand gives the left edge of the text, which lies dxaGapHalf to the right of the first
    // cell edge. With edge -108, gap 108 and operand 720, the shift is 720 and the edge moves to
    // 612.
    const i32 shift = call.Signed() - tap.rgdxaCenter[0] - tap.dxaGapHalf;
    // A row of itcMac cells has itcMac + 1 edges, hence the <=. Moving them all by one amount
    // keeps the cell widths.
    for (size_t i = 0; i <= tap.itcMac; ++i) tap.rgdxaCenter[i] = static_cast<i16>(tap.rgdxaCenter[i] + shift);
}

void DxaGapHalf(SprmCall& call) {
    CWTap& tap = call.target.tap;
    const i32 gap = call.Signed() >= kMaxGapHalf ? 0 : call.Signed();
    // Has to run while tap.dxaGapHalf still holds the old gap. It keeps the text edge in place:
    // edge -108 with the gap going from 108 to 200 becomes -200, and the text still starts at 0.
    tap.rgdxaCenter[0] = static_cast<i16>(tap.rgdxaCenter[0] + tap.dxaGapHalf - gap);
    tap.dxaGapHalf = gap;
    const CWPadding side{CWPadding::kPaddingTwips, static_cast<u16>(gap)};
    // Half the gap becomes the default padding at left and right, with none at top and bottom,
    // replacing default padding set before.
    tap.padDefault = {CWPadding{}, side, CWPadding{}, side};
}

void DefTable(SprmCall& call) {
    CWTap& tap = call.target.tap;
    const size_t cells = call.At(0);
    if (cells == 0) return;
    const ByteSpan rest = call.operand.subspan(1);
    // n cells need n + 1 edges of two bytes, so 3 cells need 8 bytes. A row that can't be defined
    // stops the run, since later sprms would address cells that do not exist.
    if (cells > kMaxCellsPerRow || rest.size() < 2 * cells + 2) {
        call.stop = true;
        return;
    }
    tap.itcMac = static_cast<u16>(cells);
    ByteReader reader(rest);
    for (size_t i = 0; i <= cells; ++i) tap.rgdxaCenter[i] = reader.I16();
    // What follows the edges is the array of older cell descriptors, converted for just the cells
    // counted above.
    ConvertTc80Array(std::span(tap.rgtc).first(cells), reader.Rest());
}

void DefTableShd80(SprmCall& call) {
    ByteReader reader = call.Reader();
    // Two bytes per cell, bounded by the array and not by itcMac; an odd last byte is dropped, so
    // 7 bytes shade 3 cells.
    const size_t count = std::min<size_t>(call.operand.size(), 2 * kMaxCellsPerRow) / 2;
    for (size_t i = 0; i < count; ++i) call.target.tap.rgshd[i] = ConvertShd80(reader.U16(), true);
}

// Three sprms share the row's shading: cells 0 to 21, 22 to 43 and 44 to 62. In the second one,
// the entry at offset 10 belongs to cell 23.
template <size_t kFirstCell, size_t kMaxCount>
void DefTableShd(SprmCall& call) {
    constexpr u16 kAllOnes = 0xFFFF;
    const size_t count = std::min(call.operand.size() / kShdSize, kMaxCount);
    for (size_t i = 0; i < count; ++i) {
        ByteReader reader(call.operand.subspan(i * kShdSize, kShdSize));
        const u32 fore = reader.U32(), back = reader.U32();
        const u16 pattern = reader.U16();
        // All ones in both colours and the pattern mean that no shading is given, so the cell gets
        // an empty Shd instead of those values.
        const bool automatic = fore == ~0u && back == ~0u && pattern == kAllOnes;
        call.target.tap.rgshd[kFirstCell + i] = automatic ? Shd{} : Shd{fore, back, pattern};
    }
}

void TableBorders80(SprmCall& call) {
    // 24 bytes are six borders of 4 bytes; the newer form below needs 48 because each takes 8.
    // Fewer bytes leave the earlier borders unchanged.
    if (call.operand.size() < 24) return;
    ByteReader reader = call.Reader();
    for (Brc& border : call.target.tap.rgbrcTable) border = ConvertBrc80(reader.Read<Brc80>());
}

void TableBorders(SprmCall& call) {
    if (call.operand.size() < 48) return;
    ByteReader reader = call.Reader();
    for (Brc& border : call.target.tap.rgbrcTable) border = reader.Read<Brc>();
}

template <Brc Tc::*kSide>
void BorderColors(SprmCall& call) {
    ByteReader reader = call.Reader();
    const size_t count = std::min(call.operand.size() / 4, kMaxCellsPerRow);
    // Replaces only the colour, so the line's width and type stay as an earlier sprm set them.
    for (size_t i = 0; i < count; ++i) (call.target.tap.rgtc[i].*kSide).cv = reader.U32();
}

void SetBrc80(SprmCall& call) {
    if (call.operand.size() < 7) return;
    // The border follows three leading bytes that select where it goes, which makes 3 + 4 = 7
    // bytes here and 3 + 8 = 11 in SetBrc.
    const Brc brc = ConvertBrc80(ByteReader(call.operand.subspan(3)).Read<Brc80>());
    if (!ApplyTSetBrc(call.target.tap, call.At(0), call.At(1), call.At(2), brc)) call.stop = true;
}

void SetBrc(SprmCall& call) {
    if (call.operand.size() < 11) return;
    const Brc brc = ByteReader(call.operand.subspan(3)).Read<Brc>();
    if (!ApplyTSetBrc(call.target.tap, call.At(0), call.At(1), call.At(2), brc)) call.stop = true;
}

void Insert(SprmCall& call) {
    // Cells are inserted only on the paragraph that ends the row; elsewhere the sprm is passed
    // over without stopping the run.
    if (call.target.pap.fTtp == 0) return;
    const i16 width = static_cast<i16>(call.At(2) | call.At(3) << 8);
    if (!ApplyTInsert(call.target.tap, call.At(0), call.At(1), width)) call.stop = true;
}

// One body serves deleting, merging and splitting, with the edit given as a template argument. An
// edit that reports failure stops the run, because later cell numbers would no longer fit the row.
template <bool (*kEdit)(CWTap&, u8, u8)>
void RangeEdit(SprmCall& call) {
    if (!kEdit(call.target.tap, call.At(0), call.At(1))) call.stop = true;
}

void DxaCol(SprmCall& call) {
    CWTap& tap = call.target.tap;
    if (tap.itcMac == 0 || call.target.pap.fTtp == 0) return;
    const u8 first = call.At(0), lim = call.At(1);
    // ApplyTDxaCol's result is not examined, so a bad range has to be caught before the call.
    if (!IsCellRange(tap, first, lim)) {
        call.stop = true;
        return;
    }
    ApplyTDxaCol(tap, first, lim, static_cast<i16>(call.At(2) | call.At(3) << 8));
}

template <bool kOddOnly>
void SetShd80(SprmCall& call) {
    CWTap& tap = call.target.tap;
    const u8 first = call.At(0), lim = call.At(1);
    // A bad range leaves the shading alone and lets the following sprms run, unlike TextFlow
    // below.
    if (!IsCellRange(tap, first, lim)) return;
    const Shd shading = ConvertShd80(static_cast<u16>(call.At(2) | call.At(3) << 8), true);
    for (size_t itc = first; itc < lim; ++itc) {
        // With kOddOnly, a range from 0 to 4 shades cells 1 and 3. Odd refers to the cell's number
        // in the row, not to its place in the range.
        if (!kOddOnly || itc % 2 == 1) tap.rgshd[itc] = shading;
    }
}

void TextFlow(SprmCall& call) {
    CWTap& tap = call.target.tap;
    const u8 first = call.At(0), lim = call.At(1);
    if (!IsCellRange(tap, first, lim)) {
        call.stop = true;
        return;
    }
    for (size_t itc = first; itc < lim; ++itc) {
        tap.rgtc[itc].tcgrf = static_cast<u16>(kTcTextFlow.Replace(tap.rgtc[itc].tcgrf, call.At(2)));
    }
}

void VertMerge(SprmCall& call) {
    CWTap& tap = call.target.tap;
    // Names a single cell, which must lie within the row; otherwise the sprm is ignored.
    if (call.operand.size() < 2 || call.At(0) >= tap.itcMac) return;
    le16& flags = tap.rgtc[call.At(0)].tcgrf;
    flags = static_cast<u16>(kTcVertMerge.Replace(flags, call.At(1)));
}

void VertAlign(SprmCall& call) {
    CWTap& tap = call.target.tap;
    if (call.operand.size() < 3) return;
    // The limit is cut to the row instead of being refused: 1 to 10 in a row of 4 aligns cells 1
    // to 3. A first cell at or past the end makes the loop do nothing.
    const size_t end = std::min<size_t>(call.At(1), tap.itcMac);
    for (size_t itc = call.At(0); itc < end; ++itc) {
        tap.rgtc[itc].tcgrf = static_cast<u16>(kTcVertAlign.Replace(tap.rgtc[itc].tcgrf, call.At(2)));
    }
}

// Padding sides in the order of CWTap's padding arrays: top, left, bottom, right.
constexpr std::array<u8, 4> kPaddingSides{kSideTop, kSideLeft, kSideBottom, kSideRight};

// sides is a set of bits, so one value can go to several sides in one call, and sides not named
// keep their padding.
void SetPadding(std::array<CWPadding, 4>& padding, u8 sides, CWPadding value) {
    for (size_t side = 0; side < padding.size(); ++side) {
        if (sides & kPaddingSides[side]) padding[side] = value;
    }
}

// The decoded operand shared by the padding of a cell range and the row default: cell range, side
// bits, then the value with its unit.
struct PaddingOperand {
    u8 itcFirst, itcLim, sides;
    CWPadding value;
};

std::optional<PaddingOperand> ReadPadding(const SprmCall& call) {
    // Accepts padding measured in twips. Any other unit, or fewer than six bytes, gives no result,
    // and both callers then leave the padding as it was.
    if (call.operand.size() < 6 || call.At(3) != CWPadding::kPaddingTwips) return std::nullopt;
    return PaddingOperand{
        call.At(0), call.At(1), call.At(2), {call.At(3), static_cast<u16>(call.At(4) | call.At(5) << 8)}};
}

void CellPadding(SprmCall& call) {
    const auto padding = ReadPadding(call);
    CWTap& tap = call.target.tap;
    // The empty result has to be tested first, since the range check reads through it.
    if (!padding || !IsCellRange(tap, padding->itcFirst, padding->itcLim)) return;
    for (size_t itc = padding->itcFirst; itc < padding->itcLim; ++itc) {
        SetPadding(tap.rgpad[itc], padding->sides, padding->value);
    }
}

void CellPaddingDefault(SprmCall& call) {
    // The cell range in the operand plays no part here. DxaGapHalf writes padDefault as well, so
    // the later of the two sprms decides.
    if (const auto padding = ReadPadding(call)) SetPadding(call.target.tap.padDefault, padding->sides, padding->value);
}

// Kept in order of the numeric codes. kTJc90 and kTJc share a handler, and the three DefTableShd
// entries differ only in the cells they cover.
constexpr std::array kTableSprms = std::to_array<SprmEntry>({
    {sprm::kTFCantSplit90, SetByte<kTap, &CWTap::rowFlags>},
    {sprm::kTTableHeader, SetByte<kTap, &CWTap::fTableHeader>},
    {sprm::kTFCantSplit, CantSplit},
    {sprm::kTJc90, Jc},
    {sprm::kTJc, Jc},
    {sprm::kTDelete, RangeEdit<ApplyTDelete>},
    {sprm::kTMerge, RangeEdit<ApplyTMerge>},
    {sprm::kTSplit, RangeEdit<ApplyTSplit>},
    {sprm::kTTlp, SetLong<kTap, &CWTap::tlp>},
    {sprm::kTHTMLProps, SetLong<kTap, &CWTap::htmlProps>},
    {sprm::kTInsert, Insert},
    {sprm::kTDxaCol, DxaCol},
    {sprm::kTSetShd80, SetShd80<false>},
    {sprm::kTSetShdOdd80, SetShd80<true>},
    {sprm::kTTextFlow, TextFlow},
    {sprm::kTDyaRowHeight, SetSigned<kTap, &CWTap::dyaRowHeight>},
    {sprm::kTDxaLeft, DxaLeft},
    {sprm::kTDxaGapHalf, DxaGapHalf},
    {sprm::kTTableBorders80, TableBorders80},
    {sprm::kTDefTable, DefTable},
    {sprm::kTDefTableShd80, DefTableShd80},
    {sprm::kTDefTableShd3rd, DefTableShd<44, 19>},
    {sprm::kTDefTableShd, DefTableShd<0, 22>},
    {sprm::kTTableBorders, TableBorders},
    {sprm::kTDefTableShd2nd, DefTableShd<22, 22>},
    {sprm::kTCellTopColor, BorderColors<&Tc::brcTop>},
    {sprm::kTCellLeftColor, BorderColors<&Tc::brcLeft>},
    {sprm::kTCellBottomColor, BorderColors<&Tc::brcBottom>},
    {sprm::kTCellRightColor, BorderColors<&Tc::brcRight>},
    {sprm::kTSetBrc80, SetBrc80},
    {sprm::kTVertMerge, VertMerge},
    {sprm::kTVertAlign, VertAlign},
    {sprm::kTSetBrc, SetBrc},
    {sprm::kTCellPadding, CellPadding},
    {sprm::kTCellPaddingDefault, CellPaddingDefault},
});
static_assert(SortedByCode(kTableSprms));

}  // namespace

std::span<const SprmEntry> TableSprms() { return kTableSprms; }

}  // namespace pvword
