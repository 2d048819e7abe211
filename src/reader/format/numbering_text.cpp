/*
 * Fills the numbering record from a level: the texts around the number, the number or bullet
 * itself, and whether the count restarts or goes on. Restart state left by earlier paragraphs is
 * settled before the level's text is walked, and the walk advances the counter only at the level's
 * own placeholder. It then marks the deeper levels, which settle that mark at their next use. A
 * separate table per level and style follows runs of values, so that the record can carry the
 * first value of a run.
 */
#include <algorithm>

#include "reader/format/numbering.h"

// A numbered paragraph's number: the texts around it, the level's properties, counting, and continuation.
namespace pvword {
namespace {

constexpr char16_t kLastPlaceholder = 8;
constexpr i32 kTabTolerance = 10;
constexpr char16_t kDigitForFont = u'1';

bool IsPlaceholder(char16_t ch) { return ch <= kLastPlaceholder; }

// ownPlaceholder counts from 1. In a text made of placeholder 0, a dot, placeholder 1 and a
// bracket, level 1 has ownPlaceholder 3 and the result is the dot.
WString BeforeOwnPlaceholder(const ListLevel& level) {
    WString before;
    for (const char16_t ch : WStringView(level.text).substr(0, level.ownPlaceholder - 1)) {
        if (!IsPlaceholder(ch)) before.push_back(ch);
    }
    return before;
}

// What a level shows right after its number.
WString AfterNumber(const ListLevel& level) {
    if (level.textAfterId != 0) return WString(WStringView(level.text).substr(level.ownPlaceholder));
    return level.charAfter != 0 ? WString(1, level.charAfter) : WString();
}

// The longest beginning of text that is also an ending of shown.
size_t OverlapLength(WStringView text, WStringView shown) {
    for (size_t length = std::min(text.size(), shown.size()); length > 0; --length) {
        if (shown.ends_with(text.substr(0, length))) return length;
    }
    return 0;
}

}  // namespace

void CFParagraphNumbering::TakeLevelTexts(const LevelInUse& use) {
    const ListLevel& used = *use.used;
    m_lastNumbered[use.ilvl] = {use.lsid, use.used};
    m_record.textBeforeId = static_cast<u16>(used.textBeforeId);
    m_record.textAfterId = static_cast<u16>(used.textAfterId);
    m_record.charBefore = used.charBefore;
    m_record.charAfter = used.charAfter;
    if (!(used.flags & ListLevel::kShowsHigherBefore)) return;
    m_record.flags |= NumberingRecord::kShowsHigherLevels;
    if (!StyleMode() && use.ilvl > 0) RecomputeTextBefore(use);
}

// The text between the higher levels' numbers and this one's, less what the level above shows after its own.
void CFParagraphNumbering::RecomputeTextBefore(const LevelInUse& use) {
    // The number above may have come from another list; then that list's level decides which text
    // is already shown.
    const LastNumbered& last = m_lastNumbered[use.ilvl - 1];
    const ListLevel& above =
        last.level != nullptr && last.lsid != use.lsid ? *last.level : use.list->levels[use.ilvl - 1];
    if (above.ownPlaceholder == 0) return;
    WString text = BeforeOwnPlaceholder(*use.used);
    // Characters the level above shows after its number would otherwise appear twice: with a dot
    // in both places, nothing is left before this number.
    if (above.charAfter != 0) text.erase(0, OverlapLength(text, AfterNumber(above)));
    SetTextBefore(text);
}

void CFParagraphNumbering::SetTextBefore(WStringView text) {
    // A text of several characters goes to the pool, and FinishNumberStyle clears charBefore once
    // an id is set.
    m_record.charBefore = text.empty() ? u16{0} : u16{text.back()};
    m_record.textBeforeId = text.size() > 1 ? static_cast<u16>(m_pool.Add(text)) : u16{0};
}

void CFParagraphNumbering::RestartBookkeeping(const LevelInUse& use, bool number) {
    ListLevel& level = *use.level;
    // A skipped level counts as having shown its start value: with a start of 1, setting kCounted
    // makes CountOwnNumber go on to 2.
    if ((level.flags & ListLevel::kRestartPending) && number) {
        level.flags |= ListLevel::kCounted;
        level.restartAfter = 0;
    }
    for (size_t deeper = use.ilvl; deeper < use.list->levels.size(); ++deeper) {
        use.list->levels[deeper].flags &= ~ListLevel::kRestartPending;
    }
    if (use.ilvl == 0 || level.restartAfter == 0) return;
    const bool keepsCounting =
        (level.lvlf.flags & Lvlf::kNoRestart) && level.restartAfter > static_cast<i32>(level.lvlf.ilvlRestartLim);
    level.restartAfter = 0;
    if (keepsCounting) return;
    // Without kCounted the next number is the start value itself, not one more.
    level.flags &= ~ListLevel::kCounted;
    level.counter = static_cast<u32>(use.used->lvlf.iStartAt.get());
    m_record.flags |= NumberingRecord::kRestart;
}

void CFParagraphNumbering::ApplyLevelProperties(CWState& state, const LevelInUse& use) {
    const ListLevel& used = *use.used;
    const i16 stopsBefore = state.pap.tabs.itbdMac;
    {
        // The level's own indents and the paragraph's deferred ones are applied, not deferred again.
        const FlagScope expanding(m_signals.expanding, true);
        m_slots.grpprl->ApplyGrpprl(state, used.grpprlPapx, kParagraphPart);
    }
    const bool levelAddedStop = state.pap.tabs.itbdMac > stopsBefore;
    // The paragraph's own properties come after the level's, so they win where both set the same
    // value.
    m_interpreter.ApplyPendingListSprms(state);
    {
        const FlagScope expanding(m_signals.expanding, true);
        m_slots.grpprl->ApplyGrpprl(state, used.grpprlChpx, kCharacterPart);
    }
    if (m_record.follow == NumberingRecord::kFollowTab && !levelAddedStop && !StyleMode()) {
        AddNumberTab(state.pap, used);
    }
}

// The number is followed by a tab: it needs a stop at the indent, where the text begins.
void CFParagraphNumbering::AddNumberTab(CWPap& pap, const ListLevel& level) {
    i32 position = pap.dxaLeft;
    if ((level.lvlf.flags & Lvlf::kWord6Converted) && pap.dxaLeft1 == 0) position += level.lvlf.dxaIndentSav;
    if (position <= 0 || position > INT16_MAX) return;
    CWTabs& tabs = pap.tabs;
    const auto stops = std::span(tabs.rgdxaTab).first(static_cast<size_t>(tabs.itbdMac));
    // A stop within the tolerance serves as well: one at 712 makes a new one at 720 needless.
    if (std::ranges::any_of(stops, [&](i16 stop) { return std::abs(stop - position) <= kTabTolerance; })) return;
    if (static_cast<size_t>(tabs.itbdMac) == kMaxTabStops) --tabs.itbdMac;
    const size_t count = static_cast<size_t>(tabs.itbdMac);
    // Both arrays shift together so that each stop keeps its rgtbd entry: with stops at 360 and
    // 1440, position 720 goes in at index 1.
    const size_t at = static_cast<size_t>(std::ranges::upper_bound(stops.first(count), position) - stops.begin());
    std::copy_backward(tabs.rgdxaTab.begin() + at, tabs.rgdxaTab.begin() + count, tabs.rgdxaTab.begin() + count + 1);
    std::copy_backward(tabs.rgtbd.begin() + at, tabs.rgtbd.begin() + count, tabs.rgtbd.begin() + count + 1);
    tabs.rgdxaTab[at] = static_cast<i16>(position);
    tabs.rgtbd[at] = 0;
    ++tabs.itbdMac;
    m_tabAdded = true;
}

void CFParagraphNumbering::WalkNumberText(const LevelInUse& use, NumberingSink& sink, u16 hps) {
    const ListLevel& used = *use.used;
    if (used.lvlf.nfc == Lvlf::kNoNumberNfc) {
        if (StyleMode()) return;
        for (const char16_t ch : used.text) {
            if (IsPlaceholder(ch)) break;
            sink.EmitNumberText(ch);
        }
        return;
    }
    for (const char16_t ch : used.text) {
        const bool placeholder = IsPlaceholder(ch);
        sink.SelectNumberFont(placeholder ? kDigitForFont : ch);
        // A bullet takes just the first character. Its font had to be selected above, because
        // SetBulletChar reads the face and charset from NumberFont.
        if (used.lvlf.nfc == Lvlf::kBulletNfc) {
            SetBulletChar(ch, sink.NumberFont(), hps);
            break;
        }
        if (!placeholder) continue;
        if (ch == use.ilvl) {
            if (!CountOwnNumber(use)) break;
        } else if (!(use.list->levels[ch].flags & ListLevel::kNumbered)) {
            break;
        }
    }
    for (size_t deeper = use.ilvl + 1; deeper < use.list->levels.size(); ++deeper) {
        ListLevel& level = use.list->levels[deeper];
        // Deeper levels remember the highest level numbered since their last use: after numbers at
        // level 1 and then level 0, level 2 holds 1, not 2.
        const i32 after = static_cast<i32>(use.ilvl + 1);
        if (level.restartAfter == 0 || level.restartAfter > after) level.restartAfter = after;
        level.flags &= ~ListLevel::kRestartPending;
    }
    use.list->deepestNumbered = std::max(use.list->deepestNumbered, use.ilvl);
}

// The level's own placeholder: the level counts, in the format of the level in use.
bool CFParagraphNumbering::CountOwnNumber(const LevelInUse& use) {
    ListLevel& level = *use.level;
    // The counter belongs to the list's level even when an override supplies the format, so
    // paragraphs with and without the override share one count. The first use shows the counter as
    // it stands, and later ones add 1 before showing it.
    if (level.flags & ListLevel::kCounted) ++level.counter;
    const u8 nfc = (use.used->flags & ListLevel::kLegalNumbering) ? u8{0} : use.used->lvlf.nfc;
    const bool numbered = SetNumberFormat(level.counter, nfc);
    if (numbered) level.flags |= ListLevel::kNumbered;
    level.flags |= ListLevel::kCounted;
    return numbered;
}

// Whether the host continues the count of the same list at this level and style, or starts it again.
void CFParagraphNumbering::Continue(u32 lsid, u32 ilvl) {
    // The style serves as an index here, so the caller has to check first that it is a number
    // style.
    Continuation& entry = m_continuations[ilvl][m_record.style];
    const u16 value = m_record.value;
    bool continued = false;
    if (entry.lsid == lsid && !(m_record.flags & NumberingRecord::kRestart)) {
        if (entry.last == 0) {
            entry.last = entry.first = value;
            continued = true;
        } else if (entry.last + 1 == value) {
            entry.last = value;
            m_record.value = entry.first;
            continued = true;
        } else {
            m_record.flags |= NumberingRecord::kRestart;
        }
    }
    // After a continued number the deeper runs keep their list and first value, but a last of 0
    // lets any value follow on. After a break they are forgotten.
    for (size_t deeper = ilvl + 1; deeper < kListLevelCount; ++deeper) {
        for (Continuation& other : m_continuations[deeper])
            other = continued ? Continuation{other.lsid, 0, other.first} : Continuation{};
    }
    if (!continued) {
        if (entry.lsid != 0 && entry.lsid != lsid) m_record.flags |= NumberingRecord::kRestart;
        entry = {lsid, value, value};
    }
    if (!(m_record.flags & NumberingRecord::kRestart)) m_record.flags |= NumberingRecord::kContinue;
}

}  // namespace pvword
