/*
 * Builds small inputs for the writer tests: a document around one plain text block, a filled block
 * of global memory, and a style record whose declared length can be made to disagree with its
 * bytes.
 */
#include "writer/support/host_document_builder.h"

#include "support/host_blocks.h"

namespace pvword::fltexp::test {

HostDocument PlainDocument(WStringView text) {
    HostDocument document;
    document.parts.push_back(pvword::test::PlainBlock(text));
    return document;
}

void CopyToGlobal(ByteSpan bytes, CFGlobalMem& block) {
    block.Alloc(bytes.size(), GMEM_MOVEABLE);
    CopyBytes({block.Lock(), bytes.size()}, bytes);
    block.Unlock();
}

Bytes StyleRecord(WStringView name, u16 kind, i32 lengthChange) {
    HostStyleRecord record{};
    // Counted in bytes with the terminating zero unit: "Text" gives 2 * 4 + 2 = 10.
    record.nameLength = static_cast<u16>(2 * name.size() + 2);
    // The change alters the declared length alone; the bytes written below stay the same.
    record.length = static_cast<u32>(HostStyleRecord::kLength + record.nameLength + lengthChange);
    record.kind = kind;
    record.changedChpMask = 0xFE05;
    Bytes bytes;
    ByteWriter(bytes).Write(record).TerminatedUtf16(name);
    return bytes;
}

}  // namespace pvword::fltexp::test
