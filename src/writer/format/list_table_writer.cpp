#include "common/msdoc/colour.h"
#include "common/msdoc/list_records.h"
#include "common/msdoc/shading.h"
#include "common/msdoc/sprm.h"
#include "platform/base/arithmetic.h"
#include "writer/format/list_tables.h"

// Writing the lists: [MS-DOC] 2.9.147 LSTF, 2.9.151 LVLF, 2.9.131 LFO and 2.9.132 LFOData.
namespace pvword::fltexp {

namespace {

constexpr u8 kFollowTab = 0, kFollowSpace = 1, kFollowNothing = 2;
constexpr u8 kListTab = 6;  // TBD jc of the tab after a list number
constexpr u32 kNoCp = 0xFFFFFFFF;

// [MS-DOC] 2.9.158 MSONFC of each host numbering style.
u8 NfcOf(const FE_LVL& level) {
    if (!level.inUse) return 0;
    switch (level.type) {
        case NumberingRecord::kLowerLetter: return 4;
        case NumberingRecord::kUpperLetter: return 3;
        case NumberingRecord::kUpperRoman: return 1;
        case NumberingRecord::kLowerRoman: return 2;
        default: return 0;
    }
}

u8 KulOf(u8 underline) {
    if (underline == 0) return 0;
    if (underline > 3) return 2;
    return (underline & 2) ? 3 : 1;
}

u8 FollowOf(u8 follow) {
    if (follow == NumberingRecord::kFollowTab) return kFollowTab;
    if (follow == NumberingRecord::kFollowSpace) return kFollowSpace;
    return kFollowNothing;
}

Bytes LevelChpx(const FE_LVL& level, bool bullets) {
    Bytes grpprl;
    ByteWriter out(grpprl);
    if (level.font != 0) {
        for (const u16 code : {sprm::kCRgFtc0, sprm::kCRgFtc1, sprm::kCRgFtc2}) out.U16(code).U16(level.font - 1);
    }
    if (level.size > 0) out.U16(sprm::kCHps).U16(static_cast<u16>(level.size));
    if (!level.inUse) return grpprl;
    out.U16(sprm::kCHpsPos).U16(0);
    out.U16(sprm::kCFBold).U8(level.weight >= FI_CHARFORMAT::kBold);
    out.U16(sprm::kCFItalic).U8(!bullets && level.italic);
    out.U16(sprm::kCFStrike).U8(!bullets && level.strike);
    out.U16(sprm::kCKul).U8(bullets ? 0 : KulOf(level.underline));
    const ShadingOperands shading = RgbToIco(level.background);
    out.U16(sprm::kCIco).U8(static_cast<u8>(NearestIco(level.textColour)));
    out.U16(sprm::kCShd80).U16(shading.shd80);
    if (level.textColour != kAutomaticColour) out.U16(sprm::kCCv).U32(level.textColour);
    if (!level.fromStyle) out.U16(sprm::kCShd).U8(sizeof(Shd)).Write(shading.shd);
    return grpprl;
}

Bytes LevelPapx(const FE_LVL& level) {
    Bytes grpprl;
    ByteWriter out(grpprl);
    if (level.leftIndent != 0) {
        out.U16(sprm::kPDxaLeft80).I16(static_cast<i16>(level.leftIndent));
        out.U16(sprm::kPDxaLeft).I16(static_cast<i16>(level.leftIndent));
    }
    if (level.firstLineIndent != 0) {
        out.U16(sprm::kPDxaLeft180).I16(static_cast<i16>(level.firstLineIndent));
        out.U16(sprm::kPDxaLeft1).I16(static_cast<i16>(level.firstLineIndent));
    }
    if (level.follow == NumberingRecord::kFollowTab && level.firstLineIndent < 0 && level.leftIndent != 0) {
        // [MS-DOC] 2.9.182 PChgTabsOperand: no stop deleted, one added at the left indent.
        out.U16(sprm::kPChgTabs).U8(5).U8(0).U8(1).I16(static_cast<i16>(level.leftIndent)).U8(kListTab);
    }
    return grpprl;
}

// The length of the text that separators repeats count times, or 0 when they are no such repetition.
size_t RepeatedShare(WStringView separators, size_t count) {
    if (separators.empty() || separators.size() % count != 0) return 0;
    const size_t share = separators.size() / count;
    for (size_t at = share; at < separators.size(); at += share) {
        if (separators.substr(at, share) != separators.substr(0, share)) return 0;
    }
    return share;
}

}  // namespace

// A level's number text: its text before, the placeholder of its own number, its text after. In a hierarchical list
// the numbers of the levels above come first. A reader takes what stands between them, less the text that the level
// above shows after its number, as the level's text before; so the separators are that text followed by the level's
// own, laid between the numbers: in equal shares when they repeat one text, else each gap takes its level's text
// after while the separators begin with it, and the last gap the rest.
WString NumberText(const FE_LST& list, size_t index, std::array<u8, 9>& placeholders) {
    const FE_LVL& level = list.levels[index];
    if (list.bullets) return WString(1, static_cast<char16_t>(level.start));
    WString text;
    if (!list.hierarchical || index == 0) {
        text = level.before;
        text.push_back(static_cast<char16_t>(index));
        placeholders[0] = static_cast<u8>(text.size());
        return text + level.after;
    }
    const WString joined = list.levels[index - 1].after + level.before;
    WStringView separators = joined;
    const size_t share = RepeatedShare(separators, index);
    for (size_t k = 0; k < index; ++k) {
        text.push_back(static_cast<char16_t>(k));
        placeholders[k] = static_cast<u8>(text.size());
        const WString& after = list.levels[k].after;
        const bool last = k + 1 == index;
        size_t take = share;
        if (share == 0) take = last ? separators.size() : (separators.starts_with(after) ? after.size() : 0);
        text += separators.substr(0, take);
        separators.remove_prefix(take);
    }
    text.push_back(static_cast<char16_t>(index));
    placeholders[index] = static_cast<u8>(text.size());
    return text + level.after;
}

void CFListTables::WriteLevel(ByteWriter& out, const FE_LST& list, size_t index) const {
    const FE_LVL& level = list.levels[index];
    const Bytes chpx = LevelChpx(level, list.bullets);
    const Bytes papx = LevelPapx(level);
    Lvlf lvlf{};
    lvlf.iStartAt = list.bullets || level.start == 0 ? 1 : static_cast<i32>(level.start);
    lvlf.nfc = list.bullets ? Lvlf::kBulletNfc : NfcOf(level);
    const WString text = NumberText(list, index, lvlf.rgbxchNums);
    lvlf.ixchFollow = FollowOf(level.follow);
    lvlf.cbGrpprlChpx = static_cast<u8>(chpx.size());
    lvlf.cbGrpprlPapx = static_cast<u8>(papx.size());
    out.Write(lvlf).Append(papx).Append(chpx);
    out.U16(Narrow<u16>(text.size())).Utf16(text);
}

// [MS-DOC] 2.9.130 LFOLVL: the start, then the level in bits 0-3 with fStartAt and fFormatting, and the level
// itself starting at that number: the level then starts there again whenever a higher level restarts it, not at
// the list's own start.
void CFListTables::WriteStartOverride(ByteWriter& out, const FE_LFO& lfo) const {
    const auto [index, start] = *lfo.startAt;
    out.Write(LfoLvlRecord{static_cast<i32>(start), index | LfoLvlRecord::kStartAt | LfoLvlRecord::kFormatting});
    FE_LST list = m_lists[lfo.list - 1];
    list.levels[index].start = start;
    WriteLevel(out, list, index);
}

void CFListTables::WriteListTables(WordStream& table, FibImage& fib) const {
    const auto count = static_cast<u32>(m_lists.size());
    if (count == 0) return;
    const u32 plfLst = table.End();
    ByteWriter out = table.Appender();
    out.U16(static_cast<u16>(count));
    for (u32 i = 0; i < count; ++i) {
        Lstf lstf{};
        lstf.lsid = i + 1;
        lstf.tplc = 2 * (i + 1);
        lstf.rgistdPara.fill(Lstf::kNoStyle);
        lstf.flags = m_lists[i].severalLevels ? 0 : Lstf::kSimpleList;
        out.Write(lstf);
    }
    fib.SetSlot(FibSlot::kPlfLst, plfLst, static_cast<u32>(sizeof(Lstf)) * count + 2);
    for (const FE_LST& list : m_lists) {
        const size_t levels = list.severalLevels ? kListLevelCount : 1;
        for (size_t k = 0; k < levels; ++k) WriteLevel(out, list, k);
    }
    const u32 plfLfo = table.End();
    out.U32(static_cast<u32>(m_overrides.size()));
    for (const FE_LFO& lfo : m_overrides) {
        Lfo record{};
        record.lsid = lfo.list;
        record.clfolvl = lfo.startAt ? 1 : 0;
        out.Write(record);
    }
    for (const FE_LFO& lfo : m_overrides) {
        out.U32(kNoCp);
        if (lfo.startAt) WriteStartOverride(out, lfo);
    }
    fib.SetSlot(FibSlot::kPlfLfo, plfLfo, table.End() - plfLfo);
    // [MS-DOC] 2.9.272: an extended Sttb of empty names, one per list.
    const u32 names = table.End();
    out.U16(0xFFFF).U16(static_cast<u16>(count)).U16(0);
    for (u32 i = 0; i < count; ++i) out.U16(0);
    fib.SetSlot(FibSlot::kSttbListNames, names, 2 * count + 6);
}

}  // namespace pvword::fltexp
