#pragma once

#include <array>

#include "platform/base/containers.h"
#include "platform/base/record.h"
#include "reader/input/header_values.h"

// The field tables of a document ([MS-DOC] PlcFld): for each story that has one, where its field marks stand and
// what each mark is.
namespace pvword {

// [MS-DOC] Fld: the mark (0x13, 0x14 or 0x15 with flag bits) and, for a begin mark, the field type.
struct Fld {
    u8 ch = 0;
    u8 flt = 0;
};
static_assert(sizeof(Fld) == 2);

class CFFieldTables {
public:
    // The PlcFld of a story; any other story than the main text, headers and footers and the two text-box stories
    // has none. An lcb below 4 holds no entry.
    void Read(StoryKind story, ByteSpan plcFld);

    // Where the next lookups begin: the walkers call this at the start of each story.
    void EnterStory(StoryKind story, u32 firstCp);

    // The Fld of the mark at document CP cp of the current story; {0, 0} when none. Marks at the same CP are taken
    // in table order, as each one found moves the cursor past it.
    Fld Find(u32 cp);

private:
    struct Entry {
        u32 cp;
        Fld fld;
    };
    using Table = Vector<Entry>;
    static constexpr size_t kTableCount = 4;
    static const Table* TableOf(const std::array<Table, kTableCount>& tables, StoryKind story);

    std::array<Table, kTableCount> m_tables;
    const Table* m_current = nullptr;
    u32 m_firstCp = 0;
    size_t m_cursor = 0;
};

}  // namespace pvword
