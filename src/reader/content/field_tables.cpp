#include "reader/content/field_tables.h"

#include <algorithm>
#include <optional>

#include "platform/base/byte_reader.h"

namespace pvword {
namespace {

// [MS-DOC] PlcFld: n + 1 CPs, then n Flds of two bytes.
constexpr size_t kPlcFldEntrySize = sizeof(u32) + sizeof(Fld);

std::optional<size_t> TableIndex(StoryKind story) {
    switch (story) {
        case StoryKind::kMain: return 0;
        case StoryKind::kHeaders: return 1;
        case StoryKind::kTextBoxes: return 2;
        case StoryKind::kHeaderTextBoxes: return 3;
        default: return std::nullopt;
    }
}

}  // namespace

const CFFieldTables::Table* CFFieldTables::TableOf(const std::array<Table, kTableCount>& tables, StoryKind story) {
    const std::optional<size_t> index = TableIndex(story);
    return index ? &tables[*index] : nullptr;
}

void CFFieldTables::Read(StoryKind story, ByteSpan plcFld) {
    const std::optional<size_t> index = TableIndex(story);
    if (!index || plcFld.size() < sizeof(u32)) return;
    const size_t count = (plcFld.size() - sizeof(u32)) / kPlcFldEntrySize;
    ByteReader cps(plcFld.first(sizeof(u32) * (count + 1)));
    ByteReader flds(plcFld.subspan(sizeof(u32) * (count + 1)));
    Table& table = m_tables[*index];
    table.clear();
    table.reserve(count);
    for (size_t i = 0; i < count; ++i) table.push_back({cps.U32(), flds.Read<Fld>()});
    // A damaged table out of CP order is put in order, so that every lookup can bisect; Word's own tables are.
    std::ranges::stable_sort(table, {}, &Entry::cp);
}

void CFFieldTables::EnterStory(StoryKind story, u32 firstCp) {
    m_current = TableOf(m_tables, story);
    m_firstCp = firstCp;
    m_cursor = 0;
}

Fld CFFieldTables::Find(u32 cp) {
    if (m_current == nullptr || m_current->empty() || cp < m_firstCp) return {};
    const Table& table = *m_current;
    const u32 relative = cp - m_firstCp;
    // The marks come in CP order, so the one wanted is nearly always at the cursor; a mark that the table lacks is
    // found missing by bisection rather than by a walk to the end.
    const bool fromCursor = m_cursor < table.size() && table[m_cursor].cp <= relative;
    const auto from = table.begin() + static_cast<ptrdiff_t>(fromCursor ? m_cursor : 0);
    const auto found =
        std::lower_bound(from, table.end(), relative, [](const Entry& entry, u32 value) { return entry.cp < value; });
    if (found == table.end() || found->cp != relative) return {};
    m_cursor = static_cast<size_t>(found - table.begin()) + 1;
    return found->fld;
}

}  // namespace pvword
