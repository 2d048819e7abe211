#include "common/field_keywords.h"
#include "writer/content/field_writer.h"

// Form fields: the keyword alone is the instruction, and the field's settings are [MS-DOC] FFData in "Data", which
// the instruction's 0x01 character points at.
namespace pvword::fltexp {

void CFFieldWriter::WriteFormField(u32 fieldType, WStringView description) {
    m_formField.ParseHostDescription(fieldType, description);
    m_marks.CloseRun();
    m_marks.PutFieldBegin(static_cast<u8>(fieldType));
    WString instruction = u" ";
    instruction += FieldKeyword(fieldType);
    instruction += u' ';
    m_marks.PutInstruction(instruction);
    m_marks.CloseRun();
    Bytes ffData;
    if (m_formField.WriteFfData(ffData)) m_marks.PutDataReference(m_marks.AppendDataRecord(ffData));
    OpenField& open = m_marks.Open();
    open.endPending = true;
    if (fieldType != kFieldFormText) {
        // A check box or drop-down shows what its data says, not text of its own.
        open.end = {field_mark::kFormEnd, field_mark::kPrivateResult};
        open.resultSupplied = true;
        return;
    }
    m_marks.PutFieldSeparator(MarkFlags());
    open.end = {field_mark::kFormEnd, field_mark::kHasSeparator};
    // What is typed into the field is not to be proofed.
    if (!m_tools.baseFlags.languageFixed) {
        m_tools.baseFlags.languageFixed = m_tools.chp.flags.languageFixed = true;
        open.noProofing = true;
    }
}

}  // namespace pvword::fltexp
