#include "writer/format/list_tables.h"

namespace pvword::fltexp {

namespace {

constexpr u16 kMaxHostLevel = 9;
constexpr i32 kDefaultLevelIndent = 360;

u32 HalfPointsOf(i16 height) { return height < 0 ? static_cast<u32>((5 - height) / 10) : 24; }

u32 ColourOrAutomatic(u32 colour) { return colour > 0xFFFFFF ? kAutomaticColour : colour; }

// A text around the number: a name of the document's list, else one character (0 and 1 mean none).
WString TextAround(u16 nameId, u16 character, std::span<const WString> names) {
    if (nameId != 0) return nameId <= names.size() ? names[nameId - 1] : WString();
    if (character <= 1) return {};
    return WString(1, static_cast<char16_t>(character));
}

bool SameLook(const FE_LVL& a, const FE_LVL& b) {
    return a.font == b.font && a.textColour == b.textColour && a.background == b.background &&
           (a.weight >= FI_CHARFORMAT::kBold) == (b.weight >= FI_CHARFORMAT::kBold);
}

FE_LVL DefaultLevel(u32 level, bool bullet) {
    FE_LVL lvl;
    lvl.level = level;
    lvl.leftIndent = kDefaultLevelIndent * static_cast<i32>(level + 1);
    lvl.firstLineIndent = -kDefaultLevelIndent;
    if (bullet) {
        lvl.type = NumberingRecord::kBullet;
        lvl.start = FE_LVL::kDefaultBullet;
    } else {
        lvl.after = u".";
    }
    return lvl;
}

}  // namespace

std::optional<FE_LVL> FE_LVL::FromInput(const ListInput& input, std::span<const WString> names) {
    const NumberingRecord* record = input.numbering;
    if (record == nullptr || record->style < NumberingRecord::kBullet) return std::nullopt;
    FE_LVL lvl;
    const bool bullet = record->style == NumberingRecord::kBullet || record->style > NumberingRecord::kLowerRoman;
    if (record->level >= kMaxHostLevel + 1 && !bullet) return std::nullopt;
    lvl.level = record->level == 0 ? 0 : std::min<u32>(record->level - 1, kMaxHostLevel - 1);
    lvl.TakeLook(input);
    lvl.follow = record->follow;
    lvl.leftIndent = input.leftIndent;
    lvl.firstLineIndent = input.firstLineIndent;
    lvl.fromStyle = input.fromStyle;
    lvl.styleIstd = input.fromStyle ? input.styleIstd : 0;
    lvl.inUse = true;
    if (bullet) {
        lvl.TakeBullet(*record);
    } else {
        lvl.type = static_cast<NumberingRecord::Style>(record->style.get());
        lvl.restart = (record->flags & NumberingRecord::kRestart) != 0;
        lvl.hierarchical = (record->flags & NumberingRecord::kShowsHigherLevels) != 0;
        lvl.start = std::max<u32>(record->value, 1);  // a number starts at 1 at least
    }
    lvl.before = TextAround(record->textBeforeId, record->charBefore, names);
    lvl.after = TextAround(record->textAfterId, record->charAfter, names);
    return lvl;
}

// The look of the run that the number takes.
void FE_LVL::TakeLook(const ListInput& input) {
    size = HalfPointsOf(input.format.height);
    textColour = ColourOrAutomatic(input.textColour);
    background = ColourOrAutomatic(input.background);
    font = input.font;
    weight = input.format.weight;
    italic = input.format.italic != 0;
    strike = input.format.strikeOut != 0;
    underline = input.format.underline;
}

// A bullet of the Symbol font's private range; styles beyond the host's own become its default bullet.
void FE_LVL::TakeBullet(const NumberingRecord& record) {
    type = NumberingRecord::kBullet;
    const u8 character = record.style == NumberingRecord::kBullet ? record.bullet : 0;
    start = character == 0 ? kDefaultBullet : 0xF000u + character;
    if (static_cast<i16>(record.bulletSize) > 0) size = (static_cast<u32>(record.bulletSize) + 5) / 10;
}

// What the host's numbering record tells: a number's look is its paragraph's, and does not part one list from another.
bool FE_LVL::SameNumbering(const FE_LVL& other) const {
    if (!other.inUse || other.level != level || other.type != type) return false;
    if (IsBullet()) {
        return other.size == size && other.start == start && other.before == before && other.follow == follow &&
               SameLook(*this, other) && IndentsFit(other);
    }
    return other.before == before && other.after == after && other.follow == follow && IndentsFit(other);
}

// A paragraph of a level takes the level's indents where its own are 0, and the tab stop after a number at the
// level's indent: the level must agree there.
bool FE_LVL::IndentsFit(const FE_LVL& other) const {
    if (leftIndent == 0 && other.leftIndent != 0) return false;
    if (firstLineIndent == 0 && other.firstLineIndent != 0) return false;
    return follow != NumberingRecord::kFollowTab || other.leftIndent == leftIndent;
}

ListReference CFListTables::RegisterParagraphList(const ListInput& input, std::span<const WString> names) {
    std::optional<FE_LVL> level = FE_LVL::FromInput(input, names);
    if (!level) return {};
    // The host's bullet is a character of the Symbol font, whatever the font of the run around it.
    if (level->IsBullet()) level->font = m_symbolFont;
    NumberingState& state = m_states[input.fromStyle ? 1 : 0];
    const u32 index = level->level;
    if (!level->IsBullet()) {
        const std::optional<u32> previous = state.counter[index][level->type];
        if (!level->restart && previous) level->start = *previous + 1;
    }
    // A list that starts again at its top is a list of its own; a deeper level starts again within its list.
    u32 found = 0;
    if (!level->restart || index > 0) found = FindOverride(*level, state);
    if (found == 0 && !m_full) found = CreateList(*level, input.fromStyle);
    if (found == 0) return {};
    if (!level->IsBullet() && !input.fromStyle) found = NumberAs(found, *level);
    state.override[index] = found;
    if (!level->IsBullet()) {
        state.numbered[index] = found;
        state.counter[index][level->type] = level->start;
    }
    // The deeper levels start again below a number; a bullet belongs to a list of its own and leaves the counts of
    // the numbers around it alone.
    for (size_t deeper = index + 1; deeper < kListLevelCount; ++deeper) {
        state.override[deeper] = 0;
        if (level->IsBullet()) continue;
        state.numbered[deeper] = 0;
        state.counter[deeper] = {};
    }
    return {found, static_cast<u8>(index)};
}

// The override that the story already numbers this level with, one whose list lacks the level so far, or a bullet
// list that looks alike.
u32 CFListTables::FindOverride(const FE_LVL& level, const NumberingState& state) {
    const u32 index = level.level;
    if (const u32 current = state.override[index]; current != 0) {
        if (level.SameNumbering(List(m_overrides[current - 1].list).levels[index])) return current;
    }
    // The lists that number this story's levels now, then those that numbered them before a bulleted paragraph.
    for (const auto* overrides : {&state.override, &state.numbered}) {
        for (const u32 other : *overrides) {
            if (other == 0) continue;
            FE_LST& list = m_lists[m_overrides[other - 1].list - 1];
            if (list.bullets != level.IsBullet()) continue;
            if (list.levels[index].inUse) {
                if (level.SameNumbering(list.levels[index])) return other;
                continue;
            }
            list.levels[index] = level;
            list.severalLevels = true;
            return other;
        }
    }
    if (!level.IsBullet()) return 0;
    for (const FE_LST& list : m_lists) {
        if (list.bullets && level.SameNumbering(list.levels[index])) return list.firstLfo;
    }
    return 0;
}

u32 FE_LST::NextNumber(u32 index) const {
    const LevelCount& count = counts[index];
    const u32 start = std::max<u32>(levels[index].start, 1);
    switch (count.state) {
        case LevelCount::kShown: return count.last + 1;
        case LevelCount::kSkipped: return start + 1;
        case LevelCount::kFresh: break;
    }
    return start;
}

// As a reader counts: the levels that a paragraph skips count at their start (all those above it, when it is the
// list's first), and the deeper ones start again.
void FE_LST::Count(u32 index, u32 number) {
    const u32 firstSkipped = lastLevel ? *lastLevel + 1 : 0;
    for (u32 skipped = firstSkipped; skipped < index; ++skipped) counts[skipped].state = LevelCount::kSkipped;
    counts[index] = {LevelCount::kShown, number, true};
    for (u32 deeper = index + 1; deeper < kListLevelCount; ++deeper) counts[deeper].state = LevelCount::kFresh;
    lastLevel = index;
}

// The paragraph's number is the one its list gives next at the level: the level's start, while nothing is numbered
// there yet, is chosen so; otherwise a new override of the list starts the level at the paragraph's number.
u32 CFListTables::NumberAs(u32 found, const FE_LVL& level) {
    const u32 listIndex = m_overrides[found - 1].list;
    FE_LST& list = m_lists[listIndex - 1];
    const u32 index = level.level;
    const u32 wanted = std::max<u32>(level.start, 1);
    // An override's start holds whenever its level starts again: a higher level goes back to the list's own.
    if (const auto& start = m_overrides[found - 1].startAt; start && index < start->first) {
        found = list.firstLfo;
        TakeOverride(listIndex, found);
    }
    if (!list.counts[index].used) {
        const bool skipped = list.counts[index].state == LevelCount::kSkipped;
        if (!skipped || wanted > 1) list.levels[index].start = skipped ? wanted - 1 : wanted;
    }
    if (list.NextNumber(index) != wanted && !m_full) {
        m_overrides.push_back({listIndex, std::pair<u8, u32>{static_cast<u8>(index), wanted}});
        found = static_cast<u32>(m_overrides.size());
        if (m_overrides.size() >= kMaxLists) m_full = true;
        // The list's later paragraphs take the new override too: readers that count each override apart then
        // count them as one list still.
        TakeOverride(listIndex, found);
    }
    list.Count(index, wanted);
    return found;
}

// The paragraphs of a list go on with another of its overrides.
void CFListTables::TakeOverride(u32 list, u32 lfo) {
    for (auto* overrides : {&m_states[0].override, &m_states[0].numbered}) {
        for (u32& current : *overrides) {
            if (current != 0 && m_overrides[current - 1].list == list) current = lfo;
        }
    }
}

u32 CFListTables::CreateList(const FE_LVL& level, bool fromStyle) {
    FE_LST list;
    list.bullets = level.IsBullet();
    for (u32 k = 0; k < kListLevelCount; ++k) list.levels[k] = DefaultLevel(k, list.bullets);
    list.levels[level.level] = level;
    list.hierarchical = level.hierarchical;
    list.severalLevels = level.hierarchical || level.level != 0;
    list.fromStyle = fromStyle;
    m_overrides.push_back({static_cast<u32>(m_lists.size() + 1)});
    list.firstLfo = static_cast<u32>(m_overrides.size());
    m_lists.push_back(std::move(list));
    if (m_overrides.size() >= kMaxLists) m_full = true;
    return static_cast<u32>(m_overrides.size());
}

}  // namespace pvword::fltexp
