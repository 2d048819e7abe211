#include <algorithm>

#include "common/code_page.h"
#include "common/msdoc/border.h"
#include "common/msdoc/cell.h"
#include "reader/format/table_edits.h"
#include "reader/legacy/sprm6_call.h"

// Word 6/95 picture, section and table-row sprms that have no Word 97 sprm of the same meaning.
namespace pvword {
namespace {

constexpr size_t kOlstSize = 212;
constexpr size_t kOlstLevelsSize = 148;  // nine ANLVs and four flag bytes
constexpr size_t kOlstTextLength = 32;   // characters
constexpr size_t kTableBorderCount = 6;

void PicScale(Sprm6Call& call) {
    if (call.operand.size() < 12) {
        call.stop = true;
        return;
    }
    CWPic& pic = call.target.pic;
    ByteReader reader(call.operand);
    pic.mx = reader.U16();
    pic.my = reader.U16();
    for (i16* crop : {&pic.dxaCropLeft, &pic.dyaCropTop, &pic.dxaCropRight, &pic.dyaCropBottom}) *crop = reader.I16();
}

template <Brc80 CWPic::*kField>
void PicBorder6(Sprm6Call& call) {
    call.target.pic.*kField = ConvertBrc6ToBrc80(call.Word());
}

// The OLST's texts are 8-bit in the font's code page; the state keeps them as UTF-16, as Word 97 stores them.
void Olst(Sprm6Call& call) {
    if (call.operand.size() < kOlstSize) {
        call.stop = true;
        return;
    }
    std::array<u8, kOlstSize>& olst = call.target.sep.olstAnm;
    olst.fill(0);
    std::copy_n(call.operand.begin(), kOlstLevelsSize, olst.begin());
    const u32 codePage = call.CodePages() != nullptr ? call.CodePages()->CurrentCodePage() : kCodePageAnsi;
    WString text;
    MultiByteToWString(text, call.operand.subspan(kOlstLevelsSize, kOlstTextLength), ResolveCodePage(codePage));
    const size_t count = std::min(text.size(), kOlstTextLength);
    for (size_t i = 0; i < count; ++i) {
        olst[kOlstLevelsSize + 2 * i] = static_cast<u8>(text[i]);
        olst[kOlstLevelsSize + 2 * i + 1] = static_cast<u8>(text[i] >> 8);
    }
}

// Word 6 sets the gap without the upper limit of Word 97.
void DxaGapHalf(Sprm6Call& call) {
    CWTap& tap = call.target.tap;
    const i32 gap = call.Short();
    tap.rgdxaCenter[0] = static_cast<i16>(tap.rgdxaCenter[0] + tap.dxaGapHalf - gap);
    tap.dxaGapHalf = gap;
    const CWPadding side{CWPadding::kPaddingTwips, static_cast<u16>(gap)};
    tap.padDefault = {CWPadding{}, side, CWPadding{}, side};
}

void TableBorders6(Sprm6Call& call) {
    ByteReader reader(call.operand);
    for (size_t i = 0; i < kTableBorderCount && reader.Has(2); ++i)
        call.target.tap.rgbrcTable[i] = ConvertBrc6(reader.U16());
}

// The cells of a row: itcMac, the itcMac + 1 boundaries, then the cells in what is left.
template <bool kWinWord2>
void DefTable(Sprm6Call& call) {
    CWTap& tap = call.target.tap;
    ByteReader reader(call.operand);
    const size_t cells = reader.Has(1) ? reader.U8() : 0;
    if (cells == 0) return;
    if (cells > kMaxCellsPerRow || !reader.Has(2 * (cells + 1))) {
        call.stop = true;
        return;
    }
    tap.itcMac = static_cast<u16>(cells);
    for (size_t i = 0; i <= cells; ++i) tap.rgdxaCenter[i] = reader.I16();
    const std::span<Tc> row = std::span(tap.rgtc).first(cells);
    if (kWinWord2) {
        const LegacySettings& settings = call.Settings();
        ConvertTc2Array(row, reader.Rest(), static_cast<i32>(settings.dpiX), static_cast<i32>(settings.dpiY));
    } else {
        ConvertTc6Array(row, reader.Rest());
    }
}

// Word 6 lets the range of new widths reach past the row's cells, up to the 63rd boundary, and never ends the list
// for a range that no row has.
void ColumnWidth(Sprm6Call& call) {
    CWTap& tap = call.target.tap;
    const u8 first = call.At(0), lim = call.At(1);
    if (tap.itcMac == 0 || call.target.pap.fTtp == 0 || lim > kMaxCellsPerRow) return;
    ApplyTDxaCol(tap, first, lim, static_cast<i16>(call.At(2) | call.At(3) << 8));
}

template <bool kWinWord2>
void SetBorders(Sprm6Call& call) {
    const u16 stored = static_cast<u16>(call.At(3) | call.At(4) << 8);
    const Brc border = kWinWord2 ? ConvertBrc2(stored, static_cast<i32>(call.Settings().dpiY)) : ConvertBrc6(stored);
    if (!ApplyTSetBrc(call.target.tap, call.At(0), call.At(1), call.At(2), border)) call.stop = true;
}

constexpr std::array kOther6 = std::to_array<Sprm6Handler>({
    {120, PicScale},
    {121, PicBorder6<&CWPic::brcTop>},
    {122, PicBorder6<&CWPic::brcLeft>},
    {123, PicBorder6<&CWPic::brcBottom>},
    {124, PicBorder6<&CWPic::brcRight>},
    {133, Olst},
    {184, DxaGapHalf},
    {187, TableBorders6},
    {188, DefTable<true>},
    {190, DefTable<false>},
    {193, SetBorders<false>},
    {196, ColumnWidth},
    {199, SetBorders<true>},
});
static_assert(StrictlySortedByCode(kOther6));

}  // namespace

std::span<const Sprm6Handler> Other6Sprms() { return kOther6; }

}  // namespace pvword
