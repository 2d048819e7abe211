/*
 * Applies the character sprms of a Word 6/95 list to the target state. Each handler gets a
 * Sprm6Call, reads the operand through accessors that give 0 past its end, and writes the target's
 * chp; some also set change bits in the signals shared with the reader. The two-byte sizes and the
 * defaults go on to the Word 97 interpreter through ApplyAs. A handler that can't work with a
 * short operand sets stop, which ends the list. The table at the end ties the codes to the
 * handlers.
 */
#include <algorithm>

#include "common/msdoc/colour.h"
#include "common/msdoc/sprm.h"
#include "reader/format/interpreter.h"
#include "reader/legacy/sprm6_call.h"

// Word 6/95 character sprms that have no Word 97 sprm of the same meaning.
namespace pvword {
namespace {

constexpr u8 kMaxIco = 16;
constexpr u16 kMacintoshCharset = 256;  // chse
// A majority list inside a majority list would only serve to nest without end.
constexpr u32 kMaxMajorityDepth = 1;

// An index past the last colour becomes 0: 16 stays 16, 17 gives 0.
u8 ColorIndex(u8 ico) { return ico > kMaxIco ? 0 : ico; }

// [MS-DOC] ToggleOperand, as Word 6 wrote it: 128 and 129 take the style's value or its negation.
u8 Toggled(u8 value, u8 styleValue, u8 operand) {
    // With a style value of 1, operand 128 gives 1 and 129 gives 0. An operand not listed, such as
    // 2, leaves the field as it was.
    switch (operand) {
        case 0: return 0;
        case 1:
        case 255: return 1;
        case 128: return styleValue;
        case 129: return styleValue == 0;
        default: return value;
    }
}

// An empty operand reads as 0 and so clears the field. With kChanged left at 0, MarkChanged sets
// no bit.
template <u8 CWChp::*kField, u32 kChanged = 0>
void Toggle(Sprm6Call& call) {
    u8& field = call.target.chp.*kField;
    field = Toggled(field, call.StyleState().chp.*kField, call.Byte());
    call.MarkChanged(kChanged);
}

void PicLocation(Sprm6Call& call) {
    // The length is checked before the target is touched, because Long would fill missing bytes
    // with 0 and give a wrong position.
    if (call.operand.size() < 4) {
        call.stop = true;
        return;
    }
    call.target.chp.fcPic = call.Long();
    call.target.chp.fSpec = 1;
}

void Chse(Sprm6Call& call) {
    CWChp& chp = call.target.chp;
    chp.chs = call.At(0);
    chp.chsFtc = static_cast<u16>(call.At(1) | call.At(2) << 8);
    // Operand bytes 1, 0, 1 give chs 1 and chsFtc 0 + 256, which selects the Macintosh set. The
    // code pages are null until SetCodePages has been called.
    if (chp.chs != 0 && chp.chsFtc == kMacintoshCharset && call.CodePages() != nullptr) {
        call.CodePages()->UseMacintoshCharset();
    }
}

void Symbol(Sprm6Call& call) {
    if (call.operand.size() < 3) {
        call.stop = true;
        return;
    }
    CWChp& chp = call.target.chp;
    chp.ftcSym = call.Word();
    chp.xchSym = call.At(2);
    chp.fSpec = 1;
}

void Highlight(Sprm6Call& call) {
    CWChp& chp = call.target.chp;
    // The index is in the second byte. One above 16 turns into 0 and so removes the highlight, and
    // removal marks no change.
    chp.icoHighlight = ColorIndex(call.At(1));
    chp.fHighlight = chp.icoHighlight != 0;
    if (chp.fHighlight) call.MarkChanged(kChangedShading);
}

void Font(Sprm6Call& call) {
    // One font number fills every slot, so it also overwrites slots that earlier sprms of the list
    // set.
    call.target.chp.ftc.fill(call.Word());
    call.MarkChanged(kChangedFont);
}

void Language(Sprm6Call& call) {
    CWChp& chp = call.target.chp;
    chp.lidDefault80 = chp.lidFE80 = chp.lidBi = call.Word();
}

// The Word 97 forms of these end a list quietly where Word 6 ends it.
template <u16 kCode97>
void SizeOfTwoBytes(Sprm6Call& call) {
    if (call.operand.size() < 2) {
        call.stop = true;
        return;
    }
    call.ApplyAs(kCode97);
}

// Word 6's default character properties clear the right-to-left bold and italic too.
void Default(Sprm6Call& call) {
    // The Word 97 defaults go first; the two fields are cleared even if that call ended the list.
    call.ApplyAs(sprm::kCDefault);
    call.target.chp.fBoldBi = call.target.chp.fItalicBi = 0;
}

void Majority(Sprm6Call& call) {
    // The depth is kept in the interpreter, so the nested ApplyGrpprl sees 1 here and skips an
    // inner majority sprm without ending its list.
    if (call.operand.empty() || call.MajorityDepth() >= kMaxMajorityDepth) return;
    CWState listed;
    // The list is applied to a scratch state made from the target's defaults; the target's own chp
    // changes only in the last step, which also gets the style's values.
    ResetForMajority(listed, call.target.defaults);
    ++call.MajorityDepth();
    call.self.ApplyGrpprl(listed, call.operand, kCharacterPart);
    --call.MajorityDepth();
    RestoreMajorityFromStyle(call.target.chp, listed.chp, call.StyleState().chp);
}

// The Far-East files give the second and third font slots here; the others the right-to-left toggles and font.
template <FontSlot kSlot, u8 CWChp::*kToggle>
void FarEastFontOrBiDi(Sprm6Call& call) {
    CWChp& chp = call.target.chp;
    if (call.Settings().FarEast()) {
        chp.ftc[kSlot] = call.Word();
        if (kSlot == kAsciiFont) call.MarkChanged(kChangedFont);
        return;
    }
    // The toggle's operand is the second byte here, not the first as in Toggle.
    if constexpr (kToggle != nullptr) {
        chp.*kToggle = Toggled(chp.*kToggle, call.StyleState().chp.*kToggle, call.At(1));
    } else {
        chp.ftc[kComplexFont] = call.At(1);
    }
}

void StrikeOrColor(Sprm6Call& call) {
    CWChp& chp = call.target.chp;
    // The first byte chooses the property: 1 the double strike, 2 the colour; other values change
    // nothing.
    if (call.At(0) == 1) chp.fDStrike = call.At(1) & 1;
    if (call.At(0) != 2) return;
    chp.icoBi = ColorIndex(call.At(1));
    chp.cvBi = ColorOfIco(chp.icoBi);
}

void SecondSize(Sprm6Call& call) {
    call.target.chp.hpsBi = call.Word();
    call.MarkChanged(kChangedSize);
}

// The code needs an entry even so, since an unknown sprm would end the list and lose those after
// it.
void Ignore(Sprm6Call&) {}

constexpr std::array kCharacter6 = std::to_array<Sprm6Handler>({
    {65, Toggle<&CWChp::fRMarkDel>},
    {66, Toggle<&CWChp::fRMark>},
    {67, Toggle<&CWChp::fFldVanish>},
    {68, PicLocation},
    {71, Toggle<&CWChp::fData>},
    {73, Chse},
    {74, Symbol},
    {75, Toggle<&CWChp::fOle2>},
    {77, Highlight},
    {79, Toggle<&CWChp::fBiDi>},
    {82, Default},
    {85, Toggle<&CWChp::fBold, kChangedBold>},
    {86, Toggle<&CWChp::fItalic, kChangedItalic>},
    {87, Toggle<&CWChp::fStrike, kChangedStrike>},
    {88, Toggle<&CWChp::fOutline>},
    {89, Toggle<&CWChp::fShadow>},
    {90, Toggle<&CWChp::fSmallCaps>},
    {91, Toggle<&CWChp::fCaps>},
    {92, Toggle<&CWChp::fVanish>},
    {93, Font},
    {97, Language},
    {103, Majority},
    {105, SizeOfTwoBytes<sprm::kCHpsNew50>},
    {106, SizeOfTwoBytes<sprm::kCHpsInc1>},
    {108, Majority},
    {110, Ignore},  // ysri: the host has no such property
    {111, FarEastFontOrBiDi<kAsciiFont, &CWChp::fBoldBi>},
    {112, FarEastFontOrBiDi<kEastAsianFont, &CWChp::fItalicBi>},
    {113, FarEastFontOrBiDi<kOtherFont, nullptr>},
    {115, StrikeOrColor},
    {116, SecondSize},
});
static_assert(StrictlySortedByCode(kCharacter6));

}  // namespace

std::span<const Sprm6Handler> Character6Sprms() { return kCharacter6; }

}  // namespace pvword
