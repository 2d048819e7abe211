/*
 * Applies paragraph-formatting records to the pap part of the target state, and to the row part
 * when a style brings one along. Choosing a style replaces pap almost entirely, so records that
 * follow it refine the style and records before it are lost. Left indents, spacing and tab changes
 * first offer themselves to call.Defer() and write directly if it declines. One record type points
 * into the data stream, from which a further list of records is read and run through the same
 * call. Other handlers store a field, often after limiting it to a valid range.
 */
#include "common/msdoc/sprm.h"
#include "platform/base/arithmetic.h"
#include "reader/format/sprm_call.h"
#include "reader/format/tabs.h"

// [MS-DOC] paragraph sprms (sgc 1).
namespace pvword {
namespace {

constexpr auto kPap = &CWState::pap;
constexpr u16 kNilIlfo = 0xF801;  // written by some versions for "no list"
constexpr size_t kAnldSize = 84;
constexpr size_t kNumrmSize = 128;

// Style indexes 1 to 9 are the built-in headings; 0, the normal style, is not one of them.
bool IsHeadingStyle(u16 istd) { return istd >= 1 && istd <= 9; }

void ApplyParagraphStyle(SprmCall& call, u16 istd) {
    CWPap& pap = call.target.pap;
    // Being in a table is a property of the paragraph's place, not of its style, so the flag is
    // saved before pap is overwritten and put back afterwards.
    const u8 inTable = pap.fInTable;
    // An index past the style sheet leaves the formatting as it is, yet is still recorded in
    // pap.istd below.
    if (istd < call.Styles().Count()) {
        call.Styles().SelectStyle(istd);
        const CWState& style = call.Styles().StyleState();
        pap = style.pap;
        // The row part is replaced only if the caller's filter includes it, and the signal tells
        // the caller that tap was written.
        if (call.filter & kTableRowPart) {
            call.target.tap = style.tap;
            call.Signals().rowPartWritten = true;
        }
    }
    pap.fInTable = inTable;
    pap.istd = istd;
}

void Istd(SprmCall& call) {
    // A paragraph that ends a table row (fTtp set) keeps its style, and the style state is not
    // styled from itself.
    if (!call.TargetIsStyleState() && call.target.pap.fTtp == 0) ApplyParagraphStyle(call, call.Word());
}

void IstdPermute(SprmCall& call) {
    if (call.operand.size() < 6 || call.TargetIsStyleState()) return;
    ApplyParagraphStyle(call, PermutedIstd(call.operand, call.target.pap.istd));
}

void IncLvl(SprmCall& call) {
    CWPap& pap = call.target.pap;
    if (!IsHeadingStyle(pap.istd)) return;
    const i32 change = SignedByte(call.Byte());
    pap.lvl = static_cast<u8>(pap.lvl + change);
    // The clamp keeps a heading a heading: style 8 with a change of 3 becomes 9, and style 2 with
    // a change of -4 becomes 1.
    pap.istd = static_cast<u16>(std::clamp(pap.istd + change, 1, 9));
}

void OutLvl(SprmCall& call) {
    if (IsHeadingStyle(call.target.pap.istd)) call.target.pap.lvl = call.Byte();
}

// Alignments 0 to 3 are stored, and higher values fall back to 0.
void Jc(SprmCall& call) { call.target.pap.jc = call.Byte() < 4 ? call.Byte() : 0; }

void Pc(SprmCall& call) {
    u8& pc = call.target.pap.pc;
    for (const BitField field : {CWPap::kPcVert, CWPap::kPcHorz}) {
        const u32 value = field.Of(call.Byte());
        // The value 3 means "leave this direction alone". An operand with 3 in the vertical part
        // and 1 in the horizontal part changes only the horizontal anchor.
        if (value != 3) pc = static_cast<u8>(field.Replace(pc, value));
    }
}

void Ilfo(SprmCall& call) {
    CWPap& pap = call.target.pap;
    const u16 value = call.Word() == kNilIlfo ? 0 : call.Word();
    if (value != 0) {
        // Without list overrides in the document a list number has nothing to refer to, so it
        // becomes 0 unless it is the legacy list value.
        pap.ilfo = call.Settings().hasListOverrides || value == kLegacyListIlfo ? value : 0;
        return;
    }
    // A paragraph that leaves its list drops the indents and tabs that the list gave it.
    if (pap.ilfo != 0 && call.TargetIsCurrent() && !call.Signals().readingStyleSheet) {
        call.Self().ClearPendingListSprms();
        pap.dxaLeft = pap.dxaLeft1 = 0;
        pap.tabs = CWTabs{};
    }
    pap.ilfo = 0;
}

template <i32 CWPap::*kField>
void DeferredIndent(SprmCall& call) {
    // When Defer() returns true the sprm has been taken over for later, and writing the field here
    // as well would apply it too early.
    if (!call.Defer()) call.target.pap.*kField = call.Signed();
}

template <u32 CWPap::*kField>
void DeferredSpace(SprmCall& call) {
    if (!call.Defer()) call.target.pap.*kField = call.Unsigned();
}

template <TabChange kKind>
void ChgTabs(SprmCall& call) {
    if (!call.Defer()) ChangeTabs(call.target.pap.tabs, call.operand, kKind);
}

void Nest(SprmCall& call) {
    i32& left = call.target.pap.dxaLeft;
    // The sum is formed in 64 bits and saturated, then kept from going below zero: 720 with -1000
    // gives 0, and 720 with 360 gives 1080.
    left = std::max<i32>(0, Saturate<i32>(i64{left} + call.Signed()));
}

void DyaLine(SprmCall& call) {
    // The low word is the spacing and the high word tells whether it is a multiple: 0x000100F0
    // gives 240 with the flag set to 1.
    call.target.pap.dyaLine = static_cast<i16>(call.Word());
    call.target.pap.fMultLinespace = static_cast<i16>(call.Long() >> 16);
}

// The borders of the oldest formats, measured in pixels: vertical ones for top, bottom and between.
template <Brc80 CWPap::*kField, bool kVertical>
void Brc10(SprmCall& call) {
    // Pixels become a physical width, so the resolution must be the one for the direction in which
    // the border's thickness is measured.
    const u32 dpi = kVertical ? call.Settings().dpiY : call.Settings().dpiX;
    call.target.pap.*kField = ConvertBrc2ToBrc80(call.Word(), static_cast<i32>(dpi));
}

template <Brc80 CWPap::*kField>
void Brc80Border(SprmCall& call) {
    call.target.pap.*kField = std::bit_cast<Brc80>(call.Long());
}

// The full-colour form keeps only width, type and space: the paragraph holds its borders as Brc80.
template <Brc80 CWPap::*kField>
void BrcBorder(SprmCall& call) {
    Brc80& border = call.target.pap.*kField;
    // Clearing first means that a short operand removes the border instead of keeping the old one.
    // Bytes 0 to 3, the colour, are passed over.
    border = Brc80{};
    if (call.operand.size() < 8) return;
    border.dptLineWidth = call.At(4);
    border.brcType = call.At(5);
    border.flags = static_cast<u8>(kBrcSpace.Of(call.At(6)));
}

void Shd80(SprmCall& call) {
    CWPap& pap = call.target.pap;
    pap.shd = ConvertShd80(call.Word(), true);
    pap.shd80 = LimitShd80Pattern(call.Word());
}

void Shd(SprmCall& call) {
    // Ten bytes make up one full shading: two 4-byte colours and a 2-byte pattern.
    if (call.operand.size() < 10) return;
    call.target.pap.shd = ReadShd(call.operand);
    call.target.pap.shd80 = ShdToShd80(call.target.pap.shd);
}

void HugePapx(SprmCall& call) {
    // A huge PAPX never holds another: that would only serve to nest without end.
    if (call.NestingDepth() >= kMaxHugePapxDepth) return;
    PropertyDataSource* data = call.Data();
    // A paragraph that refers to the data stream in a document without one is an error, not a sprm
    // to skip.
    Require(data != nullptr, ErrorCode::kNotADocument);
    const u32 position = call.Long();
    // The stream holds a 2-byte count and then that many bytes of sprms. With position 100 and
    // count 30, the sprms are bytes 102 to 131.
    const u16 count = ByteReader(data->ReadData(position, 2)).U16();
    if (count == 0) return;
    // The 64-bit sum keeps a position near the top of the u32 range from wrapping round to the
    // start of the stream.
    const Bytes grpprl = data->ReadData(u64{position} + 2, count);
    ++call.NestingDepth();
    // Lowers the depth again on every way out of the function, also when ApplyNested throws;
    // otherwise later huge PAPXs in the same run would be refused.
    struct Leave {
        u32& depth;
        ~Leave() { --depth; }
    } leave{call.NestingDepth()};
    call.ApplyNested(grpprl);
}

// Keeps fInTable in step with the depth. Depths above kMaxTableDepth are cut to it, while zero and
// negative ones count as outside a table.
void SetItap(CWPap& pap, i64 itap) {
    pap.itap = static_cast<i32>(std::clamp<i64>(itap, INT32_MIN, kMaxTableDepth));
    pap.fInTable = pap.itap > 0;
}

void Itap(SprmCall& call) { SetItap(call.target.pap, static_cast<i32>(call.Long())); }
// Adding in 64 bits lets SetItap clamp the true sum: depth 1 with a change of -1 gives 0 and
// clears fInTable.
void Dtap(SprmCall& call) { SetItap(call.target.pap, i64{call.target.pap.itap} + static_cast<i32>(call.Long())); }

void Anld80(SprmCall& call) {
    // This structure is taken only at its exact size, whereas the one in NumRM may be followed by
    // extra bytes.
    if (call.operand.size() == kAnldSize) CopyBytes(call.target.pap.anld, call.operand);
}

void NumRM(SprmCall& call) {
    if (call.operand.size() >= kNumrmSize) CopyBytes(call.target.pap.numrm, call.operand);
}

void PropRMark(SprmCall& call) { SetPropRMark(call.target.pap, call); }

// Cell flags for the table builder: the operand's bytes 8 and 9.
void TableCellFlags(SprmCall& call) {
    u32& flags = call.target.pap.tableCellFlags;
    // Cleared before the checks, so a short operand or a style target ends with 0. A full operand
    // sets at least 32, which makes the two cases distinguishable.
    flags = 0;
    if (call.TargetIsStyleState() || call.operand.size() < 16) return;
    const u8 first = call.At(8), second = call.At(9);
    // Worked through: first 0x2 with second 0 gives 32 | 128 = 160, and first 0x1 with second 0x4
    // gives 96 | 128 = 224.
    flags = (first & 0x1) ? 96 : 32;
    if (first & 0x2) flags |= 128;
    if (second & 0x03) flags |= 64;
    if (second & 0x0C) flags |= 128;
}

// Must stay in order of the numeric codes. Where an older and a newer code mean the same, as with
// kPDxaLeft80 and kPDxaLeft, both lead to one handler.
constexpr std::array kParagraphSprms = std::to_array<SprmEntry>({
    {sprm::kPJc80, Jc},
    {sprm::kPFSideBySide, SetByte<kPap, &CWPap::fSideBySide>},
    {sprm::kPFKeep, SetByte<kPap, &CWPap::fKeep>},
    {sprm::kPFKeepFollow, SetByte<kPap, &CWPap::fKeepFollow>},
    {sprm::kPFPageBreakBefore, SetByte<kPap, &CWPap::fPageBreakBefore>},
    {sprm::kPBrcl, SetByte<kPap, &CWPap::brcl>},
    {sprm::kPBrcp, SetByte<kPap, &CWPap::brcp>},
    {sprm::kPFNoLineNumb, SetByte<kPap, &CWPap::fNoLnn>},
    {sprm::kPFInTable, SetByte<kPap, &CWPap::fInTable>},
    {sprm::kPFTtp, SetByte<kPap, &CWPap::fTtp>},
    {sprm::kPWr, SetByte<kPap, &CWPap::wr>},
    {sprm::kPFNoAutoHyph, SetByte<kPap, &CWPap::fNoAutoHyph>},
    {sprm::kPFLocked, SetByte<kPap, &CWPap::fLocked>},
    {sprm::kPFWidowControl, SetByte<kPap, &CWPap::fWidowControl>},
    {sprm::kPFKinsoku, SetByte<kPap, &CWPap::fKinsoku>},
    {sprm::kPFWordWrap, SetByte<kPap, &CWPap::fWordWrap>},
    {sprm::kPFOverflowPunct, SetByte<kPap, &CWPap::fOverflowPunct>},
    {sprm::kPFTopLinePunct, SetByte<kPap, &CWPap::fTopLinePunct>},
    {sprm::kPFAutoSpaceDE, SetByte<kPap, &CWPap::fAutoSpaceDE>},
    {sprm::kPFAutoSpaceDN, SetByte<kPap, &CWPap::fAutoSpaceDN>},
    {sprm::kPFBiDi, SetByte<kPap, &CWPap::fBiDi>},
    {sprm::kPFNumRMIns, SetByte<kPap, &CWPap::fNumRMIns>},
    {sprm::kPCrLf, SetByte<kPap, &CWPap::fCrLf>},
    {sprm::kPFUsePgsuSettings, SetByte<kPap, &CWPap::fUsePgsuSettings>},
    {sprm::kPFAdjustRight, SetByte<kPap, &CWPap::fAdjustRight>},
    {sprm::kPFInnerTableCell, SetByte<kPap, &CWPap::fInnerTableCell>},
    {sprm::kPFInnerTtp, SetByte<kPap, &CWPap::fInnerTtp>},
    {sprm::kPFDyaBeforeAuto, SetByte<kPap, &CWPap::fDyaBeforeAuto>},
    {sprm::kPFDyaAfterAuto, SetByte<kPap, &CWPap::fDyaAfterAuto>},
    {sprm::kPJc, Jc},
    {sprm::kPIncLvl, IncLvl},
    {sprm::kPIlvl, SetByte<kPap, &CWPap::ilvl>},
    {sprm::kPPc, Pc},
    {sprm::kPOutLvl, OutLvl},
    {sprm::kPWHeightAbs, SetWord<kPap, &CWPap::wHeightAbs>},
    {sprm::kPDcs, SetWord<kPap, &CWPap::dcs>},
    {sprm::kPShd80, Shd80},
    {sprm::kPWAlignFont, SetWord<kPap, &CWPap::wAlignFont>},
    {sprm::kPFrameTextFlow, SetWord<kPap, &CWPap::frameTextFlow>},
    {sprm::kPIstd, Istd},
    {sprm::kPIlfo, Ilfo},
    {sprm::kPNest80, Nest},
    {sprm::kPBrcTop10, Brc10<&CWPap::brcTop, true>},
    {sprm::kPBrcLeft10, Brc10<&CWPap::brcLeft, false>},
    {sprm::kPBrcBottom10, Brc10<&CWPap::brcBottom, true>},
    {sprm::kPBrcRight10, Brc10<&CWPap::brcRight, false>},
    {sprm::kPBrcBetween10, Brc10<&CWPap::brcBetween, true>},
    {sprm::kPDxaFromText10, SetSigned<kPap, &CWPap::dxaFromText>},
    {sprm::kPNest, Nest},
    {sprm::kPDyaLine, DyaLine},
    {sprm::kPBrcTop80, Brc80Border<&CWPap::brcTop>},
    {sprm::kPBrcLeft80, Brc80Border<&CWPap::brcLeft>},
    {sprm::kPBrcBottom80, Brc80Border<&CWPap::brcBottom>},
    {sprm::kPBrcRight80, Brc80Border<&CWPap::brcRight>},
    {sprm::kPBrcBetween80, Brc80Border<&CWPap::brcBetween>},
    {sprm::kPBrcBar80, Brc80Border<&CWPap::brcBar>},
    {sprm::kPHugePapxOld, HugePapx},
    {sprm::kPHugePapx, HugePapx},
    {sprm::kPItap, Itap},
    {sprm::kPDtap, Dtap},
    {sprm::kPDxaRight80, SetSigned<kPap, &CWPap::dxaRight>},
    {sprm::kPDxaLeft80, DeferredIndent<&CWPap::dxaLeft>},
    {sprm::kPDxaLeft180, DeferredIndent<&CWPap::dxaLeft1>},
    {sprm::kPDxaAbs, SetSigned<kPap, &CWPap::dxaAbs>},
    {sprm::kPDyaAbs, SetSigned<kPap, &CWPap::dyaAbs>},
    {sprm::kPDxaWidth, SetSigned<kPap, &CWPap::dxaWidth>},
    {sprm::kPDyaFromText, SetSigned<kPap, &CWPap::dyaFromText>},
    {sprm::kPDxaFromText, SetSigned<kPap, &CWPap::dxaFromText>},
    {sprm::kPDxaRight, SetSigned<kPap, &CWPap::dxaRight>},
    {sprm::kPDxaLeft, DeferredIndent<&CWPap::dxaLeft>},
    {sprm::kPDxaLeft1, DeferredIndent<&CWPap::dxaLeft1>},
    {sprm::kPDyaBefore, DeferredSpace<&CWPap::dyaBefore>},
    {sprm::kPDyaAfter, DeferredSpace<&CWPap::dyaAfter>},
    {sprm::kPIstdPermute, IstdPermute},
    {sprm::kPChgTabsPapx, ChgTabs<TabChange::kExact>},
    {sprm::kPChgTabs, ChgTabs<TabChange::kTolerance>},
    {sprm::kPAnld80, Anld80},
    {sprm::kPPropRMark90, PropRMark},
    {sprm::kPNumRM, NumRM},
    {sprm::kPShd, Shd},
    {sprm::kPBrcTop, BrcBorder<&CWPap::brcTop>},
    {sprm::kPBrcLeft, BrcBorder<&CWPap::brcLeft>},
    {sprm::kPBrcBottom, BrcBorder<&CWPap::brcBottom>},
    {sprm::kPBrcRight, BrcBorder<&CWPap::brcRight>},
    {sprm::kPBrcBetween, BrcBorder<&CWPap::brcBetween>},
    {sprm::kPBrcBar, BrcBorder<&CWPap::brcBar>},
    {sprm::kPTableCellFlags, TableCellFlags},
    {sprm::kPPropRMark, PropRMark},
});
static_assert(SortedByCode(kParagraphSprms));

}  // namespace

std::span<const SprmEntry> ParagraphSprms() { return kParagraphSprms; }

// The operand holds two skipped bytes, the first and last style index, and then a word with the
// new index for each old one. With first 10 and last 13, style 12 needs six more bytes, skips four
// and takes the third word. An index outside the range, or one whose word is not there, comes back
// unchanged. Callers must pass at least six bytes.
u16 PermutedIstd(ByteSpan operand, u16 istd) {
    ByteReader reader(operand);
    reader.Skip(2);
    const u16 first = reader.U16(), last = reader.U16();
    if (istd < first || istd >= last || !reader.Has(u64{2} * (istd - first + 1))) return istd;
    return reader.Skip(u64{2} * (istd - first)).U16();
}

}  // namespace pvword
