/*
 * Turns property values held in memory into the bytes of a property-set stream. Nothing is encoded
 * until serialising. Each section is then built in a buffer of its own, so that its offsets count
 * from its own start, and appended behind the stream header. Both levels reserve their table of
 * locations as zeros and patch each entry once the position of its data is known.
 */
#include "platform/storage/property_set_writer.h"

#include "platform/base/byte_writer.h"
#include "platform/storage/property_set_format.h"

namespace pvword {

using namespace oleps;

namespace {

// [MS-OLEPS] 2.15 at the writer, the counterpart of the reader's rules: each property padded to four bytes, strings
// with their terminator.
class ValueWriter {
public:
    ValueWriter(ByteWriter& out, u16 codePage) : m_out(out), m_codePage(codePage) {}

    void Typed(const PropertyValue& value) {
        m_out.Write(ValueHeader{static_cast<u16>(value.type), 0});
        const u32 type = static_cast<u32>(value.type);
        if (type & static_cast<u32>(VarType::kVector)) {
            // A vector of kLpstr has type 0x101E; clearing 0x1000 leaves 0x1E, the type of its
            // elements.
            Vector(static_cast<VarType>(type & ~static_cast<u32>(VarType::kVector)), value.elements);
        } else {
            Scalar(value);
        }
        m_out.PadTo(4);
    }

private:
    void Vector(VarType elementType, const pvword::Vector<PropertyValue>& elements) {
        m_out.U32(static_cast<u32>(elements.size()));
        for (const PropertyValue& element : elements) {
            // Only the elements of a variant vector are stored with a type of their own. The
            // others are still laid out by element.type, so it has to agree with the vector's
            // type.
            if (elementType == VarType::kVariant) m_out.Write(ValueHeader{static_cast<u16>(element.type), 0});
            Scalar(element);
            if (IsUtf16Text(element.type, m_codePage)) m_out.PadTo(4);
        }
    }

    void Scalar(const PropertyValue& value) {
        if (const u32 width = NumberWidth(value.type)) {
            // The low bytes come first, so cutting at the width keeps a number that fits it: 1252
            // as kI2 becomes E4 04. Any nonzero kBool becomes FF FF.
            const u64 number = value.type == VarType::kBool && value.number != 0 ? kStoredTrue : value.number;
            m_out.Append(BytesOf(le64(number)).first(width));
            return;
        }
        switch (value.type) {
            case VarType::kLpstr:
            case VarType::kBstr: NarrowText(value.bytes); break;
            case VarType::kLpwstr:
                m_out.U32(static_cast<u32>(value.text.size() + 1)).TerminatedUtf16(value.text);
                break;
            case VarType::kBlob:
            case VarType::kClipboard: m_out.U32(static_cast<u32>(value.bytes.size())).Append(value.bytes); break;
            case VarType::kClsid: CopyBytes(m_out.Claim(sizeof(ClassId)), value.bytes); break;
            default: break;
        }
    }

    // The terminator is one character of the set's code page: two bytes in a UTF-16 set.
    void NarrowText(ByteSpan text) {
        const u32 terminator = m_codePage == kCodePageUtf16 ? 2 : 1;
        m_out.U32(static_cast<u32>(text.size() + terminator)).Append(text).Zeros(terminator);
    }

    ByteWriter& m_out;
    u16 m_codePage;
};

}  // namespace

// Replacing a value keeps its place in the output. Ids 0 and 1 are left to Serialise, which writes
// the dictionary and the code page itself.
void PropertySectionWriter::Set(u32 id, PropertyValue value) {
    const auto old = std::ranges::find(m_properties, id, &Property::id);
    if (old != m_properties.end()) {
        old->value = std::move(value);
    } else {
        m_properties.push_back({id, std::move(value)});
    }
}

u32 PropertySectionWriter::SetNamed(std::string_view name, PropertyValue value) {
    const auto old = std::ranges::find(m_names, name, &std::pair<u32, String>::second);
    const u32 id = old != m_names.end() ? old->first : kFirstNamedProperty + static_cast<u32>(m_names.size());
    if (old == m_names.end()) m_names.emplace_back(id, String(name));
    Set(id, std::move(value));
    return id;
}

// The code page comes first, then the dictionary when there are names, then the properties as they were set.
Bytes PropertySectionWriter::Serialise(u16 codePage) const {
    // One more for the code page and one for the dictionary: three named properties give 5 entries
    // of 8 bytes, so the first value starts at 8 + 40 = 48.
    const u32 count = static_cast<u32>(m_properties.size() + 1 + !m_names.empty());
    Bytes bytes;
    ByteWriter out(bytes);
    out.Write(SectionHeader{0, count}).Zeros(count * sizeof(PropertyLocation));
    u32 slot = 0;
    // Takes the current position as the property's offset, so it has to run right before the data
    // is written, and exactly `count` times to fill the table.
    const auto locate = [&](u32 id) {
        out.Patch(sizeof(SectionHeader) + slot++ * sizeof(PropertyLocation),
                  PropertyLocation{id, static_cast<u32>(out.Position())});
    };
    locate(kCodePageProperty);
    ValueWriter(out, codePage).Typed(PropertyValue::Integer(VarType::kI2, codePage));
    if (!m_names.empty()) {
        locate(kDictionaryProperty);
        WriteDictionary(out, codePage);
    }
    for (const Property& property : m_properties) {
        locate(property.id);
        ValueWriter(out, codePage).Typed(property.value);
    }
    out.Patch(0, le32(static_cast<u32>(bytes.size())));
    return bytes;
}

// [MS-OLEPS] 2.17. Names are in the set's code page, their lengths counted in its characters with the terminator;
// in a UTF-16 set each entry is padded to four bytes.
void PropertySectionWriter::WriteDictionary(ByteWriter& out, u16 codePage) const {
    const bool wide = codePage == kCodePageUtf16;
    const u32 characterSize = wide ? 2 : 1;
    out.U32(static_cast<u32>(m_names.size()));
    for (const auto& [id, name] : m_names) {
        // The size is in bytes: "Key" as UTF-16 has 6, which gives 6 / 2 + 1 = 4 characters.
        const auto characters = static_cast<u32>(name.size() / characterSize + 1);
        out.U32(id).U32(characters).Append(BytesOf(name)).Zeros(characterSize);
        if (wide) out.PadTo(4);
    }
    // Narrow entries follow each other unpadded, so the end is padded here to start the next
    // property on four bytes.
    out.PadTo(4);
}

// The reference may dangle once a later call adds a section, because the vector can move its
// elements.
PropertySectionWriter& PropertySetWriter::Section(const FormatId& id) {
    // StreamName goes by the first section, so the user-defined one must not take that place.
    if (id == kUserDefinedProperties && m_sections.empty()) m_sections.emplace_back(kDocSummaryInformation);
    const auto found = std::ranges::find(m_sections, id, &PropertySectionWriter::Id);
    if (found != m_sections.end()) return *found;
    return m_sections.emplace_back(id);
}

Bytes PropertySetWriter::Serialise() const {
    Bytes bytes;
    ByteWriter out(bytes);
    out.Write(StreamHeader{kByteOrderMark, 0, kSystemIdentifier, {}, static_cast<u32>(m_sections.size())});
    const size_t locations = out.Position();
    out.Zeros(m_sections.size() * sizeof(SectionLocation));
    for (size_t i = 0; i < m_sections.size(); ++i) {
        out.Patch(locations + i * sizeof(SectionLocation),
                  SectionLocation{m_sections[i].Id(), static_cast<u32>(out.Position())});
        out.Append(m_sections[i].Serialise(m_codePage));
    }
    return bytes;
}

WString PropertySetWriter::StreamName() const {
    return m_sections.empty() ? WString() : PropertySetStreamName(m_sections.front().Id());
}

// The result is also false when the stream was created but refuses the bytes.
bool WritePropertySet(WriterStorage& storage, const PropertySetWriter& set) {
    const StreamHandle stream = storage.CreateStream(set.StreamName());
    return stream && stream->Write(set.Serialise());
}

}  // namespace pvword
