#pragma once

#include <optional>
#include <string_view>

#include "platform/base/containers.h"
#include "platform/storage/class_id.h"
#include "platform/storage/compound_file.h"

// Property sets ([MS-OLEPS]): typed values by property id, in the sections of a stream named after their format id.
namespace pvword {

inline constexpr FormatId kSummaryInformation =
    FormatId::Of(0xF29F85E0, 0x4FF9, 0x1068, {0xAB, 0x91, 0x08, 0x00, 0x2B, 0x27, 0xB3, 0xD9});
inline constexpr FormatId kDocSummaryInformation =
    FormatId::Of(0xD5CDD502, 0x2E9C, 0x101B, {0x93, 0x97, 0x08, 0x00, 0x2B, 0x2C, 0xF9, 0xAE});
// The user-defined properties: the second section of the DocumentSummaryInformation stream.
inline constexpr FormatId kUserDefinedProperties =
    FormatId::Of(0xD5CDD505, 0x2E9C, 0x101B, {0x93, 0x97, 0x08, 0x00, 0x2B, 0x2C, 0xF9, 0xAE});

// [MS-OLEPS] 2.15 property types; kVector is combined with the type of the elements.
enum class VarType : u16 {
    kEmpty = 0,
    kNull = 1,
    kI2 = 2,
    kI4 = 3,
    kR4 = 4,
    kR8 = 5,
    kCurrency = 6,
    kDate = 7,
    kBstr = 8,
    kError = 10,
    kBool = 11,
    kVariant = 12,
    kI1 = 16,
    kUI1 = 17,
    kUI2 = 18,
    kUI4 = 19,
    kI8 = 20,
    kUI8 = 21,
    kInt = 22,
    kUInt = 23,
    kLpstr = 30,
    kLpwstr = 31,
    kFiletime = 64,
    kBlob = 65,
    kClipboard = 71,
    kClsid = 72,
    kVector = 0x1000,
};

inline constexpr u32 kCodePageProperty = 1;
inline constexpr u16 kCodePageUtf16 = 1200;

// One value. Numbers (VT_BOOL as 0 or 1, floating-point and currency types by their bits) are in `number`; VT_LPSTR
// and VT_BSTR text in `bytes` as stored in the set's code page, without terminator; VT_LPWSTR in `text`; VT_BLOB,
// VT_CF and VT_CLSID in `bytes`; the elements of a vector in `elements`.
struct PropertyValue {
    VarType type = VarType::kEmpty;
    u64 number = 0;
    Bytes bytes;
    WString text;
    Vector<PropertyValue> elements;

    static PropertyValue Integer(VarType type, u64 value);
    static PropertyValue Boolean(bool value);
    static PropertyValue Narrow(ByteSpan text);   // VT_LPSTR
    static PropertyValue Wide(WStringView text);  // VT_LPWSTR
    static PropertyValue Blob(ByteSpan data);
};

struct Property {
    u32 id;
    PropertyValue value;
};

// A name of the dictionary: UTF-16 in a set of code page 1200, else bytes in the set's code page.
struct PropertyName {
    u32 id;
    Bytes narrow;
    WString wide;

    bool Is(std::string_view ascii) const;
};

// One section as read. Properties whose value is damaged or of an unknown type are left out.
class PropertySection {
public:
    PropertySection(const FormatId& id, u16 codePage, Vector<Property> properties, Vector<PropertyName> names);

    const FormatId& Id() const { return m_id; }
    u16 CodePage() const { return m_codePage; }  // 0 when the set names none
    const Vector<Property>& Properties() const { return m_properties; }
    const Vector<PropertyName>& Names() const { return m_names; }

    const PropertyValue* Find(u32 id) const;
    // The property of that name in the dictionary, compared exactly.
    const PropertyValue* FindNamed(std::string_view ascii) const;

private:
    FormatId m_id;
    u16 m_codePage = 0;
    Vector<Property> m_properties;
    Vector<PropertyName> m_names;
};

// The section with that format id in the bytes of a property-set stream; none when the stream is not a property set
// or holds no such section.
std::optional<PropertySection> ParsePropertySection(ByteSpan stream, const FormatId& id);

// [MS-OLEPS] 2.25: the name of the stream that holds a set, "\005SummaryInformation" and the like.
WString PropertySetStreamName(const FormatId& id);

// The set with that format id in a storage, as a property-set storage opens it; none when it is missing or damaged.
std::optional<PropertySection> ReadPropertySet(const Storage& storage, const FormatId& id);

}  // namespace pvword
