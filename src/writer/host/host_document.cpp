/*
 * Borrows and locks the host's block, then checks its header before other code uses it. The other
 * accessors rely on OpenHostDocument having succeeded.
 */
#include "writer/host/host_document.h"

#include "platform/base/byte_reader.h"
#include "platform/os/memory_probe.h"

namespace pvword::fltexp {

void CFHostDocument::OpenHostDocument(HGLOBAL block) {
    Require(block != nullptr, ErrorCode::kNotADocument);
    m_holder.Borrow(block);
    const size_t size = m_holder.Size();
    // The size is tested before the header is read, and a block that ends with its header is
    // refused too.
    Require(size > sizeof(HostDocumentHeader), ErrorCode::kNotADocument);
    m_bytes = {m_holder.Lock(), size};
    m_header = ByteReader(m_bytes).Read<HostDocumentHeader>();
    Require(m_header.version == kHostInterfaceVersion, ErrorCode::kVersion);
    Require(m_header.partCount != 0 && m_header.headerLength >= HostDocumentHeader::kLength, ErrorCode::kNotADocument);
}

ByteSpan CFHostDocument::Parts() const {
    // Opening checks headerLength only against a minimum, so its upper bound is tested here.
    return ByteReader(m_bytes, ErrorCode::kInternal).At(FirstPartOffset()).Rest();
}

const FilterParams* ReadableParams(const FilterParams* params) {
    return os::IsBadReadRange(params, sizeof(FilterParams)) ? nullptr : params;
}

}  // namespace pvword::fltexp
