/*
 * Applies the fixed-layout character blocks of WinWord 1.x and 2.0 to a CWChp, and carries out the
 * majority comparison, whose operand has the same layouts. Either layout is read into its struct,
 * its toggles go through a table in bit order, and its values are brought into one BlockValues, so
 * that the later steps are shared. ApplyChpBlock obeys the presence bits and adds change marks to
 * the shared signals. The majority functions compare values whether or not they are marked
 * present, and raise no marks.
 */
#include <algorithm>

#include "common/msdoc/colour.h"
#include "platform/base/byte_reader.h"
#include "reader/legacy/sprm_old.h"

namespace pvword {
namespace {

// The WinWord 2.0 character block, zero-padded when stored shorter.
struct Chp2Block {
    le16 toggles;  // kChp2Toggles, bit by bit
    le16 present;  // kPresent*
    le16 ftc;
    le16 hps;
    le16 looks;  // kSpace, kChp2Ico, kChp2Kul
    le16 hpsPos;
    le16 lid;
    le32 fcPic;  // low 24 bits
};
// The struct mirrors the stored bytes: seven 16-bit fields and one of 32 bits make 14 + 4 = 18.
// Padding before fcPic would make it 20 and misplace that field.
static_assert(sizeof(Chp2Block) == 18);

// The WinWord 1.x character block: toggles and presence bits share the first word.
struct Chp1Block {
    le16 flags;  // kChp1Toggles from bit 0, kChp1Present* from bit 10
    le16 ftc;
    u8 hps;
    i8 hpsPos;
    le16 looks;  // kSpace, kChp1Ico, kChp1Kul
    le32 fcPic;
};
static_assert(sizeof(Chp1Block) == 12);

constexpr BitField kSpace{0, 6};  // dxaSpace in units of 5 twips, signed
constexpr BitField kChp2Ico{8, 5}, kChp2Kul{13, 3};
// The majority comparison drops the top bit of the four in kul: a stored 9 compares as 1.
constexpr BitField kChp1Ico{8, 4}, kChp1Kul{12, 4}, kChp1MajorityKul{12, 3};
constexpr BitField kFcPic{0, 24};
constexpr u16 kPresentIco = 0x1, kPresentFtc = 0x2, kPresentHps = 0x4, kPresentKul = 0x8, kPresentHpsPos = 0x10,
              kPresentSpace = 0x20, kPresentLid = 0x40;
constexpr u32 kChp1PresenceShift = 10;
constexpr u8 kMaxIco = 16;

struct ToggleField {
    u8 CWChp::*field;
    u32 changed;
};
// The index is the bit number in the block, so the order is part of the format: fStrike is bit 10
// here but bit 2 in the WinWord 1.x table.
constexpr std::array<ToggleField, 12> kChp2Toggles{{
    {&CWChp::fBold, kChangedBold},
    {&CWChp::fItalic, kChangedItalic},
    {&CWChp::fRMarkDel, 0},
    {&CWChp::fOutline, 0},
    {&CWChp::fFldVanish, 0},
    {&CWChp::fSmallCaps, 0},
    {&CWChp::fCaps, 0},
    {&CWChp::fVanish, 0},
    {&CWChp::fRMark, 0},
    {&CWChp::fSpec, 0},
    {&CWChp::fStrike, kChangedStrike},
    {&CWChp::fObj, 0},
}};
constexpr std::array<ToggleField, 10> kChp1Toggles{{
    {&CWChp::fBold, kChangedBold},
    {&CWChp::fItalic, kChangedItalic},
    {&CWChp::fStrike, kChangedStrike},
    {&CWChp::fOutline, 0},
    {&CWChp::fFldVanish, 0},
    {&CWChp::fSmallCaps, 0},
    {&CWChp::fCaps, 0},
    {&CWChp::fVanish, 0},
    {&CWChp::fRMark, 0},
    {&CWChp::fSpec, 0},
}};

template <class Block>
Block ReadBlock(ByteSpan bytes) {
    // A block longer than the struct is cut to it. In a shorter one the fields that are missing
    // read as zero, and so do their presence bits if those are missing too.
    return ByteReader(bytes).ReadPrefix<Block>(std::min(bytes.size(), sizeof(Block)));
}

// Flips the sign bit, then subtracts its weight. For width 6, 63 gives 63 ^ 32 = 31 and 31 - 32 =
// -1, while 5 gives 37 - 32 = 5. The value must have no bits above the width.
i32 SignedBits(u32 value, u32 width) {
    const u32 sign = 1u << (width - 1);
    return static_cast<i32>(value ^ sign) - static_cast<i32>(sign);
}

i32 SpaceOf(u16 looks) { return SignedBits(kSpace.Of(looks), kSpace.count) * 5; }

void SetColor(CWChp& chp, u32 ico) {
    // Five stored bits reach 31, so anything above 16 is held at 16. ico and cv are set together
    // to keep them in agreement.
    chp.ico = static_cast<u8>(std::min<u32>(ico, kMaxIco));
    chp.cv = ColorOfIco(chp.ico);
}

// The values that both blocks may give; the caller has checked their presence bits.
struct BlockValues {
    u16 present;  // kPresent* of the value given
    u16 ftc, hps;
    i16 hpsPos;
    u16 lid;
    u32 ico, kul;
    i32 space;
};

// Copies the values marked present and returns their change marks. dxaSpace and the languages are
// set without a mark.
u32 ApplyValues(CWChp& chp, const BlockValues& v) {
    if (v.present & kPresentIco) SetColor(chp, v.ico);
    if (v.present & kPresentFtc) chp.ftc.fill(v.ftc);
    if (v.present & kPresentHps) chp.hps = v.hps;
    if (v.present & kPresentKul) chp.kul = static_cast<u8>(v.kul);
    if (v.present & kPresentHpsPos) chp.hpsPos = v.hpsPos;
    if (v.present & kPresentSpace) chp.dxaSpace = v.space;
    if (v.present & kPresentLid) chp.lidDefault80 = chp.lidFE80 = chp.lidBi = v.lid;
    constexpr std::array<std::pair<u16, u32>, 5> kMarks{{{kPresentIco, kChangedColor},
                                                         {kPresentFtc, kChangedFont},
                                                         {kPresentHps, kChangedSize},
                                                         {kPresentKul, kChangedUnderline},
                                                         {kPresentHpsPos, kChangedPosition}}};
    u32 changed = 0;
    for (const auto& [present, mark] : kMarks) changed |= (v.present & present) ? mark : 0;
    return changed;
}

// A set bit gives the field the opposite of the style's value, not of the target's: with a bold
// style, a set bold bit makes the text not bold. A clear bit leaves the field alone. Bits past the
// table are ignored, which lets the first word of Chp1Block be passed whole.
template <size_t kCount>
u32 InvertToggles(CWChp& chp, const CWChp& style, u32 bits, const std::array<ToggleField, kCount>& toggles) {
    u32 changed = 0;
    for (size_t i = 0; i < kCount; ++i) {
        if ((bits >> i & 1) == 0) continue;
        chp.*toggles[i].field = (style.*toggles[i].field) == 0;
        changed |= toggles[i].changed;
    }
    return changed;
}

// Here a clear bit counts as well: a field of 0 under a clear bit takes the style's value, and so
// does a field of 1 under a set bit. A field that differs from its bit stays as it is.
template <size_t kCount>
void TakeStyleToggles(CWChp& chp, const CWChp& style, u32 bits, const std::array<ToggleField, kCount>& toggles) {
    for (size_t i = 0; i < kCount; ++i) {
        u8& field = chp.*toggles[i].field;
        if (field == (bits >> i & 1)) field = style.*toggles[i].field;
    }
}

// Each value of the target that equals the block's takes the style's.
void TakeStyleValues(CWChp& chp, const CWChp& style, const BlockValues& v) {
    // The ASCII font alone decides for the whole font array, as lidDefault80 does below for the
    // three languages.
    if (chp.ftc[kAsciiFont] == v.ftc) chp.ftc = style.ftc;
    if (chp.hps == v.hps) chp.hps = style.hps;
    if (chp.dxaSpace == v.space) chp.dxaSpace = style.dxaSpace;
    // The majority functions may pass a negative ico. Compared as signed numbers, it equals none
    // of the colours 0 to 16 that SetColor stores.
    if (static_cast<i32>(chp.ico) == static_cast<i32>(v.ico)) SetColor(chp, style.ico);
    if (chp.kul == v.kul) chp.kul = style.kul;
    if (chp.hpsPos == v.hpsPos) chp.hpsPos = style.hpsPos;
    if (chp.lidDefault80 == v.lid) chp.lidDefault80 = chp.lidFE80 = chp.lidBi = style.lidDefault80;
}

BlockValues ValuesOf(const Chp2Block& block) {
    return {block.present,
            block.ftc,
            block.hps,
            static_cast<i16>(block.hpsPos),
            block.lid,
            kChp2Ico.Of(block.looks),
            kChp2Kul.Of(block.looks),
            SpaceOf(block.looks)};
}

BlockValues ValuesOf(const Chp1Block& block) {
    // Six bits remain after the shift: bit 15 lands on kPresentSpace (0x20), and kPresentLid
    // (0x40) cannot be set, so ApplyValues does not use the kNoLanguage below.
    const u16 present = static_cast<u16>(block.flags >> kChp1PresenceShift);
    // The WinWord 1.x presence bits run ico, ftc, hps, kul, hpsPos, dxaSpace: the WinWord 2.0 order without lid.
    return {present,
            block.ftc,
            block.hps,
            block.hpsPos,
            kNoLanguage,
            kChp1Ico.Of(block.looks),
            kChp1Kul.Of(block.looks),
            SpaceOf(block.looks)};
}

}  // namespace

void CFChpBlockReader::ApplyChpBlock(CWState& target, ByteSpan block) {
    if (block.empty()) return;
    CWChp& chp = target.chp;
    const CWChp& style = m_styles.StyleState().chp;
    u32 changed = 0;
    if (m_kind == LegacyKind::kWinWord1) {
        const Chp1Block stored = ReadBlock<Chp1Block>(block);
        // fcPic has no presence bit: a block that gives nothing else still replaces it.
        chp.fcPic = kFcPic.Of(stored.fcPic);
        changed = InvertToggles(chp, style, stored.flags, kChp1Toggles);
        changed |= ApplyValues(chp, ValuesOf(stored));
    } else {
        const Chp2Block stored = ReadBlock<Chp2Block>(block);
        chp.fcPic = kFcPic.Of(stored.fcPic);
        changed = InvertToggles(chp, style, stored.toggles, kChp2Toggles);
        changed |= ApplyValues(chp, ValuesOf(stored));
    }
    // Added to the marks already there, so that changes recorded earlier are kept.
    m_signals.changedChp |= changed;
}

void ApplyCMajorityWord2(CWChp& target, ByteSpan operand, const CWChp& style) {
    const Chp2Block block = ReadBlock<Chp2Block>(operand);
    TakeStyleToggles(target, style, block.toggles, kChp2Toggles);
    BlockValues values = ValuesOf(block);
    // A colour with its top bit set turns negative and matches nothing: 17 becomes 1 - 16 = -15,
    // while 6 stays 6.
    values.ico = static_cast<u32>(SignedBits(kChp2Ico.Of(block.looks), kChp2Ico.count));
    TakeStyleValues(target, style, values);
}

void ApplyCMajorityWord1(CWChp& target, ByteSpan operand, const CWChp& style) {
    const Chp1Block block = ReadBlock<Chp1Block>(operand);
    TakeStyleToggles(target, style, block.flags, kChp1Toggles);
    BlockValues values = ValuesOf(block);
    // With four bits the sign starts at 8: a stored 9 becomes 1 - 8 = -7 and matches no colour.
    values.ico = static_cast<u32>(SignedBits(kChp1Ico.Of(block.looks), kChp1Ico.count));
    values.kul = kChp1MajorityKul.Of(block.looks);
    values.lid = static_cast<u16>(~target.lidDefault80);  // the block has no language: never equal
    TakeStyleValues(target, style, values);
}

}  // namespace pvword
