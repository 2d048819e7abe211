#include <algorithm>

#include "reader/format/list_tables.h"

// A level's number text: placeholders 0 to 8 stand for the numbers of the levels, other characters are text.
namespace pvword {
namespace {

constexpr char16_t kLastPlaceholder = 8;

bool IsPlaceholder(char16_t ch) { return ch <= kLastPlaceholder; }

WString WithoutPlaceholders(WStringView text) {
    WString kept;
    std::ranges::copy_if(text, std::back_inserter(kept), [](char16_t ch) { return !IsPlaceholder(ch); });
    return kept;
}

// Walks the stored text: deeper levels' placeholders go, the level's own placeholder splits the rest.
void AnalyseNumberText(ListLevel& level, WStringView stored, CFStringPool& pool) {
    bool higherBeforeOwn = false, anyPlaceholder = false;
    WString& text = level.text;
    for (const char16_t ch : stored) {
        if (!IsPlaceholder(ch)) {
            text.push_back(ch);
            continue;
        }
        if (ch > level.index) continue;  // a deeper level's number is never shown here
        anyPlaceholder = true;
        const size_t i = text.size();
        if (level.ownPlaceholder != 0) {
            // Another number after the level's own: the text after it is not the level's alone.
            if (!(level.flags & ListLevel::kPlaceholderAfter) && level.ownPlaceholder < i + 1) {
                level.charAfter = text[level.ownPlaceholder];
            }
            level.flags |= ListLevel::kPlaceholderAfter;
        } else if (ch == level.index) {
            level.ownPlaceholder = static_cast<u32>(i + 1);
            if (i > 0 && !higherBeforeOwn) {
                level.charBefore = text[i - 1];
                if (i > 1) level.textBeforeId = pool.Add(WStringView(text).substr(0, i));
            }
        } else {
            higherBeforeOwn = true;
            level.flags |= ListLevel::kShowsHigherBefore;
        }
        text.push_back(ch);
    }
    if (level.ownPlaceholder == 0) level.flags &= ~ListLevel::kShowsHigherBefore;
    if (!anyPlaceholder) {
        level.lvlf.nfc = Lvlf::kBulletNfc;
        level.flags &= ~ListLevel::kLegalNumbering;
    }
    if (level.ownPlaceholder != 0 && !(level.flags & ListLevel::kPlaceholderAfter)) {
        const WStringView after = WStringView(text).substr(level.ownPlaceholder);
        if (!after.empty()) level.charAfter = after[0];
        if (after.size() > 1) level.textAfterId = pool.Add(after);
    }
}

}  // namespace

ListLevel ReadLvl(ByteReader& reader, u32 levelIndex, CFStringPool& pool) {
    ListLevel level;
    level.index = levelIndex;
    level.lvlf = reader.Read<Lvlf>();
    Require(reader.Has(size_t{level.lvlf.cbGrpprlPapx} + level.lvlf.cbGrpprlChpx + 2), ErrorCode::kDamaged);
    if (level.lvlf.flags & Lvlf::kLegal) level.flags |= ListLevel::kLegalNumbering;
    level.lvlf.iStartAt = std::max<i32>(level.lvlf.iStartAt, 1);
    level.counter = static_cast<u32>(level.lvlf.iStartAt.get());
    const ByteSpan papx = reader.Take(level.lvlf.cbGrpprlPapx);
    const ByteSpan chpx = reader.Take(level.lvlf.cbGrpprlChpx);
    level.grpprlPapx.assign(papx.begin(), papx.end());
    level.grpprlChpx.assign(chpx.begin(), chpx.end());
    const u16 count = reader.U16();
    AnalyseNumberText(level, reader.Utf16(count), pool);
    return level;
}

void PrepareListLevels(ListDefinition& list, CFStringPool& pool) {
    for (size_t i = 1; i < list.levels.size(); ++i) {
        const ListLevel& above = list.levels[i - 1];
        ListLevel& level = list.levels[i];
        if (above.ownPlaceholder == 0 || !(level.flags & ListLevel::kShowsHigherBefore)) continue;
        list.flags |= ListDefinition::kShowsHigherLevels;
        WStringView before = WStringView(level.text).substr(0, level.ownPlaceholder - 1);
        const WStringView aboveShows = WStringView(above.text).substr(above.ownPlaceholder - 1);
        // What the level above already shows after its number is not repeated before this one's.
        const size_t last = before.find_last_of(aboveShows);
        if (last != WStringView::npos) before.remove_prefix(last + 1);
        const WString rest = WithoutPlaceholders(before);
        if (rest.empty()) continue;
        level.charBefore = rest.back();
        if (rest.size() > 1) level.textBeforeId = pool.Add(rest);
    }
}

}  // namespace pvword
