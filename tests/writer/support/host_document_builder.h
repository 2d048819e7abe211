#pragma once

#include "hostblock/host_text_block.h"
#include "hostblock/object_record.h"
#include "hostblock/section_record.h"
#include "platform/os/global_memory.h"

namespace pvword::fltexp::test {

// A HostDocumentBlock as the reader lays it out: header, main-text parts, u32 0, the document record, the sections.
struct HostDocumentBuilder {
    u16 version = kHostInterfaceVersion;
    Vector<HostTextBlock> parts;
    CFObjectRecord record;
    Vector<HostSection> sections;

    HostDocumentBuilder();
    Bytes Build() const;
    // The block in global memory that the holder owns.
    void BuildInto(CFGlobalMem& block) const;
};

// A host style record with its name, as a sub-record of the document record.
Bytes StyleRecord(WStringView name, u16 kind = HostStyleRecord::kParagraphStyle, i32 lengthChange = 0);

}  // namespace pvword::fltexp::test
