#pragma once

#include "common/field_keywords.h"
#include "platform/base/containers.h"
#include "platform/base/types.h"

// One open field of the reader's field stack.
namespace pvword {

// Field types ([MS-DOC] flt) that the reader tells apart beside those of the keyword table: 0 when no type was
// stored, 1 for a field without a keyword of its own, 2 when the keyword decides.
constexpr u32 kFieldUntyped = 0, kFieldTypeless = 1, kFieldUnmarked = 2, kFieldRef = 3, kFieldShape = 95;

constexpr bool IsFormFieldType(u32 type) {
    return type == kFieldFormText || type == kFieldFormCheckBox || type == kFieldFormDropDown;
}

enum class FieldState : u32 {
    kInstruction = 0x13,  // after the begin mark
    kResult = 0x14,       // after the separator
    kEnded = 0x15,
};

namespace field_flag {
constexpr u32 kSkip = 0x0001;          // the result's characters and every field nested in it are dropped
constexpr u32 kInterpret = 0x0002;     // the instruction is collected and interpreted
constexpr u32 kRecordCovers = 0x0004;  // a record covers the result's runs until the end mark
constexpr u32 kHasData = 0x0008;       // dataPosition is valid
constexpr u32 kShowPicture = 0x0040;   // the next picture of the instruction is a button image, shown
constexpr u32 kKept = 0x0100;          // kept as a field: a field-code record was opened at the begin mark
constexpr u32 kCandidate = 0x0200;     // no type stored: the keyword decides whether it is kept
constexpr u32 kInsideKept = 0x0400;    // nested in a kept or candidate field, never kept itself
constexpr u32 kReopenRun = 0x0800;     // a record was placed on a run of its own; the field's run reopens
constexpr u32 kButton = 0x1000;        // GOTOBUTTON or MACROBUTTON
constexpr u32 kKeepFlags = kKept | kCandidate;
}  // namespace field_flag

// Where the scanner of a MACROBUTTON instruction stands: the display text follows the keyword and macro name.
enum class MacroScan : u32 {
    kBeforeKeyword,
    kKeyword,
    kAfterKeyword,
    kMacroName,
    kAfterMacroName,
    kDisplayText,
    kStopped = 0xFFFFFFFF,
};

struct FI_FIELD {
    FieldState state = FieldState::kInstruction;
    u32 objectPosition = 0;  // the picture location of a separator that is an object
    u32 objectKind = 0;      // 1, or 2 for an OLE 2 object
    u32 flags = 0;
    u32 dataPosition = 0;  // in "Data": the field's form-field data or hyperlink object
    u32 runIndex = 0;      // the text position at the begin mark, then at the separator
    MacroScan scanState = MacroScan::kBeforeKeyword;
    char16_t quoteChar = u' ';  // ends the macro name
    u8 ch = 0;
    u8 flt = 0;
    WString instruction;

    bool Has(u32 flag) const { return (flags & flag) != 0; }
    // Cleared for reuse; the instruction keeps its memory.
    void Clear();
};

}  // namespace pvword
