#pragma once

#include <optional>

#include "hostblock/filter_params.h"
#include "hostblock/host_text_block.h"
#include "hostblock/object_record.h"
#include "hostblock/section_record.h"

// The HostDocumentBlock (document_records.h): built as a whole, and read back as a whole.
namespace pvword {

struct HostDocument {
    u16 version = kHostInterfaceVersion;
    Vector<HostTextBlock> parts;  // the main text, in order
    CFObjectRecord record;
    Vector<HostSection> sections;  // none writes a section count of 0

    size_t SerializedSize() const;
    void WriteTo(ByteWriter& out) const;
    Bytes Serialize() const;
};

struct HostDocumentView {
    HostDocumentHeader header{};
    Vector<ByteSpan> parts;                      // each a whole HostTextBlock
    ByteSpan recordBytes;                        // from the record's header on; empty when its size word is 0
    std::optional<HostObjectRecordView> record;  // when it passes IsValidObjectRecord
    Vector<HostSectionView> sections;
};

// Reads a block that starts at the start of `block`. One too small for its header, or without parts, is error 1; one
// that contradicts itself is error 9. The version is left to the caller. A document record that fails its check is
// left out of the view, as a host's may be.
HostDocumentView ParseHostDocument(ByteSpan block);

}  // namespace pvword
