#pragma once

#include "platform/base/containers.h"
#include "platform/base/types.h"

// The settings of a form field (FORMTEXT, FORMCHECKBOX, FORMDROPDOWN) in one record that both directions share:
// the reader fills it from the document's [MS-DOC] FFData and the writer from the host's description, the ffData
// vocabulary of WordprocessingML.
namespace pvword {

class ByteReader;

enum class FormFieldKind : i32 { kNone = -1, kText = 0, kCheckBox = 1, kDropDown = 2 };

namespace form_flag {
constexpr u32 kEnabled = 0x01;
constexpr u32 kCalcOnExit = 0x02;
constexpr u32 kHasEntryList = 0x04;  // a drop-down that carries its entries
constexpr u32 kOwnHelp = 0x08;       // the help text is the field's own, not an AutoText entry's name
constexpr u32 kOwnStatus = 0x10;
constexpr u32 kAutoSize = 0x20;  // a check box sized with its text; always set for the other kinds when read
}  // namespace form_flag

// The kinds of text input, in the order of their names in the vocabulary.
enum class FormTextType : u32 { kRegular, kNumber, kDate, kCurrentDate, kCurrentTime, kCalculated };

// The name of a kind of text input in the host's description ("regular", ...).
WStringView FormTextTypeName(FormTextType type);

// The value of a check box or drop-down that has none.
constexpr u32 kFormValueUnset = 25;

class FormFieldData {
public:
    // The code page of 8-bit strings in Word 6/95 form fields; 0 is the ANSI code page.
    explicit FormFieldData(u32 stringCodePage = 0) : codePage(stringCodePage) {}

    void Reset();
    // Reset, then the kind (and its defaults) of a form field type; any other field type leaves the reset state.
    void SetKindFromFieldType(u32 fieldType);

    // Takes kind and flags from the FFDataBits word; returns the kind.
    FormFieldKind ReadFfDataBits(u16 bits);
    // The Word 97 form; false, with the record reset, for a header that is too short or of another version.
    // Strings cut short end the reading with what was read.
    bool ReadFfData(ByteSpan bytes);
    // Either form: the Word 97 one when the bytes start with its version, else the Word 6/95 one.
    bool ReadFfData6(ByteSpan bytes);
    // The Word 97 form; false, with `out` empty, for a record without kind.
    bool WriteFfData(Bytes& out) const;

    // Fills the record from the host's description: NUL-terminated entries such as w:checked w:val="on".
    void ParseHostDescription(u32 fieldType, WStringView description);

    WString name;
    WString defaultText;
    WString format;
    WString helpText;
    WString statusText;
    WString entryMacro;
    WString exitMacro;
    FormFieldKind kind = FormFieldKind::kNone;
    u32 value = kFormValueUnset;
    u32 flags = form_flag::kEnabled | form_flag::kAutoSize;
    FormTextType textType = FormTextType::kRegular;
    u32 maxLength = 0;
    u32 checkBoxSize = 0;  // half-points
    u32 defaultValue = 0;  // the check box's default state or the drop-down's default entry
    Vector<WString> entries;
    u32 codePage;

private:
    void SetFlag(u32 flag, bool set) { flags = set ? flags | flag : flags & ~flag; }
    void ReadFfDataStrings(ByteReader& reader);
    void ReadEntryList(ByteReader& reader);
    void ReadFfData6Body(ByteReader& reader);
    void ReadEntryList6(ByteReader& reader);
};

}  // namespace pvword
