#pragma once

#include "common/limits.h"
#include "common/msdoc/list_records.h"
#include "hostblock/string_pool.h"
#include "platform/base/byte_reader.h"
#include "platform/base/containers.h"
#include "platform/base/record.h"

// The list tables of a Word 97 document ([MS-DOC] PlfLst with its LVLs, PlfLfo with its LFOData), read once, and the
// counters of paragraph numbering that live as long as the reader.
namespace pvword {

struct ListLevel {
    u32 index = 0;
    Lvlf lvlf{};
    Bytes grpprlPapx;
    Bytes grpprlChpx;
    WString text;            // placeholders 0 to 8 stand for the levels' numbers
    u32 flags = 0;           // the k... below
    u32 ownPlaceholder = 0;  // 1-based position in text, 0 none
    u32 textBeforeId = 0, textAfterId = 0;
    char16_t charBefore = 0, charAfter = 0;
    u32 counter = 1;
    i32 restartAfter = 0;   // the highest level used since this one counted; kSkipped after a skipped level
    u32 overrideLevel = 0;  // 1-based into the override's levels, 0 none

    static constexpr u32 kLegalNumbering = 0x2;
    static constexpr u32 kNumbered = 0x8;
    static constexpr u32 kCounted = 0x10;
    static constexpr u32 kRestartPending = 0x40;
    static constexpr u32 kShowsHigherBefore = 0x100;
    static constexpr u32 kPlaceholderAfter = 0x200;
    static constexpr u32 kCountingFlags = 0xF8;  // what a restart of the counters clears
    static constexpr i32 kSkipped = 0x7FFFFFFF;
};

struct ListDefinition {
    Lstf lstf{};
    Vector<ListLevel> levels;  // one for a simple list, else nine
    u32 lastLevelUsed = 0;     // + 1, 0 none
    u32 deepestNumbered = 0;
    u32 flags = 0;
    std::array<u32, kListLevelCount> overrideLevels{};  // 1-based override levels in force, 0 none

    static constexpr u32 kStarted = 0x1;
    static constexpr u32 kShowsHigherLevels = 0x2;
};

struct LfoLevel {
    u32 iLvl = 0;
    u32 overrideLevel = 0;  // 1-based into ListOverride::levels, 0 none
    i32 iStartAt = 0;
    u32 flags = 0;  // LfoLvlRecord flags
    bool startApplied = false;
};

struct ListOverride {
    Lfo lfo{};
    i32 list = -1;  // index of the list with the LFO's lsid, -1 none
    Vector<ListLevel> levels;
    Vector<LfoLevel> lfoLevels;
};

// Reads one LVL at the reader's position and works out the texts around its number.
ListLevel ReadLvl(ByteReader& reader, u32 levelIndex, CFStringPool& pool);
// Each level's text before its number, relative to what the level above shows after its own.
void PrepareListLevels(ListDefinition& list, CFStringPool& pool);

class CFListTables {
public:
    // lists: the bytes from fcPlfLst up to fcPlfLfo (the PlfLst and the LVLs after it); overrides: the PlfLfo with
    // its LFOData. Every count or size that runs past its bytes is kDamaged.
    void Read(ByteSpan lists, u32 lcbPlfLst, ByteSpan overrides, CFStringPool& pool);

    bool IsRead() const { return m_read; }
    const Vector<ListDefinition>& Lists() const { return m_lists; }
    const Vector<ListOverride>& Overrides() const { return m_overrides; }
    // The counters of the levels change as paragraphs are numbered.
    Vector<ListDefinition>& Lists() { return m_lists; }
    Vector<ListOverride>& Overrides() { return m_overrides; }

    // Every counter back to its start.
    void ResetCounters();

private:
    void ReadLists(ByteSpan lists, u32 lcbPlfLst, CFStringPool& pool);
    void ReadOverrides(ByteSpan overrides, CFStringPool& pool);
    i32 FindList(u32 lsid, i32 hint) const;

    bool m_read = false;
    Vector<ListDefinition> m_lists;
    Vector<ListOverride> m_overrides;
};

}  // namespace pvword
