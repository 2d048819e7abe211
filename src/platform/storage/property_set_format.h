#pragma once

#include "platform/base/record.h"
#include "platform/storage/class_id.h"
#include "platform/storage/property_value.h"

// The records of a property-set stream ([MS-OLEPS] 2.20, 2.21) that reader and writer share.
namespace pvword::oleps {

inline constexpr u16 kByteOrderMark = 0xFFFE;
inline constexpr u32 kDictionaryProperty = 0;
// Ids from here on name properties of the user's choosing; the dictionary holds their names.
inline constexpr u32 kFirstNamedProperty = 2;
// Windows, version 6.0.
inline constexpr u32 kSystemIdentifier = 0x00020006;

// The vectors of the summary sets list a document's headings and parts, a few dozen in practice. A longer one is left
// out: each element read costs many times the bytes it is stored in.
inline constexpr u32 kMaxPropertyVectorLength = 1 << 16;

struct StreamHeader {
    le16 byteOrder;
    le16 version;
    le32 systemIdentifier;
    ClassId classId;
    le32 sectionCount;
};
static_assert(sizeof(StreamHeader) == 28);

struct SectionLocation {
    FormatId id;
    le32 offset;  // from the start of the stream
};
static_assert(sizeof(SectionLocation) == 20);

struct SectionHeader {
    le32 size;
    le32 propertyCount;
};
static_assert(sizeof(SectionHeader) == 8);

struct PropertyLocation {
    le32 id;
    le32 offset;  // from the start of the section
};
static_assert(sizeof(PropertyLocation) == 8);

// Every value starts with its type and two bytes of padding.
struct ValueHeader {
    le16 type;
    le16 padding;
};
static_assert(sizeof(ValueHeader) == 4);

// How many bytes a number of the type takes; 0 for the types that are no numbers.
constexpr u32 NumberWidth(VarType type) {
    switch (type) {
        case VarType::kI1:
        case VarType::kUI1: return 1;
        case VarType::kI2:
        case VarType::kUI2:
        case VarType::kBool: return 2;
        case VarType::kI4:
        case VarType::kUI4:
        case VarType::kInt:
        case VarType::kUInt:
        case VarType::kError:
        case VarType::kR4: return 4;
        case VarType::kR8:
        case VarType::kCurrency:
        case VarType::kDate:
        case VarType::kI8:
        case VarType::kUI8:
        case VarType::kFiletime: return 8;
        default: return 0;
    }
}

// Text that the set stores as UTF-16, which vectors pad to four bytes.
constexpr bool IsUtf16Text(VarType type, u16 codePage) {
    const bool narrow = type == VarType::kLpstr || type == VarType::kBstr;
    return type == VarType::kLpwstr || (narrow && codePage == kCodePageUtf16);
}

// VT_BOOL stores true as all bits set.
inline constexpr u16 kStoredTrue = 0xFFFF;

}  // namespace pvword::oleps
