/*
 * Applies section records to the sep part of the state and picture records to the pic part, each
 * set through a table of its own. Plain fields go straight to shared setters; the handlers here
 * exist for values that need a bound, a sign change, an array index or a conversion. Section
 * borders are held in the full-colour form, so the older form is converted on the way in, while
 * picture borders stay in the older form. The handlers are independent of each other, and where
 * two records write one field the later wins.
 */
#include "common/msdoc/sprm.h"
#include "reader/format/sprm_call.h"

// [MS-DOC] section sprms (sgc 4) and picture sprms (sgc 3).
namespace pvword {
namespace {

constexpr auto kSep = &CWState::sep;
constexpr size_t kOlstSize = 212;

// The column arrays hold kMaxColumns entries.
void Columns(SprmCall& call) { call.target.sep.ccolM1 = std::min<u16>(call.Word(), kMaxColumns - 1); }

template <u32 CWSep::*kField>
void Margin(SprmCall& call) {
    // The sign is dropped, so -1440 is stored as 1440. Working in i64 allows even the lowest
    // 32-bit value to be negated without overflow.
    const i64 value = call.Signed();
    call.target.sep.*kField = static_cast<u32>(value < 0 ? -value : value);
}

void PgnStart(SprmCall& call) { call.target.sep.pgnStart = call.Unsigned(); }

template <std::array<u32, kMaxColumns> CWSep::*kArray>
void ColumnValue(SprmCall& call) {
    const u8 index = call.At(0);
    // Byte 0 is the column and bytes 1 and 2 the value, low byte first: 1, 0xD0, 0x02 sets column
    // 1 to 720. A column beyond the array is ignored.
    if (index < kMaxColumns) (call.target.sep.*kArray)[index] = static_cast<u16>(call.At(1) | call.At(2) << 8);
}

template <Brc CWSep::*kField>
void Brc80Border(SprmCall& call) {
    // Widened to Brc at once, so that code reading sep meets one border form whichever sprm
    // supplied it.
    call.target.sep.*kField = ConvertBrc80(std::bit_cast<Brc80>(call.Long()));
}

template <Brc CWSep::*kField>
void BrcBorder(SprmCall& call) {
    // A short operand leaves the earlier border standing, unlike the paragraph handler of the same
    // name, which clears it.
    if (call.operand.size() >= sizeof(Brc)) call.target.sep.*kField = call.Reader().Read<Brc>();
}

void PropRMark(SprmCall& call) { SetPropRMark(call.target.sep, call); }

void OlstAnm(SprmCall& call) {
    // A shorter operand is ignored as a whole, so olstAnm is not left half overwritten.
    if (call.operand.size() >= kOlstSize) CopyBytes(call.target.sep.olstAnm, call.operand);
}

// The order follows the numeric codes, which the assertion below enforces. The left, right, top
// and bottom margins go through Margin because their operands may be negative, while distances
// such as the header's use the unsigned setter.
constexpr std::array kSectionSprms = std::to_array<SprmEntry>({
    {sprm::kScnsPgn, SetByte<kSep, &CWSep::cnsPgn>},
    {sprm::kSiHeadingPgn, SetByte<kSep, &CWSep::iHeadingPgn>},
    {sprm::kSFEvenlySpaced, SetByte<kSep, &CWSep::fEvenlySpaced>},
    {sprm::kSFProtected, SetByte<kSep, &CWSep::fUnlocked>},
    {sprm::kSBkc, SetByte<kSep, &CWSep::bkc>},
    {sprm::kSFTitlePage, SetByte<kSep, &CWSep::fTitlePage>},
    {sprm::kSFAutoPgn, SetByte<kSep, &CWSep::fAutoPgn>},
    {sprm::kSNfcPgn, SetByte<kSep, &CWSep::nfcPgn>},
    {sprm::kSFPgnRestart, SetByte<kSep, &CWSep::fPgnRestart>},
    {sprm::kSFEndnote, SetByte<kSep, &CWSep::fEndnote>},
    {sprm::kSLnc, SetByte<kSep, &CWSep::lnc>},
    {sprm::kSGprfIhdt, SetByte<kSep, &CWSep::grpfIhdt>},
    {sprm::kSLBetween, SetByte<kSep, &CWSep::fLBetween>},
    {sprm::kSVjc, SetByte<kSep, &CWSep::vjc>},
    {sprm::kSBOrientation, SetByte<kSep, &CWSep::dmOrientPage>},
    {sprm::kSDmBinFirst, SetWord<kSep, &CWSep::dmBinFirst>},
    {sprm::kSDmBinOther, SetWord<kSep, &CWSep::dmBinOther>},
    {sprm::kSCcolumns, Columns},
    {sprm::kSNLnnMod, SetWord<kSep, &CWSep::nLnnMod>},
    {sprm::kSLnnMin, SetWord<kSep, &CWSep::lnnMin>},
    {sprm::kSPgnStart97, PgnStart},
    {sprm::kSDmPaperReq, SetWord<kSep, &CWSep::dmPaperReq>},
    {sprm::kSClm, SetWord<kSep, &CWSep::clm>},
    {sprm::kSTextFlow, SetWord<kSep, &CWSep::wTextFlow>},
    {sprm::kSPgbProp, SetWord<kSep, &CWSep::pgbProp>},
    {sprm::kSBrcTop80, Brc80Border<&CWSep::brcTop>},
    {sprm::kSBrcLeft80, Brc80Border<&CWSep::brcLeft>},
    {sprm::kSBrcBottom80, Brc80Border<&CWSep::brcBottom>},
    {sprm::kSBrcRight80, Brc80Border<&CWSep::brcRight>},
    {sprm::kSDxtCharSpace, SetSigned<kSep, &CWSep::dxtCharSpace>},
    {sprm::kSPgnStart, PgnStart},
    {sprm::kSDxaColumns, SetSigned<kSep, &CWSep::dxaColumns>},
    {sprm::kSDxaLnn, SetSigned<kSep, &CWSep::dxaLnn>},
    {sprm::kSDyaTop, Margin<&CWSep::dyaTop>},
    {sprm::kSDyaBottom, Margin<&CWSep::dyaBottom>},
    {sprm::kSDyaLinePitch, SetUnsigned<kSep, &CWSep::dyaLinePitch>},
    {sprm::kSDyaPgn, SetWord<kSep, &CWSep::dyaPgn>},
    {sprm::kSDxaPgn, SetWord<kSep, &CWSep::dxaPgn>},
    {sprm::kSDyaHdrTop, SetUnsigned<kSep, &CWSep::dyaHdrTop>},
    {sprm::kSDyaHdrBottom, SetUnsigned<kSep, &CWSep::dyaHdrBottom>},
    {sprm::kSXaPage, SetUnsigned<kSep, &CWSep::xaPage>},
    {sprm::kSYaPage, SetUnsigned<kSep, &CWSep::yaPage>},
    {sprm::kSDxaLeft, Margin<&CWSep::dxaLeft>},
    {sprm::kSDxaRight, Margin<&CWSep::dxaRight>},
    {sprm::kSDzaGutter, SetUnsigned<kSep, &CWSep::dzaGutter>},
    {sprm::kSOlstAnm, OlstAnm},
    {sprm::kSPropRMark90, PropRMark},
    {sprm::kSBrcTop, BrcBorder<&CWSep::brcTop>},
    {sprm::kSBrcLeft, BrcBorder<&CWSep::brcLeft>},
    {sprm::kSBrcBottom, BrcBorder<&CWSep::brcBottom>},
    {sprm::kSBrcRight, BrcBorder<&CWSep::brcRight>},
    {sprm::kSPropRMark, PropRMark},
    {sprm::kSDxaColWidth, ColumnValue<&CWSep::rgdxaColumnWidth>},
    {sprm::kSDxaColSpacing, ColumnValue<&CWSep::rgdxaColumnSpacing>},
});
static_assert(SortedByCode(kSectionSprms));

void PicBrcl(SprmCall& call) {
    constexpr BitField kBrcl{0, 4};
    // Replaces just the kBrcl bits; the rest of the word holds other picture settings and is kept.
    call.target.pic.brcl = static_cast<u16>(kBrcl.Replace(call.target.pic.brcl, call.Byte()));
}

void PicScale(SprmCall& call) {
    // Two scale words and four crop words make 12 bytes. The size is checked before the first
    // write, so scale and crop change together or not at all.
    if (call.operand.size() < 12) return;
    CWPic& pic = call.target.pic;
    ByteReader reader = call.Reader();
    pic.mx = reader.U16();
    pic.my = reader.U16();
    // The list gives the order in the operand: left, top, right, bottom. Crops are read as signed,
    // so they can be negative, while the scales above are unsigned.
    for (i16* crop : {&pic.dxaCropLeft, &pic.dyaCropTop, &pic.dxaCropRight, &pic.dyaCropBottom}) *crop = reader.I16();
}

template <Brc80 CWPic::*kField>
void PicBrc80(SprmCall& call) {
    call.target.pic.*kField = std::bit_cast<Brc80>(call.Long());
}

// Separate from the section table because the two kinds of sprm change different parts of the
// state. It has the same need for order by code.
constexpr std::array kPictureSprms = std::to_array<SprmEntry>({
    {sprm::kPicBrcl, PicBrcl},
    {sprm::kPicBrcTop80, PicBrc80<&CWPic::brcTop>},
    {sprm::kPicBrcLeft80, PicBrc80<&CWPic::brcLeft>},
    {sprm::kPicBrcBottom80, PicBrc80<&CWPic::brcBottom>},
    {sprm::kPicBrcRight80, PicBrc80<&CWPic::brcRight>},
    {sprm::kPicScale, PicScale},
});
static_assert(SortedByCode(kPictureSprms));

}  // namespace

std::span<const SprmEntry> SectionSprms() { return kSectionSprms; }
std::span<const SprmEntry> PictureSprms() { return kPictureSprms; }

}  // namespace pvword
