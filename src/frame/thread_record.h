#pragma once

#include <array>
#include <thread>

#include "platform/base/types.h"

// What code deep inside an import finds through the thread that runs it, without being handed the reader: the
// document's defaults and the DEFLATE decoder's cached tables. Each reader owns one record and enters it into a
// module-wide registry; the writer enters none.
namespace pvword {

struct DocumentDefaults {
    // The style sheet's four standard fonts (ftcAscii, ftcFE, ftcOther, ftcBi): ASCII, East Asian, other and
    // complex-script text.
    std::array<u16, 4> fonts{};
    // A US Letter page with Word's own margins, in twips.
    u32 pageWidth = 12240;
    u32 pageHeight = 15840;
    u32 leftMargin = 1800;
    u32 rightMargin = 1800;
    u32 topMargin = 1440;
    u32 bottomMargin = 1440;
    u32 gutter = 0;
};

class CFThreadRecord {
public:
    // Belongs to the calling thread.
    CFThreadRecord() = default;
    // Leaves the registry and frees the cached tables.
    ~CFThreadRecord();
    CFThreadRecord(const CFThreadRecord&) = delete;
    CFThreadRecord& operator=(const CFThreadRecord&) = delete;

    // Frees the decoder's tables, which it allocated with FHeapAlloc; they are built again when next needed.
    void FreeFixedTables() noexcept;

    std::thread::id threadId = std::this_thread::get_id();
    // The decoding tables of DEFLATE's fixed codes (literals and lengths; distances), null until first built.
    void* fixedLiteralTable = nullptr;
    void* fixedDistanceTable = nullptr;
    DocumentDefaults defaults;

private:
    friend class ThreadRegistry;

    CFThreadRecord* m_next = nullptr;
    CFThreadRecord* m_previous = nullptr;
    bool m_registered = false;
};

// The record of the import that runs on the calling thread, or null when none does.
CFThreadRecord* FindThreadRecord() noexcept;

// Enters the record unless its thread has one already: an import that runs inside another on the same thread
// shares the outer one's record.
void RegisterThreadRecord(CFThreadRecord& record) noexcept;

// Takes the record out of the registry when it is in it; a record that never entered leaves the registry alone.
void UnregisterThreadRecord(CFThreadRecord& record) noexcept;

}  // namespace pvword
