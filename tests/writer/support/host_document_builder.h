#pragma once

#include "hostblock/document_block.h"
#include "platform/os/global_memory.h"

namespace pvword::fltexp::test {

// A document of one plain part, no record contents and no sections.
HostDocument PlainDocument(WStringView text = u"Text");

// The bytes in a block of global memory that the holder owns.
void CopyToGlobal(ByteSpan bytes, CFGlobalMem& block);

// A host style record with its name, as a sub-record of the document record.
Bytes StyleRecord(WStringView name, u16 kind = HostStyleRecord::kParagraphStyle, i32 lengthChange = 0);

}  // namespace pvword::fltexp::test
