#pragma once

#include "platform/os/global_memory.h"
#include "pvword/pvword.h"
#include "writer/file/delivery.h"
#include "writer/file/document_file.h"
#include "writer/file/property_sets.h"
#include "writer/host/document_header.h"
#include "writer/host/host_document.h"
#include "writer/host/sections.h"
#include "writer/host/styles.h"

// The writer of one PV_Export call: it owns every part of the writer and runs them in their fixed order, from the
// host's document block to the Word 97-2003 document handed to the caller.
namespace pvword::fltexp {

class CFExport {
public:
    CFExport(HGLOBAL hostDocument, intptr_t file, HGLOBAL* result, const FilterParams* params, u32* size);
    CFExport(const CFExport&) = delete;
    CFExport& operator=(const CFExport&) = delete;

    // Every failure is thrown; nothing is delivered then, and the destructor frees what was built.
    void Run();

private:
    void Prepare();
    void OpenHostDocument();
    void WriteDocument();

    HGLOBAL m_hostHandle;
    const FilterParams* m_params;
    CFDelivery m_delivery;
    u16 m_languageId = kNeutralLanguage;

    CFHostDocument m_host;
    CFHostStyles m_styles;
    CFDocumentHeader m_header;
    CFSections m_sections;

    CFDocumentFile m_file;
    CFPropertySets m_properties;
    CFGlobalMem m_result;

    static constexpr u16 kNeutralLanguage = 0x0400;
};

}  // namespace pvword::fltexp
