#pragma once

#include "hostblock/document_block.h"
#include "reader/story/sections.h"

namespace pvword {

// Gives the ids of the part records new numbers, in the order in which runs first carry them, running on from
// block to block; a record that no run carries gets id 0.
class PartIdRenumbering {
public:
    void Restart() { m_counter = 0; }
    void Renumber(HostTextBlock& block);

private:
    u16 m_counter = 0;
};

// The host section records: each section's header and footer parts merged into one per story, stories that a
// section inherits or must have supplied, and the record's page and columns.
Vector<HostSection> FinishSections(Vector<SectionEntry>& sections, bool facingPages);

// The whole document as the host receives it.
HostDocument BuildHostDocument(Vector<HostTextBlock> mainParts, Vector<SectionEntry>& sections, CFObjectRecord record,
                               u16 version, bool facingPages, bool renumberIds);

}  // namespace pvword
