#pragma once

#include <string_view>

#include "platform/base/byte_writer.h"
#include "platform/base/containers.h"
#include "platform/storage/compound_file_writer.h"
#include "platform/storage/property_set.h"

// Writing property-set streams ([MS-OLEPS]) with their code page and dictionary.
namespace pvword {

class PropertySectionWriter {
public:
    explicit PropertySectionWriter(const FormatId& id) : m_id(id) {}

    const FormatId& Id() const { return m_id; }
    void Set(u32 id, PropertyValue value);
    // A property by name: the name enters the dictionary with the next free id from 2 on, which is returned. The name
    // is in the set's code page.
    u32 SetNamed(std::string_view name, PropertyValue value);

    Bytes Serialise(u16 codePage) const;

private:
    void WriteDictionary(ByteWriter& out, u16 codePage) const;

    FormatId m_id;
    Vector<Property> m_properties;
    Vector<std::pair<u32, String>> m_names;
};

// A property-set stream of one section, or of two for DocumentSummaryInformation with its user-defined properties.
// Strings of a set of code page 1200 are UTF-16; dictionary names and VT_LPSTR values come encoded already.
class PropertySetWriter {
public:
    // Sets written for ANSI text carry the code page of that text.
    explicit PropertySetWriter(u16 codePage = 1252) : m_codePage(codePage) {}

    // The section of that id, added on first use. Asking for the user-defined properties adds the
    // DocumentSummaryInformation section before them.
    PropertySectionWriter& Section(const FormatId& id);

    Bytes Serialise() const;
    WString StreamName() const;

private:
    u16 m_codePage;
    Vector<PropertySectionWriter> m_sections;
};

// Stores the set as its stream in the storage, replacing one of that name; false when the stream cannot be made.
bool WritePropertySet(WriterStorage& storage, const PropertySetWriter& set);

}  // namespace pvword
