#pragma once

#include <optional>

#include "hostblock/document_records.h"
#include "platform/base/containers.h"

// The host's styles as the writer takes them in: the document's own, read from the document record, and those that
// text boxes bring, appended under names of their own.
namespace pvword::fltexp {

// One host style. The style sheet keeps the formats that it builds from the record beside these, by the same index.
struct FE_STYLE {
    HostStyleRecord record;
    WString name;
    HostStyleRecord::Kind kind;
    // Of a character style: the properties that it sets itself (bits 1 font, 2 size, 4 bold, 8 italic,
    // 0x10 underline, 0x20 strike, 0x40 position, 0x80 colour, 0x100 background).
    u16 ownProperties;
};

constexpr BitField kOwnCharacterProperties{0, 9};

// Host style ids as the text's runs carry them, mapped to 1-based entries of the style vector.
using StyleIdMap = Vector<u32>;

class CFHostStyles {
public:
    // The styles among the sub-records of the document record. A record too short for its name means the host's
    // styles cannot be trusted: none of them is taken.
    void ReadStyleEntries(ByteSpan subRecords, u16 count);

    const Vector<FE_STYLE>& Entries() const { return m_entries; }
    u32 HostCount() const { return m_hostCount; }
    const StyleIdMap& IdMap() const { return m_idMap; }

    // 1-based index of the first entry equal to the given style, or 0.
    u32 FindStyleEntry(const FE_STYLE& style) const;
    // Appends the style under a name that no entry has yet; returns its 1-based index.
    u32 AddStyleEntry(FE_STYLE style);

    // The entry for a host style id: 0 or an id beyond the map gives entry 1; with no styles at all, 0.
    u32 EntryForId(const StyleIdMap& map, u32 hostId) const;

private:
    bool NameTaken(WStringView name) const;
    WString UniqueName(WStringView name) const;

    Vector<FE_STYLE> m_entries;
    StyleIdMap m_idMap;
    u32 m_hostCount = 0;
};

// Reads one style sub-record; nullopt when it is shorter than its name needs.
std::optional<FE_STYLE> ReadStyleRecord(ByteSpan subRecord);

}  // namespace pvword::fltexp
