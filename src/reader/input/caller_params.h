#pragma once

#include <array>

#include "common/field_keywords.h"
#include "hostblock/document_records.h"
#include "platform/base/containers.h"
#include "pvword/pvword.h"

namespace pvword {

// What the caller's parameter block asks of the import, and where the import's results go back.
class CFCallerParameters {
public:
    // Takes the block when all of it can be written; an absent or unwritable block is as if none were given.
    explicit CFCallerParameters(FilterParams* params);

    bool Given() const { return m_params != nullptr; }
    u16 Version() const { return m_version; }
    u32 Options() const { return m_options; }
    bool HasOption(u32 option) const { return (m_options & option) != 0; }
    HWND Window() const { return m_window; }
    const WString& Location() const { return m_location; }
    const WString& HyperlinkBase() const { return m_hyperlinkBase; }
    const WString& FallbackBase() const { return m_fallbackBase; }

    // Whether fields of the type travel to the host as fields; NUMPAGES does so outside headers and footers.
    bool KeepFieldAsField(u32 fieldType, bool inHeaders) const;

    // The page of the document record, and the title when the caller asked for it.
    void WriteResults(const HostObjectRecord& page, WStringView title) const;

private:
    void ReadFieldOptions(const char16_t* keywords);

    FilterParams* m_params = nullptr;
    u16 m_version = 0;
    u32 m_options = 0;
    HWND m_window = nullptr;
    WString m_location, m_hyperlinkBase, m_fallbackBase;
    std::array<bool, kFieldTypeCount> m_keepAsField{};
};

}  // namespace pvword
