#include "reader/format/list_tables.h"

namespace pvword {
namespace {

constexpr size_t kLfoDataCpSize = 4;

}  // namespace

void CFListTables::Read(ByteSpan lists, u32 lcbPlfLst, ByteSpan overrides, CFStringPool& pool) {
    m_read = true;
    m_lists.clear();
    m_overrides.clear();
    ReadLists(lists, lcbPlfLst, pool);
    ReadOverrides(overrides, pool);
}

// [MS-DOC] PlfLst, then the LVLs of each list in order.
void CFListTables::ReadLists(ByteSpan lists, u32 lcbPlfLst, CFStringPool& pool) {
    Require(lcbPlfLst <= lists.size(), ErrorCode::kDamaged);
    ByteReader reader(lists);
    const u16 count = reader.U16();
    Require(count >= 1 && 2 + sizeof(Lstf) * count <= lcbPlfLst, ErrorCode::kDamaged);
    const Vector<Lstf> lstfs = reader.ReadArray<Lstf>(count);
    ByteReader levels = reader.At(lists.size() > lcbPlfLst ? lcbPlfLst : reader.Position());
    m_lists.reserve(count);
    for (const Lstf& lstf : lstfs) {
        ListDefinition& list = m_lists.emplace_back();
        list.lstf = lstf;
        const u32 levelCount = (lstf.flags & Lstf::kSimpleList) ? 1 : kListLevelCount;
        for (u32 index = 0; index < levelCount; ++index) list.levels.push_back(ReadLvl(levels, index, pool));
        PrepareListLevels(list, pool);
    }
}

i32 CFListTables::FindList(u32 lsid, i32 hint) const {
    if (hint >= 0 && m_lists[hint].lstf.lsid == lsid) return hint;
    for (size_t i = 0; i < m_lists.size(); ++i) {
        if (m_lists[i].lstf.lsid == lsid) return static_cast<i32>(i);
    }
    return -1;
}

// [MS-DOC] PlfLfo: the LFOs, then one LFOData for each.
void CFListTables::ReadOverrides(ByteSpan overrides, CFStringPool& pool) {
    ByteReader reader(overrides);
    const u32 count = reader.U32();
    Require(count >= 1, ErrorCode::kDamaged);
    const Vector<Lfo> lfos = reader.ReadArray<Lfo>(count);
    m_overrides.reserve(count);
    i32 list = -1;
    for (size_t i = 0; i < lfos.size(); ++i) {
        ListOverride& entry = m_overrides.emplace_back();
        entry.lfo = lfos[i];
        list = FindList(entry.lfo.lsid, list);
        entry.list = list;
        if (!reader.Has(kLfoDataCpSize)) {
            Require(entry.lfo.clfolvl == 0 && i + 1 == lfos.size(), ErrorCode::kDamaged);
            continue;
        }
        reader.Skip(kLfoDataCpSize);
        for (u32 n = 0; n < entry.lfo.clfolvl; ++n) {
            const LfoLvlRecord record = reader.Read<LfoLvlRecord>();
            LfoLevel& level = entry.lfoLevels.emplace_back();
            level.iLvl = LfoLvlRecord::kIlvl.Of(record.flags);
            level.iStartAt = record.iStartAt;
            level.flags = record.flags;
            if (record.flags & LfoLvlRecord::kFormatting) {
                entry.levels.push_back(ReadLvl(reader, level.iLvl, pool));
                level.overrideLevel = static_cast<u32>(entry.levels.size());
            }
        }
    }
}

void CFListTables::ResetCounters() {
    const auto reset = [](ListLevel& level) {
        level.counter = static_cast<u32>(level.lvlf.iStartAt.get());
        level.flags &= ~ListLevel::kCountingFlags;
        level.restartAfter = 0;
        level.overrideLevel = 0;
    };
    for (ListDefinition& list : m_lists) {
        for (ListLevel& level : list.levels) reset(level);
        list.lastLevelUsed = 0;
        list.deepestNumbered = 0;
        list.flags &= ~ListDefinition::kStarted;
        list.overrideLevels = {};
    }
    for (ListOverride& entry : m_overrides) {
        for (ListLevel& level : entry.levels) reset(level);
        for (LfoLevel& level : entry.lfoLevels) level.startApplied = false;
    }
}

}  // namespace pvword
