#include "platform/storage/property_set.h"

#include "platform/base/byte_reader.h"
#include "platform/storage/property_set_format.h"

namespace pvword {

using namespace oleps;

namespace {

constexpr u32 kVectorBit = static_cast<u32>(VarType::kVector);

// Text without the terminator and anything after it.
Bytes NarrowText(ByteSpan stored, u16 codePage) {
    if (codePage != kCodePageUtf16) {
        const ByteSpan text = BytesUpToNul(stored);
        return Bytes(text.begin(), text.end());
    }
    const WString text = Utf16UpToNul(stored);
    const ByteSpan bytes = BytesOf(WStringView(text));
    return Bytes(bytes.begin(), bytes.end());
}

void SkipPadding(ByteReader& in) { in.Skip(std::min<u64>((4 - in.Position() % 4) % 4, in.Remaining())); }

// [MS-OLEPS] 2.15: the value of one type at the reader. Numbers are read at their width; strings and blobs by their
// byte counts, which the reader checks against what the section holds. The elements of a vector follow each other
// without padding, as real files store them, except UTF-16 strings, which are padded to four bytes.
class ValueReader {
public:
    ValueReader(ByteReader& reader, u16 codePage) : m_in(reader), m_codePage(codePage) {}

    PropertyValue Typed(bool inVector) {
        const auto type = static_cast<VarType>(m_in.Read<ValueHeader>().type.get());
        const bool vector = static_cast<u32>(type) & kVectorBit;
        Require(!(vector && inVector), ErrorCode::kDamaged);
        PropertyValue value =
            vector ? Vector(static_cast<VarType>(static_cast<u32>(type) & ~kVectorBit)) : Scalar(type);
        if (vector) value.type = type;
        return value;
    }

private:
    // Each element takes at least its own width (a count or type word for strings, blobs and variants), which bounds
    // what a count may ask for by the bytes that are there.
    PropertyValue Vector(VarType elementType) {
        const u32 count = m_in.U32();
        const u32 width = NumberWidth(elementType) != 0 ? NumberWidth(elementType) : 4;
        Require(elementType != VarType::kEmpty && elementType != VarType::kNull, ErrorCode::kDamaged);
        Require(count <= m_in.Remaining() / width && count <= kMaxPropertyVectorLength, ErrorCode::kDamaged);
        PropertyValue value;
        for (u32 i = 0; i < count; ++i) {
            value.elements.push_back(elementType == VarType::kVariant ? Typed(true) : Scalar(elementType));
            if (IsUtf16Text(value.elements.back().type, m_codePage)) SkipPadding(m_in);
        }
        return value;
    }

    PropertyValue Scalar(VarType type) {
        PropertyValue value;
        value.type = type;
        if (const u32 width = NumberWidth(type)) {
            value.number = Number(width);
            if (type == VarType::kBool) value.number = value.number != 0;
            return value;
        }
        switch (type) {
            case VarType::kEmpty:
            case VarType::kNull: break;
            case VarType::kLpstr:
            case VarType::kBstr: value.bytes = NarrowText(m_in.Take(m_in.U32()), m_codePage); break;
            case VarType::kLpwstr: value.text = Utf16UpToNul(m_in.Take(2 * u64{m_in.U32()})); break;
            case VarType::kBlob:
            case VarType::kClipboard: value.bytes = Copy(m_in.Take(m_in.U32())); break;
            case VarType::kClsid: value.bytes = Copy(m_in.Take(sizeof(ClassId))); break;
            default: ThrowError(ErrorCode::kUnsupported);
        }
        return value;
    }

    u64 Number(u32 width) {
        le64 number = 0;
        CopyBytes(MutableBytesOf(number), m_in.Take(width));
        return number;
    }

    static Bytes Copy(ByteSpan bytes) { return Bytes(bytes.begin(), bytes.end()); }

    ByteReader& m_in;
    u16 m_codePage;
};

// [MS-OLEPS] 2.17: id, length in characters with the terminator, then the name; UTF-16 names are padded to four.
Vector<PropertyName> ReadDictionary(ByteReader in, u16 codePage) {
    const u32 count = in.U32();
    Require(count <= in.Remaining() / 8, ErrorCode::kDamaged);
    Vector<PropertyName> names;
    for (u32 i = 0; i < count; ++i) {
        PropertyName name{in.U32(), {}, {}};
        const u32 length = in.U32();
        if (codePage == kCodePageUtf16) {
            name.wide = Utf16UpToNul(in.Take(2 * u64{length}));
            SkipPadding(in);
        } else {
            name.narrow = NarrowText(in.Take(length), codePage);
        }
        names.push_back(std::move(name));
    }
    return names;
}

}  // namespace

PropertyValue PropertyValue::Integer(VarType type, u64 value) {
    PropertyValue property;
    property.type = type;
    property.number = value;
    return property;
}

PropertyValue PropertyValue::Boolean(bool value) { return Integer(VarType::kBool, value); }

PropertyValue PropertyValue::Narrow(ByteSpan text) {
    PropertyValue property;
    property.type = VarType::kLpstr;
    property.bytes.assign(text.begin(), text.end());
    return property;
}

PropertyValue PropertyValue::Wide(WStringView text) {
    PropertyValue property;
    property.type = VarType::kLpwstr;
    property.text = WString(text);
    return property;
}

PropertyValue PropertyValue::Blob(ByteSpan data) {
    PropertyValue property = Narrow(data);
    property.type = VarType::kBlob;
    return property;
}

bool PropertyName::Is(std::string_view ascii) const {
    if (!wide.empty()) return std::ranges::equal(wide, ascii, [](char16_t a, char b) { return a == u8(b); });
    return SameBytes(narrow, BytesOf(ascii));
}

namespace {

std::optional<PropertyValue> ReadValue(ByteSpan section, u32 offset, u16 codePage) {
    try {
        ByteReader at = ByteReader(section).At(offset);
        return ValueReader(at, codePage).Typed(false);
    } catch (const CFError&) {
        return std::nullopt;
    }
}

u16 ReadCodePage(ByteSpan section, const Vector<PropertyLocation>& locations) {
    const auto location =
        std::ranges::find_if(locations, [](const PropertyLocation& entry) { return entry.id == kCodePageProperty; });
    if (location == locations.end()) return 0;
    const auto value = ReadValue(section, location->offset, 0);
    const bool number = value && (value->type == VarType::kI2 || value->type == VarType::kUI2);
    return number ? static_cast<u16>(value->number) : 0;
}

// The bytes of the section with that id, cut to the size that it states when the stream holds that much.
std::optional<ByteSpan> FindSection(ByteSpan stream, const FormatId& id) {
    ByteReader in(stream);
    const auto header = in.Read<StreamHeader>();
    if (header.byteOrder != kByteOrderMark) return std::nullopt;
    const auto locations = in.ReadArray<SectionLocation>(header.sectionCount);
    const auto location = std::ranges::find(locations, id, &SectionLocation::id);
    if (location == locations.end()) return std::nullopt;
    ByteReader section = in.At(location->offset);
    return section.Take(std::min<u64>(section.Peek<SectionHeader>().size, section.Remaining()));
}

Vector<PropertyLocation> ReadLocations(ByteSpan section) {
    ByteReader in(section);
    const u32 count = in.Read<SectionHeader>().propertyCount;
    return in.ReadArray<PropertyLocation>(count);
}

// A dictionary that cannot be read leaves the section without names; the properties stay.
Vector<PropertyName> ReadNames(ByteSpan section, const Vector<PropertyLocation>& locations, u16 codePage) {
    for (const PropertyLocation& location : locations) {
        if (location.id != kDictionaryProperty) continue;
        try {
            return ReadDictionary(ByteReader(section).At(location.offset), codePage);
        } catch (const CFError&) {
            return {};
        }
    }
    return {};
}

}  // namespace

PropertySection::PropertySection(const FormatId& id, u16 codePage, Vector<Property> properties,
                                 Vector<PropertyName> names)
    : m_id(id), m_codePage(codePage), m_properties(std::move(properties)), m_names(std::move(names)) {}

const PropertyValue* PropertySection::Find(u32 id) const {
    const auto found = std::ranges::find(m_properties, id, &Property::id);
    return found == m_properties.end() ? nullptr : &found->value;
}

const PropertyValue* PropertySection::FindNamed(std::string_view ascii) const {
    const auto name = std::ranges::find_if(m_names, [&](const PropertyName& entry) { return entry.Is(ascii); });
    return name == m_names.end() ? nullptr : Find(name->id);
}

// A property that cannot be read is left out rather than the whole section: the others may still be sound.
std::optional<PropertySection> ParsePropertySection(ByteSpan stream, const FormatId& id) {
    try {
        const auto section = FindSection(stream, id);
        if (!section) return std::nullopt;
        const Vector<PropertyLocation> locations = ReadLocations(*section);
        const u16 codePage = ReadCodePage(*section, locations);
        Vector<Property> properties;
        for (const PropertyLocation& location : locations) {
            if (location.id == kDictionaryProperty) continue;
            if (auto value = ReadValue(*section, location.offset, codePage)) {
                properties.push_back({location.id, std::move(*value)});
            }
        }
        return PropertySection(id, codePage, std::move(properties), ReadNames(*section, locations, codePage));
    } catch (const CFError&) {
        return std::nullopt;
    }
}

namespace {

struct KnownSet {
    FormatId id;
    WStringView name;
};

constexpr KnownSet kKnownSets[] = {
    {kSummaryInformation, u"\005SummaryInformation"},
    {kDocSummaryInformation, u"\005DocumentSummaryInformation"},
    {kUserDefinedProperties, u"\005DocumentSummaryInformation"},
};

// [MS-OLEPS] 2.25.1: other sets are named by their id in base 32, five bits at a time from the lowest.
WString EncodedName(const FormatId& id) {
    constexpr std::u16string_view kDigits = u"abcdefghijklmnopqrstuvwxyz012345";
    const ByteSpan bits = BytesOf(id);
    WString name(1, u'\005');
    for (u32 bit = 0; bit < 8 * sizeof(FormatId); bit += 5) {
        u32 group = 0;
        for (u32 i = 0; i < 5 && bit + i < 8 * sizeof(FormatId); ++i) {
            group |= ((bits[(bit + i) / 8] >> ((bit + i) % 8)) & 1u) << i;
        }
        name += kDigits[group];
    }
    return name;
}

}  // namespace

WString PropertySetStreamName(const FormatId& id) {
    const auto known = std::ranges::find(kKnownSets, id, &KnownSet::id);
    return known != std::end(kKnownSets) ? WString(known->name) : EncodedName(id);
}

// Some old writers stored the well-known ids with the bytes of their first three fields reversed, under the usual
// stream names; a set asked for by such an id is looked for there too.
std::optional<PropertySection> ReadPropertySet(const Storage& storage, const FormatId& id) {
    StreamHandle stream = storage.OpenStream(PropertySetStreamName(id));
    if (!stream) {
        const auto known = std::ranges::find(kKnownSets, id.ByteSwapped(), &KnownSet::id);
        if (known == std::end(kKnownSets)) return std::nullopt;
        stream = storage.OpenStream(known->name);
        if (!stream) return std::nullopt;
    }
    if (const auto bytes = stream->View(0, stream->Size())) return ParsePropertySection(*bytes, id);
    return ParsePropertySection(stream->CopyAll(), id);
}

}  // namespace pvword
