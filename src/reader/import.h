#pragma once

#include <optional>

#include "frame/thread_record.h"
#include "hostblock/object_record.h"
#include "platform/os/global_memory.h"
#include "platform/storage/stream_bytes.h"
#include "pvword/pvword.h"
#include "reader/content/field_content.h"
#include "reader/content/property_sets.h"
#include "reader/format/font_table.h"
#include "reader/format/interpreter.h"
#include "reader/format/numbering.h"
#include "reader/format/style_sheet.h"
#include "reader/input/caller_params.h"
#include "reader/input/input_source.h"
#include "reader/input/piece_table.h"
#include "reader/story/part_assembler.h"

namespace pvword {

// The reader of one PV_Import call: it owns everything that the call reads and builds, runs the steps of the
// import in order, and hands the host its document block.
class CFImport {
public:
    CFImport(HGLOBAL document, intptr_t file, const void* memory, u64* slot, FilterParams* params, u64 unused);
    ~CFImport();
    CFImport(const CFImport&) = delete;
    CFImport& operator=(const CFImport&) = delete;

    void Import();

private:
    void PrepareImport();
    void OpenInput();
    void ReadWord97();
    void ReadFormatting();
    void ReadLegacy(ByteSpan document);
    void ReadFieldContent();
    void ReadPropertySets();
    void BuildResultBlock();
    struct InputStream;
    void OpenStream(InputStream& stream, WStringView name, bool required);
    StreamBytes OpenDocumentStream() const;
    // The formatting collaborators, as the assembler and the walker take them.
    FormatServices Services();

    // The caller's arguments.
    HGLOBAL m_documentHandle;
    intptr_t m_file;
    const void* m_memory;
    u64* m_slot;
    FilterParams* m_params;
    u32 m_version = kHostInterfaceVersion;
    std::optional<CFCallerParameters> m_caller;

    CFThreadRecord m_threadRecord;
    CFInput m_input;
    // A stream of the input, read in place when it lies in one piece of the file and gathered into a copy otherwise.
    struct InputStream {
        Bytes copy;
        ByteSpan bytes;
    };
    InputStream m_tableStream, m_dataStream;
    // The document stream is read where it lies: a large document's is in pieces, and a copy of it would cost time.
    StreamBytes m_documentStream;
    Bytes m_legacyDocument;  // the document stream of an older format in pieces, gathered for its readers
    DocumentHeader m_header;
    DocumentProperties m_dop;
    PieceTable m_pieces;

    // The formatting of the text.
    CWFormatSignals m_signals;
    HandlerSlots m_slots;
    CFStyleSheet m_styles;
    CWState m_current;
    CWState m_sectionState;
    CFPropertyInterpreter m_interpreter;
    CFFontTable m_fonts;
    CFCodePages m_codePages;
    CFStringPool m_numberTexts;
    CFParagraphNumbering m_numbering;

    // The text being built and the parts and sections finished.
    CFPartBuilder m_builder;
    CFPartRecords m_records;
    FI_TABLE m_tables{m_builder, m_records, m_current};
    CFSectionTable m_sections;
    HeaderTable m_headers;
    CFPartAssembler m_assembler;
    std::optional<CFFieldContent> m_fieldContent;  // made once the caller's parameters are known
    DocumentPropertySets m_propertySets;           // the title, the writer's marks and its user-defined properties

    CFObjectRecord m_documentRecord;
    CFGlobalMem m_result;
};

// PV_Import: runs a reader in the call frame. After a failure the slot holds 0 whatever failed, the allocation of
// the reader included.
u16 ImportDocument(HGLOBAL document, intptr_t file, const void* memory, u64* slot, FilterParams* params, u64 unused);

}  // namespace pvword
