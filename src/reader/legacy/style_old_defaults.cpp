/*
 * Writes fixed formatting for a style code straight into the caller's CWState, overwriting the
 * properties that the code defines and leaving the others as they were. Paragraph values are
 * chosen by code range, character values by a table of rows. Codes 240 and 241 take over the
 * properties of "Normal" whole, which calls back into ExpandStyle with a separate state. Character
 * values set from a row are also reported through m_signals.changedChp.
 */
#include <algorithm>
#include <array>

#include "reader/legacy/style_old.h"

// The paragraph and character defaults that the built-in styles of WinWord 1.x and 2.0 have where the style sheet
// stores none.
namespace pvword {
namespace {

constexpr u8 kTocFirst = 225, kIndexFirst = 233, kLineNumber = 240, kIndexHeading = 241, kFooter = 242, kHeader = 243,
             kHeading9 = 246, kHeading5 = 250, kHeading3 = 252, kHeading2 = 253, kHeading1 = 254, kNormalIndent = 255;
// In twips, deepest level first: stc 225 ("toc 8") takes 5040 and stc 232 ("toc 1") takes 0.
constexpr std::array<i32, 8> kTocIndents{5040, 4320, 3600, 2880, 2160, 1440, 720, 0};
constexpr std::array<i32, 7> kIndexIndents{2520, 2160, 1800, 1440, 1080, 720, 360};

// [MS-DOC] TBD.
constexpr u8 kTabCentre = 1, kTabRight = 2, kTabDotLeader = 0x08, kTbdKeptBits = 0xC8;

// Entries beyond the new count keep their old contents, so itbdMac alone tells how many stops are
// valid.
void SetTabs(CWTabs& tabs, std::initializer_list<std::pair<i16, u8>> stops) {
    tabs.itbdMac = static_cast<i16>(stops.size());
    size_t i = 0;
    for (const auto& [position, tbd] : stops) {
        tabs.rgdxaTab[i] = position;
        tabs.rgtbd[i++] = tbd;
    }
}

// A character default: the values it sets and the direct-format bits that it marks.
struct BuiltinChp {
    // Both ends are inclusive, so a single-code row repeats its code.
    u8 first, last;
    // In half-points: 24 is 12 points.
    u16 hps;
    // Zero, here and in hpsPos, leaves the target's value alone; it cannot be used to clear one.
    u8 kul = 0;
    i16 hpsPos = 0;
    bool invertBold = false, invertItalic = false, helv = false;
    u32 changed;
};
constexpr u16 kHelvFont = 2;  // the built-in "Helv" of the WinWord font tables

constexpr std::array<BuiltinChp, 10> kBuiltinChps{{
    {222, 222, 24, 0, 0, false, false, true, kChangedFont | kChangedSize},
    {223, 223, 16, 0, 0, false, false, false, kChangedSize},
    {224, 224, 20, 0, 0, false, false, false, kChangedSize},
    {244, 244, 16, 0, 6, false, false, false, kChangedSize | kChangedPosition},
    {245, 245, 20, 0, 0, false, false, false, kChangedSize},
    {246, 248, 20, 0, 0, false, true, false, kChangedSize | kChangedItalic},
    {249, 249, 20, 1, 0, false, false, false, kChangedSize | kChangedUnderline},
    {250, 250, 20, 0, 0, true, false, false, kChangedSize | kChangedBold},
    {251, 251, 24, 1, 0, false, false, false, kChangedSize | kChangedUnderline},
    {252, 252, 24, 0, 0, true, false, false, kChangedSize | kChangedBold},
}};
constexpr BuiltinChp kHeading2Chp{253, 253, 24, 0, 0, true, false, true, kChangedFont | kChangedSize | kChangedBold};
constexpr BuiltinChp kHeading1Chp{
    254, 254, 24, 1, 0, true, false, true, kChangedFont | kChangedSize | kChangedBold | kChangedUnderline};

const BuiltinChp* FindBuiltinChp(u8 stc) {
    if (stc == kHeading2) return &kHeading2Chp;
    if (stc == kHeading1) return &kHeading1Chp;
    const auto found =
        std::ranges::find_if(kBuiltinChps, [&](const BuiltinChp& row) { return stc >= row.first && stc <= row.last; });
    return found != kBuiltinChps.end() ? &*found : nullptr;
}

}  // namespace

void CFOldStyleSheet::SetBuiltinPap(CWState& target, u8 stc) {
    CWPap& pap = target.pap;
    if (stc >= kTocFirst && stc < kIndexFirst) {
        pap.dxaLeft = kTocIndents[stc - kTocFirst];
        pap.dxaRight = 720;
        // The old first descriptor is read while the list is built, before SetTabs overwrites it:
        // 0x41 keeps 0x40 and becomes 0x48.
        SetTabs(pap.tabs,
                {{8280, static_cast<u8>((pap.tabs.rgtbd[0] & kTbdKeptBits) | kTabDotLeader)}, {8640, kTabRight}});
    } else if (stc >= kIndexFirst && stc < kLineNumber) {
        pap.dxaLeft = kIndexIndents[stc - kIndexFirst];
    } else if (stc == kLineNumber || stc == kIndexHeading) {
        // "Normal" is expanded in a state of its own, so that nothing but pap is replaced in
        // target.
        CWState normal;
        normal.defaults = target.defaults;
        normal.Reset(kAllParts);
        ExpandStyle(normal, 0, kParagraphPart);
        pap = normal.pap;
    } else if (stc == kFooter || stc == kHeader) {
        SetTabs(pap.tabs, {{4320, kTabCentre}, {8640, kTabCentre}});
    } else if ((stc >= kHeading9 && stc <= kHeading5) || stc == kNormalIndent) {
        pap.dxaLeft = 720;
    } else if (stc > kHeading5 && stc <= kHeading3) {
        pap.dxaLeft = 360;
    } else if (stc == kHeading2 || stc == kHeading1) {
        pap.dyaBefore = stc == kHeading2 ? 120 : 240;
    }
}

CWChp CFOldStyleSheet::NormalChp() {
    CWState normal;
    normal.Reset(kAllParts);
    ExpandStyle(normal, 0, kCharacterPart);
    return normal.chp;
}

void CFOldStyleSheet::SetBuiltinChp(CWState& target, u8 stc) {
    CWChp& chp = target.chp;
    if (stc == kLineNumber || stc == kIndexHeading) {
        chp = NormalChp();
        return;
    }
    const BuiltinChp* row = FindBuiltinChp(stc);
    // Codes without a row, such as 225 to 239 or 255, change neither chp nor the signals.
    if (row == nullptr) return;
    // "Normal" is expanded just for rows that invert something; for the others the blank value is
    // not read.
    const CWChp normal = row->invertBold || row->invertItalic ? NormalChp() : CWChp{};
    chp.hps = row->hps;
    if (row->kul != 0) chp.kul = row->kul;
    if (row->hpsPos != 0) chp.hpsPos = row->hpsPos;
    // Bold is the opposite of that in "Normal", not simply on: if "Normal" is bold, fBold becomes
    // 0 for heading 1. Italic works alike.
    if (row->invertBold) chp.fBold = normal.fBold == 0;
    if (row->invertItalic) chp.fItalic = normal.fItalic == 0;
    if (row->helv) chp.ftc.fill(kHelvFont);
    // Added rather than assigned, so bits already marked during the same expansion survive.
    m_signals.changedChp |= row->changed;
}

}  // namespace pvword
