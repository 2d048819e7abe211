/*
 * Turns the character-formatting records of a Word binary file into changes to the chp part of the
 * target state. A handler receives one SprmCall, decodes the operand, writes call.target.chp and,
 * for changes that affect how text is measured or drawn, raises flags through MarkChanged. The
 * toggles, the plain reset and the style handlers also use the style state behind call.Styles(),
 * which is shared between calls. The result therefore depends on the order of the records: a
 * toggle is measured against the style that was in force when it arrived. The table near the end
 * binds codes to handlers.
 */
#include "common/msdoc/sprm.h"
#include "platform/base/arithmetic.h"
#include "reader/format/sprm_call.h"

// [MS-DOC] character sprms (sgc 2).
namespace pvword {
namespace {

// Tells the shared SetByte, SetWord, SetLong and SetSigned handlers which part of the state holds
// the field.
constexpr auto kChp = &CWState::chp;
constexpr u8 kMaxIco = 16;
constexpr u8 kUnchangedPosition = 0x80;  // sprmCSizePos: leave hpsPos
constexpr size_t kDispFldRMarkSize = 39;

// [MS-DOC] ToggleOperand: 0x80 and 0x81 take the style's value or its negation.
u8 Toggled(u8 value, u8 styleValue, u8 operand, bool imprint) {
    // With a bold style (styleValue 1), operand 0x80 gives 1 and 0x81 gives 0. An operand outside
    // the listed cases, such as 5, keeps the present value; operand 2 does so too, except for
    // imprint, where it turns the flag on.
    switch (operand) {
        case 0: return 0;
        case 1:
        case 255: return 1;
        case 0x80: return styleValue;
        case 0x81: return styleValue == 0;
        case 2: return imprint ? 1 : value;
        default: return value;
    }
}

// The comparison value is the same field in the style state, not the run's own earlier value. The
// flags in kChanged are raised even if the field ends up as it was, and the default of 0 raises
// none.
template <u8 CWChp::*kField, u32 kChanged = 0, bool kImprint = false>
void Toggle(SprmCall& call) {
    u8& field = call.target.chp.*kField;
    field = Toggled(field, call.Styles().StyleState().chp.*kField, call.Byte(), kImprint);
    call.MarkChanged(kChanged);
}

void ApplyCharacterStyle(SprmCall& call, u32 istd) {
    CFStyleSheet& styles = call.Styles();
    // An index outside the style sheet falls back to the default paragraph font instead of
    // dropping the sprm, and it is this replacement that is stored in chp.istd below.
    if (istd >= styles.Count()) istd = CFStyleSheet::kDefaultParagraphFont;
    if (!styles.ApplyStyle(istd, call.target, kCharacterPart)) return;
    CWChp& chp = call.target.chp;
    // Text without shading of its own takes over the paragraph's. Both forms are copied together
    // so that shd and shd80 go on describing the same shading.
    if (call.TargetIsCurrent() && chp.shd80 == 0) {
        chp.shd80 = call.target.pap.shd80;
        chp.shd = call.target.pap.shd;
    }
    chp.istd = static_cast<u16>(istd);
    // The toggles that follow in the run's CHPX compare with the character style.
    if (call.Signals().applyingRunChpx && call.TargetIsCurrent()) {
        styles.StyleState().chp = chp;
        // The style state now holds this run's properties rather than those of the style selected
        // earlier, so the remembered selection has to be dropped with it.
        styles.ForgetSelection();
    }
}

void Istd(SprmCall& call) {
    // When the target is the style state itself, source and target would be one object, so the
    // sprm is ignored.
    if (!call.TargetIsStyleState()) ApplyCharacterStyle(call, call.Word());
}

void IstdPermute(SprmCall& call) {
    // PermutedIstd skips two bytes and reads two words without a check, so six bytes are its
    // precondition.
    if (call.operand.size() < 6 || call.TargetIsStyleState()) return;
    ApplyCharacterStyle(call, PermutedIstd(call.operand, call.target.chp.istd));
}

// Resets the eight flags, the underline and the colours named here, not the whole of chp: font,
// size, fEmboss and fImprint, for example, keep their values.
void Default(SprmCall& call) {
    CWChp& chp = call.target.chp;
    chp.fBold = chp.fItalic = chp.fOutline = chp.fStrike = chp.fShadow = chp.fSmallCaps = chp.fCaps = chp.fVanish = 0;
    chp.kul = chp.ico = chp.icoBi = 0;
    chp.cv = chp.cvBi = kAutoColor;
    call.MarkChanged(kChangedAll);
}

void Plain(SprmCall& call) {
    // fSpec says that the character stands for something special, not how it looks, so it is
    // carried across the copy of the style's properties.
    const u8 special = call.target.chp.fSpec;
    call.target.chp = call.Styles().StyleState().chp;
    call.target.chp.fSpec = special;
}

template <FontSlot kSlot>
void Font(SprmCall& call) {
    call.target.chp.ftc[kSlot] = call.Word();
    if (kSlot == kAsciiFont) call.MarkChanged(kChangedFont);
}

void SetSize(SprmCall& call, i64 hps) {
    // The i64 parameter lets callers compute without overflow; the result is then held within the
    // range of u16 rather than wrapped.
    call.target.chp.hps = Saturate<u16>(hps);
    call.MarkChanged(kChangedSize);
}

void Hps(SprmCall& call) { SetSize(call, call.Word()); }
// The operand is a percentage to add, and the 50 rounds to the nearest unit: size 21 with operand
// 50 gives (21 * 150 + 50) / 100 = 32.
void HpsMul(SprmCall& call) { SetSize(call, (i64{call.target.chp.hps} * (call.Word() + 100) + 50) / 100); }
void HpsNew50(SprmCall& call) {
    if (call.operand.size() >= 2) SetSize(call, call.Word());
}
void HpsInc1(SprmCall& call) {
    // The operand is a signed step. Size 10 with a step of -4 would be 6 and is raised to the
    // lower bound of 8.
    if (call.operand.size() >= 2) SetSize(call, std::clamp<i64>(call.target.chp.hps + i16(call.Word()), 8, 32766));
}
void HpsInc(SprmCall& call) { call.MarkChanged(kChangedSize); }

void HpsPos(SprmCall& call) {
    call.target.chp.hpsPos = static_cast<i16>(call.Word());
    call.MarkChanged(kChangedPosition);
}

// A position that appears or goes away changes the size in which the text is shown.
void SetPositionAdjusting(SprmCall& call, i16 position) {
    // This test needs the old position, so it has to run before the store below. Going from 0 to 6
    // marks the size as changed; going from 6 to -4 marks just the position.
    if ((position == 0) != (call.target.chp.hpsPos == 0)) call.MarkChanged(kChangedSize);
    call.target.chp.hpsPos = position;
    call.MarkChanged(kChangedPosition);
}

void HpsPosAdj(SprmCall& call) { SetPositionAdjusting(call, static_cast<i8>(call.Byte())); }

// The operand packs three bytes: a size, where 0 keeps the present one, a flag byte and a
// position. The top bit of the flag byte picks the path that also reports a size change when the
// position appears or goes away.
void SizePos(SprmCall& call) {
    constexpr u8 kAdjust = 0x80;
    if (call.At(0) != 0) SetSize(call, call.At(0));
    if (call.At(2) == kUnchangedPosition) return;
    const i16 position = SignedByte(call.At(2));
    if (call.At(1) & kAdjust) {
        SetPositionAdjusting(call, position);
        return;
    }
    call.target.chp.hpsPos = position;
    call.MarkChanged(kChangedPosition);
}

void Iss(SprmCall& call) {
    call.target.chp.iss = call.Byte();
    call.MarkChanged(kChangedPosition);
}

void Kul(SprmCall& call) {
    call.target.chp.kul = call.Byte();
    call.MarkChanged(kChangedUnderline);
}

// Indexes above 16 have no palette colour and become 0, so 17 is treated like 0.
u8 ColorIndex(u8 ico) { return ico > kMaxIco ? 0 : ico; }

void Ico(SprmCall& call) {
    call.target.chp.ico = ColorIndex(call.Byte());
    // The full colour is derived from the index just stored, so ico and cv agree even when the
    // operand was out of range.
    call.target.chp.cv = ColorOfIco(call.target.chp.ico);
    call.MarkChanged(kChangedColor);
}

void IcoBi(SprmCall& call) {
    call.target.chp.icoBi = ColorIndex(call.Byte());
    call.target.chp.cvBi = ColorOfIco(call.target.chp.icoBi);
}

void Cv(SprmCall& call) {
    CWChp& chp = call.target.chp;
    // One full colour serves both ordinary and bidirectional text. The indexes get the nearest
    // palette entry, for code that still reads ico.
    chp.cv = chp.cvBi = call.Long();
    chp.ico = chp.icoBi = NearestIco(chp.cv);
    call.MarkChanged(kChangedColor);
}

void Highlight(SprmCall& call) {
    CWChp& chp = call.target.chp;
    chp.icoHighlight = ColorIndex(call.Byte());
    // Index 0 means no highlight, so an operand of 0 or one above 16 switches the flag off.
    chp.fHighlight = chp.icoHighlight != 0;
    if (chp.fHighlight) call.MarkChanged(kChangedShading);
}

void Shd80(SprmCall& call) {
    // Both forms come from the same word. ApplyCharacterStyle decides by shd80 whether a run has
    // shading, so writing shd alone would let the paragraph's shading replace it.
    call.target.chp.shd = ConvertShd80(call.Word(), true);
    call.target.chp.shd80 = LimitShd80Pattern(call.Word());
    call.MarkChanged(kChangedShading);
}

void Shd(SprmCall& call) {
    if (call.operand.size() < 10) return;
    call.target.chp.shd = ReadShd(call.operand);
    call.target.chp.shd80 = ShdToShd80(call.target.chp.shd);
    call.MarkChanged(kChangedShading);
}

// Reinterprets the four operand bytes as the border structure, which works because Brc80 is
// exactly as large as the value from Long().
void Brc80Border(SprmCall& call) { call.target.chp.brc80 = std::bit_cast<Brc80>(call.Long()); }

void PicLocation(SprmCall& call) {
    if (call.operand.size() < 4) return;
    call.target.chp.fcPic = call.Long();
    call.target.chp.fSpec = 1;
}

void Symbol(SprmCall& call) {
    if (call.operand.size() < 4) return;
    call.target.chp.ftcSym = call.Word();
    // The low word is the font and the high word the character: 0xF0E00003 gives font 3 and
    // character 0xF0E0.
    call.target.chp.xchSym = static_cast<u16>(call.Long() >> 16);
    call.target.chp.fSpec = 1;
}

void Chs(SprmCall& call) {
    call.target.chp.chs = call.At(0);
    call.target.chp.chsFtc = static_cast<u16>(call.At(1) | call.At(2) << 8);
}

void PropRMark(SprmCall& call) { SetPropRMark(call.target.chp, call); }

void DispFldRMark(SprmCall& call) {
    // The fixed fields take 1 + 2 + 4 = 7 bytes, which leaves 32 bytes, or 16 units, for the text.
    // Checking the full size first means that a short operand changes nothing.
    if (call.operand.size() < kDispFldRMarkSize) return;
    CWChp& chp = call.target.chp;
    ByteReader reader = call.Reader();
    chp.fDispFldRMark = reader.U8();
    chp.ibstDispFldRMark = reader.U16();
    chp.dttmDispFldRMark = reader.U32();
    for (u16& unit : chp.xstDispFldRMark) unit = reader.U16();
}

void Majority(SprmCall& call) {
    if (!call.operand.empty()) call.Self().ApplyCMajority(call.target, call.operand);
}

// Entries stand in order of their numeric codes, not of their names, so a new one must go where
// its code belongs. kCObjLocation fills the same fcPic as PicLocation but leaves fSpec alone.
constexpr std::array kCharacterSprms = std::to_array<SprmEntry>({
    {sprm::kCFRMarkDel, Toggle<&CWChp::fRMarkDel>},
    {sprm::kCFRMarkIns, Toggle<&CWChp::fRMark>},
    {sprm::kCFFldVanish, Toggle<&CWChp::fFldVanish>},
    {sprm::kCFData, SetByte<kChp, &CWChp::fData>},
    {sprm::kCFOle2, SetByte<kChp, &CWChp::fOle2>},
    {sprm::kCFBold, Toggle<&CWChp::fBold, kChangedBold>},
    {sprm::kCFItalic, Toggle<&CWChp::fItalic, kChangedItalic>},
    {sprm::kCFStrike, Toggle<&CWChp::fStrike, kChangedStrike>},
    {sprm::kCFOutline, Toggle<&CWChp::fOutline>},
    {sprm::kCFShadow, Toggle<&CWChp::fShadow>},
    {sprm::kCFSmallCaps, Toggle<&CWChp::fSmallCaps>},
    {sprm::kCFCaps, Toggle<&CWChp::fCaps>},
    {sprm::kCFVanish, Toggle<&CWChp::fVanish>},
    {sprm::kCFImprint, Toggle<&CWChp::fImprint, 0, true>},
    {sprm::kCFSpec, SetByte<kChp, &CWChp::fSpec>},
    {sprm::kCFObj, SetByte<kChp, &CWChp::fObj>},
    {sprm::kCFEmboss, Toggle<&CWChp::fEmboss>},
    {sprm::kCFBiDi, Toggle<&CWChp::fBiDi>},
    {sprm::kCFDiacColor, Toggle<&CWChp::fDiacColor>},
    {sprm::kCFBoldBi, Toggle<&CWChp::fBoldBi>},
    {sprm::kCFItalicBi, Toggle<&CWChp::fItalicBi>},
    {sprm::kCFUsePgsuSettings, SetByte<kChp, &CWChp::fUsePgsuSettings>},
    {sprm::kCSfxText, SetByte<kChp, &CWChp::sfxtText>},
    {sprm::kCIdctHint, SetByte<kChp, &CWChp::idctHint>},
    {sprm::kCHighlight, Highlight},
    {sprm::kCDefault, Default},
    {sprm::kCPlain, Plain},
    {sprm::kCKul, Kul},
    {sprm::kCIco, Ico},
    {sprm::kCHpsInc, HpsInc},
    {sprm::kCHpsPosAdj, HpsPosAdj},
    {sprm::kCIss, Iss},
    {sprm::kCFDStrike, Toggle<&CWChp::fDStrike>},
    {sprm::kCIbstRMark, SetWord<kChp, &CWChp::ibstRMark>},
    {sprm::kCIdslRMark, SetWord<kChp, &CWChp::idslRMReason>},
    {sprm::kCHpsPos, HpsPos},
    {sprm::kCHpsKern, SetWord<kChp, &CWChp::hpsKern>},
    {sprm::kCHresi, SetWord<kChp, &CWChp::hresi>},
    {sprm::kCCharScale, SetWord<kChp, &CWChp::wCharScale>},
    {sprm::kCLidBi, SetWord<kChp, &CWChp::lidBi>},
    {sprm::kCIbstRMarkDel, SetWord<kChp, &CWChp::ibstRMarkDel>},
    {sprm::kCShd80, Shd80},
    {sprm::kCIdslRMarkDel, SetWord<kChp, &CWChp::idslReasonDel>},
    {sprm::kCRgLid0_80, SetWord<kChp, &CWChp::lidDefault80>},
    {sprm::kCRgLid1_80, SetWord<kChp, &CWChp::lidFE80>},
    {sprm::kCRgLid0, SetWord<kChp, &CWChp::lidDefault>},
    {sprm::kCRgLid1, SetWord<kChp, &CWChp::lidFE>},
    {sprm::kCIstd, Istd},
    {sprm::kCHps, Hps},
    {sprm::kCHpsMul, HpsMul},
    {sprm::kCRgFtc0, Font<kAsciiFont>},
    {sprm::kCRgFtc1, Font<kEastAsianFont>},
    {sprm::kCRgFtc2, Font<kOtherFont>},
    {sprm::kCFtcBi, Font<kComplexFont>},
    {sprm::kCIcoBi, IcoBi},
    {sprm::kCHpsBi, SetWord<kChp, &CWChp::hpsBi>},
    {sprm::kCDttmRMark, SetLong<kChp, &CWChp::dttmRMark>},
    {sprm::kCObjLocation, SetLong<kChp, &CWChp::fcPic>},
    {sprm::kCDttmRMarkDel, SetLong<kChp, &CWChp::dttmRMarkDel>},
    {sprm::kCBrc80, Brc80Border},
    {sprm::kCCv, Cv},
    {sprm::kCPicLocation, PicLocation},
    {sprm::kCSymbol, Symbol},
    {sprm::kCDxaSpace, SetSigned<kChp, &CWChp::dxaSpace>},
    {sprm::kCIstdPermute, IstdPermute},
    {sprm::kCMajority, Majority},
    {sprm::kCHpsNew50, HpsNew50},
    {sprm::kCHpsInc1, HpsInc1},
    {sprm::kCMajority50, Majority},
    {sprm::kCPropRMark90, PropRMark},
    {sprm::kCDispFldRMark, DispFldRMark},
    {sprm::kCShd, Shd},
    {sprm::kCPropRMark, PropRMark},
    {sprm::kCChs, Chs},
    {sprm::kCSizePos, SizePos},
});
static_assert(SortedByCode(kCharacterSprms));

}  // namespace

// The span refers to a constant with static lifetime, so callers may keep it.
std::span<const SprmEntry> CharacterSprms() { return kCharacterSprms; }

}  // namespace pvword
