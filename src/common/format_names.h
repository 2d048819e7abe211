#pragma once

#include "platform/base/containers.h"
#include "platform/base/types.h"

// The names of a field's \* format switch with the [MS-DOC] number formats (nfc) that they select, and the host's
// case formats of text form fields, each with the other spellings that Word versions in other languages write.
namespace pvword {

// The code of the switch names that format text rather than numbers ("MERGEFORMAT", "Upper", ...).
constexpr u32 kNoNumberFormat = 255;

constexpr u32 kNumberFormatNameCount = 54;

// The canonical switch name of an index that `NumberFormatFromName` returned, and its number format code.
WStringView NumberFormatName(u32 index);
u32 NumberFormatCode(u32 index);

// The index of the switch name, or -1. A name found under another spelling is replaced by the canonical one.
// `initialIsFirstCap` makes "Initial" mean "FirstCap", as in WinWord 1.x and 2.0 documents.
i32 NumberFormatFromName(WString& argument, bool initialIsFirstCap = false);

// The number format of the first \* switch of a field instruction that names one; `defaultCode` when the first
// name that is found nowhere comes before any number format, or when there is none.
i32 NumberFormatFromSwitches(WStringView instruction, i32 defaultCode);

// Replaces a text form field's case format by the host's name for it ("Uppercase", ...) when it is one of the known
// spellings; leaves any other format as it is.
void NormalizeCaseFormat(WString& format);

}  // namespace pvword
