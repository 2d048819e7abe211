/*
 * Takes one paragraph from its ilfo and ilvl to a finished numbering record. The override entry
 * leads to a list and a level; the use of that level is noted first, then come overrides, texts,
 * restart state and properties, and only then is the number text walked. Counters and flags live
 * in the list tables and carry over from paragraph to paragraph, so the order of these steps
 * decides the value shown. While a style sheet is read, the counters are reset afterwards instead
 * of the count being continued.
 */
#include <algorithm>
#include <cstdlib>

#include "reader/format/numbering.h"

// One numbered paragraph: the level that counts, its properties and texts, and the bookkeeping of restarts.
namespace pvword {
namespace {

constexpr u8 kFollowTabCode = 0, kFollowSpaceCode = 1;

u8 FollowOf(const ListLevel& level) {
    switch (level.lvlf.ixchFollow) {
        case kFollowTabCode: return NumberingRecord::kFollowTab;
        case kFollowSpaceCode: return NumberingRecord::kFollowSpace;
        default: return NumberingRecord::kFollowNothing;
    }
}

// restartAfter holds a level number counted from 1. For a level with kNoRestart and a limit of 1,
// a number at level 0 (restartAfter 1) still causes a restart, while one at level 1 (restartAfter
// 2) does not.
bool MayRestart(const ListLevel& level) {
    return !(level.lvlf.flags & Lvlf::kNoRestart) || level.restartAfter <= level.lvlf.ilvlRestartLim;
}

bool IsNumberStyle(u16 style) { return style >= NumberingRecord::kArabic && style <= NumberingRecord::kLowerRoman; }

const LfoLevel* FindLfoLevel(const ListOverride& entry, u32 ilvl) {
    if (ilvl < entry.lfoLevels.size() && entry.lfoLevels[ilvl].iLvl == ilvl) return &entry.lfoLevels[ilvl];
    const auto found = std::ranges::find(entry.lfoLevels, ilvl, &LfoLevel::iLvl);
    return found != entry.lfoLevels.end() ? &*found : nullptr;
}

}  // namespace

// Legal numbering is a number whatever nfc says, because CountOwnNumber then formats it as Arabic.
bool CFParagraphNumbering::IsNumber(const ListLevel& level) const {
    const u8 nfc = level.lvlf.nfc;
    return (level.flags & ListLevel::kLegalNumbering) || (nfc != Lvlf::kBulletNfc && nfc != Lvlf::kNoNumberNfc);
}

void CFParagraphNumbering::ApplyParagraphNumbering(CWState& state, NumberingSink& sink) {
    const FlagScope numbering(m_inNumbering, true);
    BeginNumberedPara(sink, state.chp.hps);
    // A negative ilfo selects the same override as its absolute value: 0xFFFE is treated as 2.
    const u32 ilfo = static_cast<u32>(std::abs(static_cast<i16>(state.pap.ilfo)));
    if (ilfo == kLegacyListIlfo) {
        const bool number = sink.ApplyLegacyNumbering(m_record);
        if (number) FinishNumberStyle();
        if (StyleMode()) KeepStyleCountsUnchanged();
    } else if (state.pap.ilvl < kListLevelCount) {
        LevelInUse use;
        if (FindLevel(state, ilfo, sink, use) && use.used != nullptr) {
            NumberLevel(state, use, sink);
        } else {
            // Without a level the deferred properties still have to be applied here, since
            // EndNumberedPara discards them.
            m_interpreter.ApplyPendingListSprms(state);
        }
    }
    EndNumberedPara(sink);
    m_applied = true;
}

void CFParagraphNumbering::NumberLevel(CWState& state, LevelInUse& use, NumberingSink& sink) {
    const bool number = IsNumber(*use.used);
    m_record.level = static_cast<u16>(use.ilvl + 1);
    m_record.follow = FollowOf(*use.used);
    if (number && !m_applied) TakeLevelTexts(use);
    if (use.ilvl == 0 && (use.list->flags & ListDefinition::kShowsHigherLevels)) {
        m_record.flags |= NumberingRecord::kShowsHigherLevels;
    }
    RestartBookkeeping(use, number);
    ApplyLevelProperties(state, use);
    // The level's character properties are in the state by now, so hps is the number's own size.
    // On a second pass over the same paragraph the walk is skipped, the style stays kNone and
    // nothing is counted twice.
    if (!m_applied) WalkNumberText(use, sink, state.chp.hps);
    if (!IsNumberStyle(m_record.style)) return;
    FinishNumberStyle();
    if (StyleMode()) {
        KeepStyleCountsUnchanged();
    } else {
        Continue(use.lsid, use.ilvl);
    }
}

void CFParagraphNumbering::FinishNumberStyle() {
    if (!IsNumberStyle(m_record.style)) return;
    if (!(m_record.flags & NumberingRecord::kShowsHigherLevels)) m_record.flags |= NumberingRecord::kStandsAlone;
    if (m_record.textBeforeId != 0) m_record.charBefore = 0;
    if (m_record.textAfterId != 0) m_record.charAfter = 0;
}

// Style definitions never advance a count.
void CFParagraphNumbering::KeepStyleCountsUnchanged() {
    if (!(m_record.flags & NumberingRecord::kRestart)) m_record.flags |= NumberingRecord::kContinue;
    ResetListCounters();
}

bool CFParagraphNumbering::FindLevel(const CWState& state, u32 ilfo, NumberingSink& sink, LevelInUse& use) {
    if (!m_tables.IsRead()) sink.ReadListTables(m_tables);
    if (ilfo == 0 || ilfo > m_tables.Overrides().size()) return false;
    ListOverride& entry = m_tables.Overrides()[ilfo - 1];
    use.lsid = entry.lfo.lsid;
    use.ilvl = state.pap.ilvl;
    m_lastNumbered[use.ilvl] = {};
    // Returns true with use.used still null; the caller then applies just the deferred properties.
    if (entry.list < 0) return true;
    use.list = &m_tables.Lists()[static_cast<size_t>(entry.list)];
    // A list with a single level uses it for every ilvl of the paragraph.
    if (use.list->levels.size() == 1) {
        use.ilvl = 0;
        m_lastNumbered = {};
    }
    use.level = &use.list->levels[use.ilvl];
    use.used = use.level;
    MarkListUse(use);
    ApplyOverride(entry, use);
    return true;
}

void CFParagraphNumbering::MarkListUse(LevelInUse& use) {
    ListDefinition& list = *use.list;
    // lastLevelUsed counts from 1, with 0 for none, so it is also the index of the first level
    // skipped: going from level 0 to level 3 gives lastUsed 1 and resets levels 1 and 2.
    const u32 lastUsed = list.lastLevelUsed;
    list.lastLevelUsed = use.ilvl + 1;
    list.overrideLevels[use.ilvl] = 0;
    if (use.ilvl == 0) list.flags |= ListDefinition::kStarted;
    if (use.ilvl > 0 && !(list.flags & ListDefinition::kStarted)) {
        list.flags |= ListDefinition::kStarted;
        for (u32 above = 0; above < use.ilvl; ++above) list.levels[above].flags |= ListLevel::kRestartPending;
    }
    // Levels skipped on the way down start again when they are next used.
    for (u32 skipped = lastUsed; skipped < use.ilvl && skipped < list.levels.size(); ++skipped) {
        ListLevel& level = list.levels[skipped];
        if (!MayRestart(level)) continue;
        level.restartAfter = ListLevel::kSkipped;
        level.counter = static_cast<u32>(level.lvlf.iStartAt.get());
        level.flags |= ListLevel::kRestartPending;
    }
}

void CFParagraphNumbering::ApplyOverride(ListOverride& entry, LevelInUse& use) {
    const LfoLevel* found = FindLfoLevel(entry, use.ilvl);
    if (found == nullptr) return;
    LfoLevel& lfoLevel = entry.lfoLevels[static_cast<size_t>(found - entry.lfoLevels.data())];
    // overrideLevel counts from 1, and 0 means none. The override supplies format and texts
    // through use.used, while use.level goes on holding the count.
    if (lfoLevel.overrideLevel != 0) {
        use.level->overrideLevel = lfoLevel.overrideLevel;
        use.level->flags &= ~ListLevel::kNumbered;
        use.list->overrideLevels[use.ilvl] = lfoLevel.overrideLevel;
        use.used = &entry.levels[lfoLevel.overrideLevel - 1];
    }
    // A start override acts once; otherwise each paragraph using it would restart the list.
    // Because kCounted is cleared, a start of 5 at level 0 shows 5, and the next number is 6.
    if ((lfoLevel.flags & LfoLvlRecord::kStartAt) && !lfoLevel.startApplied) {
        lfoLevel.startApplied = true;
        m_record.flags |= NumberingRecord::kRestart;
        if (use.used != use.level) {
            use.used->counter = static_cast<u32>(use.used->lvlf.iStartAt.get());
            use.used->flags &= ~ListLevel::kCounted;
        }
        use.level->counter = static_cast<u32>(std::max(lfoLevel.iStartAt, 0));
        use.level->flags &= ~(ListLevel::kNumbered | ListLevel::kCounted | ListLevel::kRestartPending);
    }
}

}  // namespace pvword
