/*
 * Turns the host's style records into a list addressed by 1-based index, where 0 means no entry.
 * ReadStyleEntries fills the list and the id map afresh, and AddStyleEntry then appends to the
 * list alone, so earlier indexes stay valid. ReadStyleRecord also serves callers that hold a
 * single sub-record.
 */
#include "writer/host/styles.h"

#include "platform/base/arithmetic.h"
#include "platform/base/byte_reader.h"

namespace pvword::fltexp {

std::optional<FE_STYLE> ReadStyleRecord(ByteSpan subRecord) {
    ByteReader reader(subRecord);
    if (!reader.Has(sizeof(HostStyleRecord))) return std::nullopt;
    const auto record = reader.Read<HostStyleRecord>();
    // The sum is taken in 64 bits so that a huge name length cannot wrap and pass the check.
    if (record.length < u64{record.nameLength} + HostStyleRecord::kLength || record.length > subRecord.size()) {
        return std::nullopt;
    }
    const WString name = Utf16UpToNul(reader.Take(record.nameLength));
    const auto kind = static_cast<HostStyleRecord::Kind>(u16{record.kind});
    return FE_STYLE{record, name, kind, static_cast<u16>(kOwnCharacterProperties.Of(record.changedChpMask))};
}

void CFHostStyles::ReadStyleEntries(ByteSpan subRecords, u16 count) {
    m_entries.clear();
    m_idMap.clear();
    m_hostCount = 0;
    ByteReader reader(subRecords);
    // Entries gather here and move to the member only once all `count` are read; an early return
    // leaves the list, the map and the count empty.
    Vector<FE_STYLE> entries;
    for (u16 index = 0; index < count; ++index) {
        if (!reader.Has(sizeof(le32))) return;
        const auto style = ReadStyleRecord(reader.Rest());
        if (!style) return;
        reader.Skip(style->record.length);
        entries.push_back(*style);
    }
    m_entries = std::move(entries);
    m_hostCount = count;
    // Ids map to themselves, with slot 0 as filler: three styles give 0, 1, 2, 3. The counter is
    // wider than `count`, so the loop also ends at 65535.
    for (u32 id = 0; id <= count; ++id) m_idMap.push_back(id);
}

namespace {

// The fields by which two host styles are the same style.
bool SameStyle(const HostStyleRecord& a, const HostStyleRecord& b) {
    return a.length == b.length && a.kind == b.kind && a.baseline == b.baseline && a.color == b.color &&
           a.shading == b.shading && SameBytes(BytesOf(a.charFormat), BytesOf(b.charFormat)) &&
           SameBytes(BytesOf(a.paraFormat), BytesOf(b.paraFormat));
}

}  // namespace

u32 CFHostStyles::FindStyleEntry(const FE_STYLE& style) const {
    for (size_t index = 0; index < m_entries.size(); ++index) {
        const FE_STYLE& entry = m_entries[index];
        if (entry.name == style.name && SameStyle(entry.record, style.record)) return static_cast<u32>(index + 1);
    }
    return 0;
}

bool CFHostStyles::NameTaken(WStringView name) const {
    return std::ranges::any_of(m_entries, [&](const FE_STYLE& entry) { return entry.name == name; });
}

// "Heading" becomes "Heading_0", then "Heading_00"; "[Box]" becomes "Box_0".
WString CFHostStyles::UniqueName(WStringView name) const {
    WString unique(name);
    if (!NameTaken(unique)) return unique;
    // A name that already ends in 0 just grows by another: a taken "Style10" becomes "Style100".
    if (!unique.ends_with(u'0')) {
        if (unique.ends_with(u']')) unique.pop_back();
        unique += u'_';
    }
    if (unique.starts_with(u'[')) unique.erase(0, 1);
    do {
        unique += u'0';
    } while (NameTaken(unique));
    return unique;
}

u32 CFHostStyles::AddStyleEntry(FE_STYLE style) {
    style.name = UniqueName(style.name);
    // Two bytes for each UTF-16 unit and two for the closing NUL, so "Box_0" takes 12. The name
    // must be final before this, and the record length below builds on it.
    style.record.nameLength = Narrow<u16>(2 * style.name.size() + 2);
    style.record.length = HostStyleRecord::kLength + style.record.nameLength;
    style.record.builtIn = 0;
    m_entries.push_back(std::move(style));
    return static_cast<u32>(m_entries.size());
}

u32 CFHostStyles::EntryForId(const StyleIdMap& map, u32 hostId) const {
    // This test comes first because the fallback to entry 1 needs an entry to exist.
    if (m_entries.empty()) return 0;
    if (hostId == 0 || hostId >= map.size()) return 1;
    return map[hostId];
}

}  // namespace pvword::fltexp
