#pragma once

#include "platform/base/containers.h"
#include "reader/content/field_sink.h"

// Bookmarks reach the host as named points: a part record with the name at the place where the bookmark starts.
// Where they end is not read.
namespace pvword {

struct FI_BOOKMARK {
    WString name;
    u32 cp = 0;  // document CP of the start
};

constexpr u32 kNoBookmarkCp = 0xFFFFFFFF;

class CFBookmarks {
public:
    explicit CFBookmarks(CFFieldSink& sink) : m_sink(sink) {}

    // [MS-DOC] PlcfBkf and SttbfBkmk of a Word 97 document.
    void Read(ByteSpan plcfBkf, ByteSpan sttbfBkmk);
    // The older formats fill the list themselves, then prepare it.
    Vector<FI_BOOKMARK>& List() { return m_list; }
    // Keeps the named, visible bookmarks in rising CP order and points at the first.
    void Prepare();

    // The walkers call EmitBookmark before the character at this CP.
    u32 NextCp() const { return m_nextCp; }
    void EmitBookmark();

private:
    void PlaceRecord(WStringView name);
    void Advance();

    CFFieldSink& m_sink;
    Vector<FI_BOOKMARK> m_list;
    size_t m_cursor = 0;
    u32 m_nextCp = kNoBookmarkCp;
};

}  // namespace pvword
