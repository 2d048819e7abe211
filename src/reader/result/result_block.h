#pragma once

#include "hostblock/document_block.h"
#include "reader/story/sections.h"

namespace pvword {

// The host section records: each section's header and footer parts merged into one per story, stories that a
// section inherits or must have supplied, and the record's page and columns.
Vector<HostSection> FinishSections(Vector<SectionEntry>& sections, bool facingPages);

// The whole document as the host receives it.
HostDocument BuildHostDocument(Vector<HostTextBlock> mainParts, Vector<SectionEntry>& sections, CFObjectRecord record,
                               u16 version, bool facingPages, bool renumberIds);

}  // namespace pvword
