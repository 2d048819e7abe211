#pragma once

#include "hostblock/object_record.h"
#include "reader/format/interpreter.h"
#include "reader/legacy/fib_old.h"
#include "reader/legacy/property_handlers.h"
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
    CFObjectRecord& documentRecord;
    CFFieldContent& content;
    CFParagraphNumbering& numbering;
    CFStringPool& numberTexts;
    bool titleWanted = false;                   // the caller asks for the document's title
    const CFPictureReader* pictures = nullptr;  // none: pictures are not read
};

class CFLegacyReader final : private LegacyCodePages {
public:
    explicit CFLegacyReader(const LegacyReaderServices& services);

    // Installs the format's interpreters and reads the document properties, fonts and style sheet with its host
    // styles.
    void ReadFormatting();
    // The field tables and the bookmarks, which lie in the document stream.
    void ReadFieldContent();
    // WinWord 1.x/2.0 keep the title among their associated strings.
    void ReadTitle();
    // Reads the sections and walks the text.
    void ReadText();

private:
    void ReadDocumentProperties();
    u32 ReadFonts();
    void ReadStyleSheet();
    void BuildHostStyles();
    void UseMacintoshCharset() override;
    u32 CurrentCodePage() const override;

    LegacyReaderServices m_services;
    CFLegacyHandlers m_handlers;
};

// WinWord 1.x document properties: the header flags at byte 1 and the default tab width at 24.
DocumentProperties ReadOldDop(ByteSpan stream, FcLcb dop);

}  // namespace pvword
