/*
 * Turns the settings of a kept form field into a run of NUL-terminated tokens appended to the
 * field reader's m_tokens. BuildFormFieldXml writes the name, state, macros and texts that the
 * three field types share, then hands over to the writer for a text field, check box or drop-down
 * list. They write through FormFieldElements, which holds a reference to the same string, so the
 * order of the calls is the order of the tokens. A named field also has a bookmark record of the
 * same name withdrawn from the sink.
 */
#include <algorithm>

#include "common/html_entity.h"
#include "common/wide_string.h"
#include "reader/content/field_reader.h"

// The settings of a kept form field in the host's description: elements of the ffData vocabulary of
// WordprocessingML, each a NUL-terminated token such as w:checked w:val="true".
namespace pvword {
namespace {

using namespace form_flag;

// An empty name tells AppendXmlAttribute to write the character as it stands, so a character that
// the table lacks is not lost.
WStringView EntityNameOf(char16_t ch) {
    const auto entities = HtmlEntities();
    const auto found = std::ranges::find(entities, ch, &HtmlEntity::character);
    return found == entities.end() ? WStringView() : found->name;
}

WStringView TrueOrFalse(bool value) { return value ? u"true" : u"false"; }

WString Decimal(u32 value) {
    WString digits;
    // The body runs before the test, so 0 gives "0"; 120 is built from the back as "0", "20",
    // "120".
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + value % 10));
        value /= 10;
    } while (value != 0);
    return digits;
}

class FormFieldElements {
public:
    explicit FormFieldElements(WString& tokens) : m_tokens(tokens) {}

    void Element(WStringView name, WStringView value, WStringView type = {}) {
        m_tokens.append(u"w:").append(name);
        // The type attribute goes first and leaves the token open; the val attribute closes it, as
        // in w:helpText w:type="autotext" w:val="Name" and a NUL.
        if (!type.empty()) AppendXmlAttribute(u"type", type, false);
        AppendXmlAttribute(u"val", value, true);
    }
    void ElementIfAny(WStringView name, WStringView value) {
        if (!value.empty()) Element(name, value);
    }

    // A space, the attribute and its value in quotation marks, with '"' and '&' written as entity references.
    void AppendXmlAttribute(WStringView name, WStringView value, bool terminate) {
        m_tokens.append(u" w:").append(name).append(u"=\"");
        for (const char16_t ch : value) {
            const WStringView entity = ch == u'"' || ch == u'&' ? EntityNameOf(ch) : WStringView();
            if (entity.empty()) {
                m_tokens.push_back(ch);
            } else {
                m_tokens.append(u"&").append(entity).append(u";");
            }
        }
        m_tokens.push_back(u'"');
        if (terminate) m_tokens.push_back(u'\0');
    }

private:
    WString& m_tokens;
};

void TextInputElements(FormFieldElements& out, const FormFieldData& data) {
    out.ElementIfAny(u"default", data.defaultText);
    out.ElementIfAny(u"format", data.format);
    // A maximum length of 0 counts as unset and writes no element.
    if (data.maxLength != 0) out.Element(u"maxLength", Decimal(data.maxLength));
    out.Element(u"type", FormTextTypeName(data.textType));
}

void CheckBoxElements(FormFieldElements& out, const FormFieldData& data) {
    if (data.defaultValue != 0) out.Element(u"default", u"true");
    // The unset value must be told from 0: an unset box writes no w:checked, while 0 writes
    // w:checked w:val="false".
    if (data.value != kFormValueUnset) out.Element(u"checked", TrueOrFalse(data.value != 0));
    if (data.checkBoxSize != 0) out.Element(u"size", Decimal(data.checkBoxSize));
    out.Element(u"sizeAuto", TrueOrFalse(data.flags & kAutoSize));
}

void DropDownElements(FormFieldElements& out, const FormFieldData& data) {
    for (const WString& entry : data.entries) out.Element(u"listEntry", entry);
    if (data.defaultValue != 0) out.Element(u"default", Decimal(data.defaultValue));
    if (data.value != kFormValueUnset) out.Element(u"result", Decimal(data.value));
}

}  // namespace

void CFFieldReader::BuildFormFieldXml(u32 fieldType) {
    const FormFieldData& data = m_formField;
    FormFieldElements out(m_tokens);
    if (!data.name.empty()) {
        DropBookmarkRecordNamed(data.name);  // the field's own bookmark would name it twice
        out.Element(u"name", data.name);
    }
    out.Element(u"enabled", TrueOrFalse(data.flags & kEnabled));
    out.Element(u"calcOnExit", TrueOrFalse(data.flags & kCalcOnExit));
    out.ElementIfAny(u"entryMacro", data.entryMacro);
    out.ElementIfAny(u"exitMacro", data.exitMacro);
    // Without its own-text flag the help text is marked as autotext; with the flag the type is
    // empty and Element leaves the attribute out.
    if (!data.helpText.empty()) out.Element(u"helpText", data.helpText, data.flags & kOwnHelp ? u"" : u"autotext");
    if (!data.statusText.empty()) {
        out.Element(u"statusText", data.statusText, data.flags & kOwnStatus ? u"" : u"autotext");
    }
    if (fieldType == kFieldFormText) TextInputElements(out, data);
    if (fieldType == kFieldFormCheckBox) CheckBoxElements(out, data);
    if (fieldType == kFieldFormDropDown) DropDownElements(out, data);
}

void CFFieldReader::DropBookmarkRecordNamed(WStringView name) {
    if (name.empty()) return;
    for (const HostPart& part : m_sink.Records().List()) {
        if (part.head.kind != HostPartKind::kBookmark) continue;
        const WString recorded = Utf16UpToNul(part.data);
        if (recorded.size() == name.size() && WcsNICmp(recorded, name, name.size())) {
            // Return at once: withdrawing a record may change the list that the loop walks, so the
            // walk must not go on.
            return WithdrawPartRecord(m_sink.Builder(), m_sink.Records(), part.head.id);
        }
    }
}

}  // namespace pvword
