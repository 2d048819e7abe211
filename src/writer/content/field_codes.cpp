#include "writer/content/field_codes.h"

#include "common/code_page.h"
#include "common/field_keywords.h"
#include "platform/base/byte_reader.h"
#include "writer/content/field_writer.h"

namespace pvword::fltexp {
namespace {

WString UnitsOf(ByteSpan data) {
    ByteReader reader(data);
    return reader.Utf16(data.size() / 2);
}

// The token that begins at `from`, when its NUL lies inside the units; `from` moves past the NUL.
std::optional<WStringView> NextToken(WStringView units, size_t& from) {
    const size_t end = units.find(u'\0', from);
    if (end == WStringView::npos) return std::nullopt;
    const WStringView token = units.substr(from, end - from);
    from = end + 1;
    return token;
}

// A keyword of no field that Word knows, and the kinds that the writer writes otherwise or not at all, stay text.
bool StaysText(u32 type) {
    switch (type) {
        case kFieldNone:
        case kFieldText:
        case kFieldEmbed:
        case kFieldShape:
        case kFieldSdtCell:
        case kFieldSdtRun:
        case kFieldSdtBlock:
        case kFieldSdtRow: return true;
        default: return false;
    }
}

bool IsFormField(u32 type) {
    return type == kFieldFormText || type == kFieldFormCheckBox || type == kFieldFormDropDown;
}

// Index entries, table-of-contents entries and private data: hidden field code without a result.
bool IsHiddenCode(u32 type) { return type == kFieldXe || type == kFieldTc || type == kFieldPrivate; }

// The field type that leaves the type to the instruction's keyword.
constexpr u8 kFltFromKeyword = 2;

// The shortest token list that names a keyword: one unit and its NUL, and more.
constexpr size_t kShortestCode = 3;

}  // namespace

HostFieldCode ParseHostFieldCode(ByteSpan data) {
    HostFieldCode code{kFieldText, {}, {}};
    const WString units = UnitsOf(data);
    if (units.size() < kShortestCode || units[0] == 0) return code;
    size_t at = 0;
    const std::optional<WStringView> keyword = NextToken(units, at);
    if (!keyword) return code;
    const u32 type = FieldTypeFromKeyword(*keyword);
    code.type = type == kFieldNone ? kFieldText : type;
    code.rest = units.substr(at);
    while (const std::optional<WStringView> token = NextToken(units, at)) {
        if (token->empty()) break;
        code.arguments.emplace_back(*token);
    }
    return code;
}

WString FieldInstruction(u32 type, const Vector<WString>& arguments) {
    WString instruction = u" ";
    instruction += FieldKeyword(type);
    instruction += u' ';
    for (size_t index = 0; index < arguments.size(); ++index) {
        if (index > 0) instruction += u' ';
        instruction += arguments[index];
    }
    return instruction;
}

WString FieldTextInstruction(ByteSpan data) {
    const bool wide =
        data.size() >= 3 && data.size() % 2 == 0 && data[data.size() - 1] == 0 && data[data.size() - 2] == 0;
    if (wide) return Utf16UpToNul(data);
    WString text;
    MultiByteToWString(text, BytesUpToNul(data), kCodePageAnsi);
    return text;
}

// Kind 8: the record's text is the instruction, and the host's characters are the result.
void CFFieldWriter::WriteFieldFromText(ByteSpan data) {
    m_marks.CloseRun();
    m_marks.PutFieldBegin(kFltFromKeyword, field_mark::kBeginFlag);
    m_marks.PutInstruction(FieldTextInstruction(data));
    m_marks.CloseRun();
    m_marks.PutFieldSeparator(MarkFlags());
    OpenField& open = m_marks.Open();
    open.end.grffld = field_mark::kHasSeparator;
    open.endPending = true;
}

void CFFieldWriter::WriteFieldFromCode(ByteSpan data) {
    const HostFieldCode code = ParseHostFieldCode(data);
    if (StaysText(code.type)) return;
    if (IsFormField(code.type)) return WriteFormField(code.type, code.rest);
    PrepareCodeField(code.type);
    m_marks.CloseRun();
    m_marks.PutFieldBegin(static_cast<u8>(code.type));
    m_marks.PutInstruction(FieldInstruction(code.type, code.arguments));
    m_marks.CloseRun();
    OpenField& open = m_marks.Open();
    if (open.end.grffld & field_mark::kHasSeparator) m_marks.PutFieldSeparator(MarkFlags());
    open.endPending = true;
}

// How the field will end, whether it is listed, and whether the host's characters are its result.
void CFFieldWriter::PrepareCodeField(u32 type) {
    OpenField& open = m_marks.Open();
    open.end.grffld = field_mark::kHasSeparator;
    if (IsHiddenCode(type)) {
        open.end.grffld = 0;
        open.unlisted = open.resultSupplied = true;
        m_tools.baseFlags.hiddenFieldCode = m_tools.chp.flags.hiddenFieldCode = true;
    }
    // An RD field's marks go into the text without entries in the field table.
    if (type == kFieldRd) open.unlisted = true;
    // A macro button's text is in its instruction, where the host's characters came from: they are not written
    // again as a result.
    if (type == kFieldMacroButton) {
        open.end.grffld = 0;
        open.resultSupplied = true;
    }
}

}  // namespace pvword::fltexp
