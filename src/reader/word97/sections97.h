#pragma once

#include "hostblock/object_record.h"
#include "reader/format/handlers.h"
#include "reader/word97/body_walker.h"

namespace pvword {

// What reading the section table fills beside the sections.
struct SectionReading {
    CFSectionTable& sections;
    HeaderTable& headers;
    CWState& current;       // takes the first section's properties
    CWState& sectionState;  // the state in which each section's properties are read
    GrpprlHandler& grpprl;
    HostObjectRecord& page;  // the document record, which takes the first section's page
    u32 sectionOptions = 0;  // the page-border flags that the Dop asks for
};

// [MS-DOC] PlcfSed with the SEPXs and the piece modifiers of the section marks, and PlcfHdd.
void ReadSections97(const Word97Document& document, const SectionReading& reading);

}  // namespace pvword
