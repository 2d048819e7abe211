/*
 * Splits property lists into sprms and hands each one to the handler registered for its code. The
 * code gives the group, which is matched against the caller's filter, and the rule for the
 * operand's size; the handler receives target state and operand in one SprmCall. Sprms of list
 * paragraphs can be held back and replayed later, with the expanding signal keeping them from
 * being held again. The remaining functions put style values back for majority lists and convert
 * shadings.
 */
#include "reader/format/interpreter.h"

#include "common/msdoc/sprm.h"
#include "reader/format/sprm_call.h"

namespace pvword {
namespace {

// [MS-DOC] Sprm: bits of the u16 code.
constexpr BitField kSgc{10, 3};
// Code 0xC615 has spra 6 and sgc 1: a paragraph sprm whose length is stored before the operand.
constexpr BitField kSpra{13, 3};
constexpr u32 kVariableSpra = 6;
constexpr size_t kShortestSprm = 3;

// The group filter bit of each sgc; groups 0, 6 and 7 are never applied.
constexpr std::array<u8, 8> kGroupBits{0, kParagraphPart, kCharacterPart, kPicturePart, kSectionPart, kTableRowPart, 0,
                                       0};

struct SprmExtent {
    size_t lengthBytes;  // stored before the operand
    size_t operandSize;
};

// sprmPChgTabs with the length 255: the size follows from the two counts of the operand.
size_t LongChgTabsSize(ByteSpan rest) {
    Require(rest.size() >= 2, ErrorCode::kDamaged);
    const size_t deletions = rest[0];
    // Each deletion takes 4 bytes, each addition 3, and each of the two counts 1: with 2 deletions
    // and 3 additions that is 9 + 10 = 19. The sum may still exceed rest; Walk compares it with
    // what remains.
    size_t size = 4 * deletions + 1;
    Require(size <= rest.size(), ErrorCode::kDamaged);
    if (size < rest.size()) size += 3 * size_t{rest[size]} + 1;
    return size;
}

// ByteSpan after is what follows the u16 code.
SprmExtent ExtentOf(u16 code, ByteSpan after) {
    const u32 spra = kSpra.Of(code);
    if (spra != kVariableSpra) return {0, sprm::OperandSize(code)};
    if (code == sprm::kTDefTable || code == sprm::kTDefTable10) {
        Require(after.size() >= 2, ErrorCode::kDamaged);
        const size_t cb = ByteReader(after).U16();
        Require(cb >= 3, ErrorCode::kDamaged);
        // The stored length is one more than the operand's size: a cb of 3 means 2 operand bytes.
        return {2, cb - 1};
    }
    Require(!after.empty(), ErrorCode::kDamaged);
    if (code == sprm::kPChgTabs && after[0] == 255) return {1, LongChgTabsSize(after.subspan(1))};
    return {1, after[0]};
}

// The binary search relies on the table being sorted by code; an entry out of order could be
// missed without any error.
SprmApply Find(std::span<const SprmEntry> table, u16 code) {
    const auto entry = std::ranges::lower_bound(table, code, {}, &SprmEntry::code);
    return entry != table.end() && entry->code == code ? entry->apply : nullptr;
}

SprmApply HandlerOf(u16 code) {
    switch (kGroupBits[kSgc.Of(code)]) {
        case kParagraphPart: return Find(ParagraphSprms(), code);
        case kCharacterPart: return Find(CharacterSprms(), code);
        case kPicturePart: return Find(PictureSprms(), code);
        case kSectionPart: return Find(SectionSprms(), code);
        case kTableRowPart: return Find(TableSprms(), code);
        default: return nullptr;
    }
}

}  // namespace

// The sign follows the stored width: 0xFF in one byte is -1, while 0x00FF in two bytes is 255. An
// empty operand gives 0.
i32 SprmCall::Signed() const {
    switch (operand.size()) {
        case 1: return static_cast<i8>(Byte());
        case 2: return static_cast<i16>(Word());
        default: return static_cast<i32>(Long());
    }
}

u32 SprmCall::Unsigned() const { return operand.size() == 1 ? Byte() : operand.size() == 2 ? Word() : Long(); }

CFPropertyInterpreter::CFPropertyInterpreter(CFStyleSheet& styles, CWFormatSignals& signals, const CWState& current)
    : m_styles(styles), m_signals(signals), m_current(current) {}

void CFPropertyInterpreter::ApplyGrpprl(CWState& target, ByteSpan grpprl, u8 filter) { Walk(target, grpprl, filter); }

void CFPropertyInterpreter::Walk(CWState& target, ByteSpan grpprl, u8 filter) {
    ByteReader reader(grpprl);
    while (reader.Remaining() >= kShortestSprm) {
        const size_t start = reader.Position();
        const u16 code = reader.U16();
        const SprmExtent extent = ExtentOf(code, reader.Rest());
        // A sprm that runs past the end stops the walk without an error, and those before it stay
        // applied.
        if (extent.lengthBytes + extent.operandSize > reader.Remaining()) return;
        reader.Skip(extent.lengthBytes);
        const ByteSpan operand = reader.Take(extent.operandSize);
        const u8 group = kGroupBits[kSgc.Of(code)];
        // The reader already stands behind the operand, so a filtered or unknown sprm is simply
        // passed over.
        if ((group & filter) == 0) continue;
        const SprmApply apply = HandlerOf(code);
        if (apply == nullptr) continue;
        if (group == kTableRowPart) m_signals.rowPartWritten = true;
        SprmCall call{*this, target, operand, grpprl.subspan(start, reader.Position() - start), filter};
        apply(call);
        if (call.stop) return;
    }
}

// The filter is not tested against the group here; it is handed on for property lists nested in
// the operand. A code without a handler changes nothing and returns true, as for a sprm that did
// not ask to stop.
bool CFPropertyInterpreter::ApplySprm(CWState& target, u16 code, ByteSpan operand, u8 filter) {
    const SprmApply apply = HandlerOf(code);
    if (apply == nullptr) return true;
    if (kGroupBits[kSgc.Of(code)] == kTableRowPart) m_signals.rowPartWritten = true;
    SprmCall call{*this, target, operand, operand, filter};
    apply(call);
    return !call.stop;
}

void CFPropertyInterpreter::ApplyPendingListSprms(CWState& state) {
    if (m_pendingListSprms.empty()) return;
    // The queue is emptied before the walk, and expanding makes DeferListSprm refuse, so the kept
    // sprms are replayed once and not queued again.
    const Bytes sprms = std::move(m_pendingListSprms);
    m_pendingListSprms.clear();
    const FlagScope expanding(m_signals.expanding, true);
    Walk(state, sprms, kParagraphPart);
}

bool CFPropertyInterpreter::DeferListSprm(const CWState& state, ByteSpan sprm) {
    if (state.pap.ilfo == 0 || state.pap.ilfo == kLegacyListIlfo || m_signals.expanding) return false;
    // The bytes are copied, because the list that sprm points into may be gone by the time of the
    // replay. Appending keeps the original order, so a later sprm still overrides an earlier one.
    m_pendingListSprms.insert(m_pendingListSprms.end(), sprm.begin(), sprm.end());
    return true;
}

}  // namespace pvword

namespace pvword {
namespace {

template <class T>
void TakeStyleValueWhereListed(T& target, const T& listed, const T& style) {
    if (target == listed) target = style;
}

}  // namespace

void ResetForMajority(CWState& state, const DocumentDefaults* defaults) {
    constexpr u16 kMajorityFont = 4;
    state.defaults = defaults;
    state.Reset(kAllParts);
    state.chp.ftc.fill(kMajorityFont);
    state.chp.lidDefault80 = state.chp.lidFE80 = state.chp.lidBi = kNoLanguage;
}

// A value equal to the listed one gives way to the style's. With a listed hps of 24 and a style
// hps of 20, a target of 24 becomes 20, while one of 28 stays.
void RestoreMajorityFromStyle(CWChp& target, const CWChp& listed, const CWChp& style) {
    for (u8 CWChp::*flag :
         {&CWChp::fBold, &CWChp::fItalic, &CWChp::fOutline, &CWChp::fSmallCaps, &CWChp::fCaps, &CWChp::fVanish,
          &CWChp::fStrike, &CWChp::fShadow, &CWChp::fLowerCase, &CWChp::fBoldBi, &CWChp::fItalicBi, &CWChp::kul}) {
        TakeStyleValueWhereListed(target.*flag, listed.*flag, style.*flag);
    }
    for (size_t slot = 0; slot < target.ftc.size(); ++slot) {
        TakeStyleValueWhereListed(target.ftc[slot], listed.ftc[slot], style.ftc[slot]);
    }
    for (u16 CWChp::*field : {&CWChp::hps, &CWChp::hpsBi, &CWChp::lidDefault80, &CWChp::lidFE80, &CWChp::lidBi}) {
        TakeStyleValueWhereListed(target.*field, listed.*field, style.*field);
    }
    TakeStyleValueWhereListed(target.dxaSpace, listed.dxaSpace, style.dxaSpace);
    TakeStyleValueWhereListed(target.hpsPos, listed.hpsPos, style.hpsPos);
    // cv is derived again along with ico, or the index and the colour would disagree.
    if (target.ico == listed.ico) {
        target.ico = style.ico;
        target.cv = ColorOfIco(target.ico);
    }
    if (target.icoBi == listed.icoBi) {
        target.icoBi = style.icoBi;
        target.cvBi = ColorOfIco(target.icoBi);
    }
}

void CFPropertyInterpreter::ApplyCMajority(CWState& target, ByteSpan grpprl) {
    // The list runs on a scratch state whose values serve for comparison only; target receives
    // nothing but style values.
    CWState listed;
    ResetForMajority(listed, target.defaults);
    Walk(listed, grpprl, kCharacterPart);
    RestoreMajorityFromStyle(target.chp, listed.chp, m_styles.StyleState().chp);
}

u16 LimitShd80Pattern(u16 shd80) {
    // The colour bits stay as they are; a pattern index past the end becomes the last one.
    return static_cast<u16>(kShd80Pattern.Replace(shd80, std::min(kShd80Pattern.Of(shd80), kIpatCount - 1)));
}

Shd ReadShd(ByteSpan operand) {
    ByteReader reader(operand);
    Shd shading = Shd::Read(reader);
    shading.ipat = std::min<u16>(shading.ipat, kIpatCount - 1);
    return shading;
}

u16 ShdToShd80(const Shd& shading) {
    // Each colour is reduced to the nearest indexed one, so different shadings can give the same
    // word.
    return static_cast<u16>(kShd80Fore.Holding(NearestIco(shading.cvFore)) |
                            kShd80Back.Holding(NearestIco(shading.cvBack)) | kShd80Pattern.Holding(shading.ipat));
}

}  // namespace pvword
