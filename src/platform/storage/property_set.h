#pragma once

#include <optional>
#include <string_view>

#include "platform/base/containers.h"
#include "platform/storage/class_id.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/property_value.h"

// Property sets ([MS-OLEPS]): typed values by property id, in the sections of a stream named after their format id.
namespace pvword {

inline constexpr FormatId kSummaryInformation =
    FormatId::Of(0xF29F85E0, 0x4FF9, 0x1068, {0xAB, 0x91, 0x08, 0x00, 0x2B, 0x27, 0xB3, 0xD9});
inline constexpr FormatId kDocSummaryInformation =
    FormatId::Of(0xD5CDD502, 0x2E9C, 0x101B, {0x93, 0x97, 0x08, 0x00, 0x2B, 0x2C, 0xF9, 0xAE});
// The user-defined properties: the second section of the DocumentSummaryInformation stream.
inline constexpr FormatId kUserDefinedProperties =
    FormatId::Of(0xD5CDD505, 0x2E9C, 0x101B, {0x93, 0x97, 0x08, 0x00, 0x2B, 0x2C, 0xF9, 0xAE});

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
    u16 m_codePage;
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
