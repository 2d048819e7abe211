#include "reader/input/caller_params.h"

#include "common/wide_string.h"
#include "hostblock/object_record.h"
#include "platform/os/memory_probe.h"

namespace pvword {
namespace {

WString CopyOf(const char16_t* text) {
    const i32 length = SafeWcsLen(text);
    return length > 0 ? WString(text, static_cast<size_t>(length)) : WString();
}

// Fields that reading interprets rather than keeps, even when the caller asks for fields in general.
constexpr u32 kIncludePicture = 67;
constexpr u32 kInterpretedFields[] = {kFieldNumPages, kFieldPage, kFieldSymbol, kIncludePicture, kFieldHyperlink};

bool IsContentControl(u32 type) { return type >= kFieldSdtCell && type <= kFieldSdtRow; }

}  // namespace

CFCallerParameters::CFCallerParameters(FilterParams* params) {
    if (params == nullptr || os::IsBadWriteRange(params, sizeof(FilterParams))) return;
    m_params = params;
    m_version = params->version;
    if (params->window != nullptr && IsWindow(params->window)) m_window = params->window;
    m_location = CopyOf(params->location);
    m_hyperlinkBase = CopyOf(params->hyperlinkBase);
    m_fallbackBase = CopyOf(params->fallbackBase);
    m_options = params->options;
    if (HasOption(PV_OPTION_KEEP_FIELDS)) ReadFieldOptions(params->keptFields);
}

void CFCallerParameters::ReadFieldOptions(const char16_t* keywords) {
    if (keywords == nullptr) {
        for (u32 type = 1; type < kFieldSdtCell; ++type) m_keepAsField[type] = true;
        for (const u32 interpreted : kInterpretedFields) {
            m_keepAsField[interpreted] = false;
        }
        if (HasOption(PV_OPTION_OBJECTS_AS_PICTURES)) m_keepAsField[kFieldEmbed] = false;
        return;
    }
    try {
        for (const char16_t* entry = keywords;;) {
            const i32 length = SafeWcsLen(entry);
            if (length <= 0) break;
            WString keyword(entry, static_cast<size_t>(length));
            entry += length + 1;
            TrimSpaces(keyword);
            if (keyword.empty()) continue;
            WStrToUpperAscii(keyword);
            const u32 type = FieldTypeFromKeyword(keyword);
            if (type != kFieldNone && type < kFieldTypeCount && !IsContentControl(type)) m_keepAsField[type] = true;
        }
    } catch (const std::bad_alloc&) {
        // A list that cannot be copied ends where it stands.
    }
}

bool CFCallerParameters::KeepFieldAsField(u32 fieldType, bool inHeaders) const {
    if (!HasOption(PV_OPTION_KEEP_FIELDS) || fieldType >= kFieldTypeCount) return false;
    if (m_keepAsField[fieldType]) return true;
    return fieldType == kFieldNumPages && !inHeaders;
}

void CFCallerParameters::WriteResults(const HostObjectRecord& page, WStringView title) const {
    if (m_params == nullptr) return;
    m_params->pageWidth = page.pageWidth;
    m_params->pageHeight = page.pageHeight;
    m_params->leftMargin = static_cast<i16>(u16{page.leftMargin});
    m_params->topMargin = static_cast<i16>(u16{page.topMargin});
    m_params->rightMargin = static_cast<i16>(u16{page.rightMargin});
    m_params->bottomMargin = static_cast<i16>(u16{page.bottomMargin});
    m_params->pageColor = page.pageColor;
    m_params->reserved48 = 0;
    if (!HasOption(PV_OPTION_TITLE)) return;
    if (m_params->title != nullptr && (GlobalFlags(m_params->title) & GMEM_INVALID_HANDLE) == 0) {
        GlobalFree(m_params->title);
    }
    m_params->title = nullptr;
    HGLOBAL block = nullptr;
    if (WStringToGlobal(title, block)) m_params->title = block;
}

}  // namespace pvword
