#include "writer/export.h"

namespace pvword::fltexp {

CFExport::CFExport(HGLOBAL hostDocument, intptr_t file, HGLOBAL* result, const FilterParams* params, u32* size)
    : m_hostHandle(hostDocument), m_params(params), m_delivery(file, result, size) {}

void CFExport::OpenHostDocument() {
    m_host.OpenHostDocument(m_hostHandle);
    m_delivery.CheckTarget();
    m_params = ReadableParams(m_params);
}

void CFExport::Prepare() { OpenHostDocument(); }

void CFExport::WriteDocument() {
    m_file.Create();
    m_properties.WriteSummaryInfo(m_file.Root(), m_header.Settings().title);
    m_properties.WriteDocSummaryInfo(m_file.Root(), m_header.Settings().baseLocation);
}

void CFExport::Run() {
    Prepare();
    m_header.ReadDocumentHeader(m_host, m_params, m_styles);
    m_sections.ReadSections(m_host.Bytes().subspan(m_host.FirstPartOffset()), m_host.Header().partCount,
                            m_header.SectionViews(), m_header.Page());
    WriteDocument();
    const u64 size = m_file.Finish(m_result);
    m_delivery.Deliver(m_result, size);
}

}  // namespace pvword::fltexp
