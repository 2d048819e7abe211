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
    // The older formats: WinWord 1.x/2.0 store 6-byte SEDs with one-byte SEPX lengths, and all of them only the
    // header sub-stories that exist. Their piece modifiers have a form of their own.
    bool shortSeds = false;
    bool olderHeaders = false;
    Bytes (*pieceSprms)(const PieceTable& pieces, ByteSpan tableStream, u16 prm) = PiecePropertyList;
};

// [MS-DOC] PlcfSed with the SEPXs and the piece modifiers of the section marks, and PlcfHdd.
void ReadSections97(const Word97Document& document, const SectionReading& reading);

}  // namespace pvword
