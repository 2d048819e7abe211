#pragma once

#include "common/form_field.h"
#include "reader/content/field_frame.h"
#include "reader/content/field_sink.h"
#include "reader/content/field_tables.h"
#include "reader/content/hyperlinks.h"
#include "reader/format/font_table.h"
#include "reader/input/caller_params.h"

// The fields of the text as the walkers meet their marks. Each field's result either flows into the text, is
// replaced by a part record (page number, page count, symbol, hyperlink), travels to the host as a field (its
// tokenized instruction in a record over its result's runs), or is dropped.
namespace pvword {

struct FieldInstruction;

struct FieldReaderServices {
    CFFieldSink& sink;
    CWState& current;  // the character properties of the character being read
    const CFFontTable& fonts;
    const CFCallerParameters& caller;
    CFHyperlinks& hyperlinks;
};

class CFFieldReader {
public:
    explicit CFFieldReader(const FieldReaderServices& services);

    CFFieldTables& Tables() { return m_tables; }
    void SetDocument(ImportFormatKind kind, ByteSpan dataStream);

    // --- The marks, which are never text themselves (field_reader.cpp) ---
    void OnFieldBegin(u32 cp);
    void OnFieldSeparator(u32 cp);
    void OnFieldEnd(u32 cp);

    bool Open() const { return m_frame != nullptr; }
    // Whether the characters met now belong to an instruction or a dropped result rather than to the text.
    bool Hides() const {
        return m_frame != nullptr && (m_frame->Has(field_flag::kSkip) || m_frame->state == FieldState::kInstruction);
    }
    const FI_FIELD* Current() const { return m_frame; }
    // Whether a character is the field's rather than the text's: the instruction's (collected when it is to be
    // interpreted) or a dropped result's. The display text of a MACROBUTTON field is the text's.
    bool TakesCharacter(char16_t ch);
    // The same for plain characters (0x20 to 0x7F) met while Hides() is true, taken at once: how many were taken,
    // all or none. None when each must be looked at alone, as the display text of a MACROBUTTON may begin there.
    size_t TakesPlainStretch(WStringView stretch);
    // A picture character (0x01) met in an instruction: it may locate the field's data; true when it is shown.
    bool TakesInstructionPicture();
    // Before a character or picture is appended to the text.
    void BeforeText();
    // A drawn-object character placed its shape. In the result of a SHAPE field, what follows is the same drawing
    // as a picture for readers without drawings, and is dropped.
    void OnShapePlaced();

    // A page-number record at the place, in the host's number format for the Word number format nfc; isFieldCode
    // tells a PAGE field from the page-number character of a header.
    void PlacePageField(u32 nfc, bool isFieldCode);
    void PlaceNumPagesField(u32 nfc);
    u32 OpenFieldType() const { return m_openFieldType; }

private:
    FI_FIELD& PushField();
    void PopField();
    void BeginRecordsOfField(FI_FIELD& frame);
    void CheckSecondSymbol(FI_FIELD& frame);
    void EndRecordOfResult(FI_FIELD& frame);
    void CloseResultRecord(FI_FIELD& frame);
    void ResetOpenRecord();
    bool ScanFieldInstruction(char16_t ch);
    void ReopenFieldRun();
    void MergeReopenedRun();
    bool KeepFieldAsField(u32 fieldType) const;
    u32 TextPosition() { return m_sink.Builder().Length(); }

    // --- Interpretation (field_interpret.cpp) ---
    void InterpretFieldCode();
    void InterpretInstruction(FI_FIELD& frame, const FieldInstruction& instruction);
    u32 SettleFieldType(FI_FIELD& frame, WStringView keyword);
    void InterpretOrdinaryField(FI_FIELD& frame, WStringView keyword, WStringView arguments);
    void ParseHyperlinkField(FI_FIELD& frame, WStringView arguments);
    void InterpretKeptField(FI_FIELD& frame, u32 fieldType, WStringView arguments);
    void ReadFormFieldData(const FI_FIELD& frame, u32 fieldType);
    void WithdrawField(FI_FIELD& frame);
    u16 OpenNewRecord(HostPartKind kind);
    void PlaceRecordOnOwnRun(HostPartKind kind, u32 value);

    // --- SYMBOL fields (field_symbol.cpp) ---
    void ReadSymbolField(WStringView arguments);
    void InsertSymbol(char16_t code, std::optional<u32> font, std::optional<u32> halfPoints);
    std::optional<u32> FindSymbolFont(WStringView name) const;

    // --- Kept fields (field_code.cpp, form_field_xml.cpp) ---
    void BuildHostFieldCode(u32 fieldType, WStringView arguments);
    void BuildFormFieldXml(u32 fieldType);
    void DropBookmarkRecordNamed(WStringView name);

    CFFieldSink& m_sink;
    CWState& m_current;
    const CFFontTable& m_fonts;
    const CFCallerParameters& m_caller;
    CFHyperlinks& m_hyperlinks;
    CFFieldTables m_tables;
    ImportFormatKind m_kind = ImportFormatKind::kWord97;
    ByteSpan m_data;

    // The stack: entry 0 is never used, and frames are reused as fields open and close.
    Vector<FI_FIELD> m_frames;
    u32 m_depth = 0;
    FI_FIELD* m_frame = nullptr;

    u32 m_openFieldType = 0;
    bool m_unmarkedField = false;  // the field being interpreted stored no type
    // Where the symbol of an unmarked SYMBOL field ended: the text position, in the part begun after that many resets.
    std::optional<std::pair<u32, u32>> m_symbolMarker;
    FormFieldData m_formField;
    WString m_tokens;  // the tokenized field code of a kept field
};

// The host's page-number style for a Word number format.
u32 HostNumberFormat(i32 nfc);

}  // namespace pvword
