#pragma once

#include "hostblock/document_records.h"
#include "platform/os/global_memory.h"
#include "pvword/pvword.h"

// The host's document block as the writer holds it: locked for the length of the call, never freed, and checked
// before anything in it is read.
namespace pvword::fltexp {

class CFHostDocument {
public:
    // A missing block, one of no more than a header, a block without parts or with a header length below the
    // header: kNotADocument; another interface version than this filter's: kVersion.
    void OpenHostDocument(HGLOBAL block);

    ByteSpan Bytes() const { return m_bytes; }
    const HostDocumentHeader& Header() const { return m_header; }
    // Where the first main-text part begins.
    u32 FirstPartOffset() const { return m_header.headerLength; }
    // The block from the first main-text part on; a header that puts it beyond the block is kInternal.
    ByteSpan Parts() const;

private:
    CFGlobalMem m_holder;
    ByteSpan m_bytes;
    HostDocumentHeader m_header{};
};

// The caller's parameters, when all of their bytes can be read; else none, and the writer goes by its defaults.
const FilterParams* ReadableParams(const FilterParams* params);

}  // namespace pvword::fltexp
