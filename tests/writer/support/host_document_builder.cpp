#include "writer/support/host_document_builder.h"

#include "support/host_blocks.h"

namespace pvword::fltexp::test {

HostDocumentBuilder::HostDocumentBuilder() { parts.push_back(pvword::test::PlainBlock(u"Text")); }

Bytes HostDocumentBuilder::Build() const {
    Bytes bytes;
    ByteWriter out(bytes);
    HostDocumentHeader header{};
    header.version = version;
    header.partCount = static_cast<u16>(parts.size());
    header.headerLength = HostDocumentHeader::kLength;
    out.Write(header);
    for (const HostTextBlock& part : parts) part.WriteTo(out);
    out.U32(0);
    record.WriteTo(out);
    out.U16(static_cast<u16>(sections.size()));
    for (const HostSection& section : sections) section.WriteTo(out);
    return bytes;
}

void HostDocumentBuilder::BuildInto(CFGlobalMem& block) const {
    const Bytes bytes = Build();
    block.Alloc(bytes.size(), GMEM_MOVEABLE);
    CopyBytes({block.Lock(), bytes.size()}, bytes);
    block.Unlock();
}

Bytes StyleRecord(WStringView name, u16 kind, i32 lengthChange) {
    HostStyleRecord record{};
    record.nameLength = static_cast<u16>(2 * name.size() + 2);
    record.length = static_cast<u32>(HostStyleRecord::kLength + record.nameLength + lengthChange);
    record.kind = kind;
    record.changedChpMask = 0xFE05;
    Bytes bytes;
    ByteWriter(bytes).Write(record).TerminatedUtf16(name);
    return bytes;
}

}  // namespace pvword::fltexp::test
