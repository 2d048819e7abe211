#pragma once

#include "platform/base/types.h"

// The keywords of Word's fields ([MS-DOC] flt), the field types that the filter treats apart, and the prefixes of the
// bookmarks that Word makes for itself.
namespace pvword {

enum FieldType : u32 {
    kFieldNone = 0,
    kFieldSet = 6,
    kFieldToc = 13,
    kFieldNumPages = 26,
    kFieldPage = 33,
    kFieldAsk = 38,
    kFieldGotoButton = 50,
    kFieldMacroButton = 51,
    kFieldSymbol = 57,
    kFieldEmbed = 58,
    kFieldFormText = 70,
    kFieldFormCheckBox = 71,
    kFieldPrivate = 77,
    kFieldFormDropDown = 83,
    kFieldHyperlink = 88,
    // Content controls, which exist only inside the filter and are never kept as fields.
    kFieldSdtCell = 98,
    kFieldSdtRun = 99,
    kFieldSdtBlock = 100,
    kFieldSdtRow = 101,
};

constexpr u32 kFieldTypeCount = 102;

// The keyword of a field type; empty for the types that have none and for those past the table.
WStringView FieldKeyword(u32 fieldType);

// The field type of a keyword, matched exactly (callers upper-case where they want to); 0 when unknown.
u32 FieldTypeFromKeyword(WStringView keyword);

// True for "_Toc", "_Ref", "_Hlk" or "_Hlt" followed by at least one character.
bool IsHiddenBookmarkName(WStringView name);

}  // namespace pvword
