#pragma once

#include "hostblock/object_record.h"
#include "reader/format/interpreter.h"
#include "reader/legacy/fib_old.h"
#include "reader/legacy/sprm_old.h"
#include "reader/legacy/text_walker.h"

// The reading of a Word 6/95, WinWord 1.x or 2.0 document once its header is read: its interpreters in the handler
// slots, its document properties, fonts, styles, sections and text.
namespace pvword {

// The reader's members that the older formats fill.
struct LegacyReaderServices {
    DocumentHeader& header;
    const LegacyHeader& legacy;
    ByteSpan stream;  // the document stream, which also holds the tables
    DocumentProperties& dop;
    PieceTable& pieces;
    CFPartAssembler& assembler;
    CFSectionTable& sections;
    HeaderTable& headers;
    FormatServices format;
    CWState& sectionState;
    CFPropertyInterpreter& word97;
    HandlerSlots& slots;
    CWFormatSignals& signals;
    HostObjectRecord& page;
};

class CFLegacyReader {
public:
    explicit CFLegacyReader(const LegacyReaderServices& services);

    // Installs the format's interpreters and reads the document properties, fonts and style sheet; the host styles
    // are then built from them by the caller.
    void ReadFormatting();
    // Reads the sections and walks the text.
    void ReadText();

private:
    void ReadDocumentProperties();
    void ReadFonts();
    void ReadStyleSheet();

    LegacyReaderServices m_services;
    CFSprm6Interpreter m_word6;
    CFOldSprmConverter m_oldSprms;
    CFChpBlockReader m_chpBlocks;
};

// WinWord 1.x document properties: the header flags at byte 1 and the default tab width at 24.
DocumentProperties ReadOldDop(ByteSpan stream, FcLcb dop);

}  // namespace pvword
