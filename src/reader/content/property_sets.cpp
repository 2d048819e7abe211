/*
 * Collects what a document's property sets tell the reader: title, writing application, link base
 * and options. ReadDocumentPropertySets fills one DocumentPropertySets from the summary set and
 * then from the user-defined one. Each value is optional, and one that is absent or of an
 * unexpected type leaves its field as it was. A CFError ends the reading, so an error in the first
 * set also skips the second.
 */
#include "reader/content/property_sets.h"

#include "platform/base/byte_reader.h"
#include "platform/storage/property_set.h"

namespace pvword {
namespace {

constexpr u32 kPidTitle = 2;
constexpr u32 kPidApplicationName = 18;
constexpr WStringView kOwnWriterPrefix = u"PV_WORD ";
constexpr u32 kFirstNewWriter = 300;  // the third number of the first version whose tables are read as Word's
constexpr u16 kSwappedIdFirstNFib = 103, kSwappedIdLastNFib = 104;

std::optional<PropertySection> OpenSet(const Storage& storage, const FormatId& id, u16 nFib) {
    std::optional<PropertySection> section = ReadPropertySet(storage, id);
    // The byte-swapped id is tried only for these two nFib values, and only after the normal id
    // found nothing.
    if (!section && nFib >= kSwappedIdFirstNFib && nFib <= kSwappedIdLastNFib) {
        section = ReadPropertySet(storage, id.ByteSwapped());
    }
    return section;
}

// The set's code page, as its property 1 gives it; 0 (the ANSI code page) when it gives none.
u32 CodePageOf(const PropertySection& section) {
    const PropertyValue* value = section.Find(kCodePageProperty);
    if (value == nullptr || (value->type != VarType::kI2 && value->type != VarType::kUI2)) return 0;
    // A code page above 32767 is negative as a signed 16-bit value; the cast restores it, so -535
    // gives 65001.
    return static_cast<u16>(value->number);
}

std::optional<WString> TextOf(const PropertyValue* value, u32 codePage) {
    if (value == nullptr) return std::nullopt;
    if (value->type == VarType::kLpwstr) return value->text;
    WString text;
    if (value->type != VarType::kLpstr || !NarrowPropertyText(text, value->bytes, codePage)) return std::nullopt;
    return text;
}

void ReadApplicationName(DocumentPropertySets& sets, WStringView name) {
    if (!name.starts_with(kOwnWriterPrefix)) return;
    // Set before the version is parsed, so a name with the prefix but a malformed version still
    // counts as the own writer, with `version` and `oldWriter` untouched.
    sets.ownWriter = true;
    const std::optional<std::array<u32, 4>> version = ParseWriterVersion(name.substr(kOwnWriterPrefix.size()));
    if (!version) return;
    sets.version = *version;
    sets.oldWriter = sets.version[2] < kFirstNewWriter;
}

void ReadSummaryInformation(DocumentPropertySets& sets, const Storage& storage, u16 nFib) {
    const std::optional<PropertySection> section = OpenSet(storage, kSummaryInformation, nFib);
    if (!section) return;
    const u32 codePage = CodePageOf(*section);
    if (std::optional<WString> title = TextOf(section->Find(kPidTitle), codePage)) sets.title = std::move(*title);
    const std::optional<WString> application = TextOf(section->Find(kPidApplicationName), codePage);
    if (application && !application->empty()) ReadApplicationName(sets, *application);
}

void ReadUserDefinedProperties(DocumentPropertySets& sets, const Storage& storage, u16 nFib) {
    const std::optional<PropertySection> section = OpenSet(storage, kUserDefinedProperties, nFib);
    if (!section) return;
    const PropertyValue* linkBase = section->FindNamed("_PID_LINKBASE");
    if (linkBase != nullptr && linkBase->type == VarType::kBlob && linkBase->bytes.size() > 1) {
        sets.linkBase = Utf16UpToNul(linkBase->bytes);
    }
    const PropertyValue* options = section->FindNamed("PVW Options");
    // Going through u16 keeps the upper bits clear: a stored -1 gives 0xFFFF, not 0xFFFFFFFF.
    if (options != nullptr && options->type == VarType::kI2) sets.options = static_cast<u16>(options->number);
    if (options != nullptr && options->type == VarType::kI4) sets.options = static_cast<u32>(options->number);
}

}  // namespace

// Needs four decimal numbers separated by dots. "1.2.3" and "1..2.3" give none, while text after
// the fourth number is ignored.
std::optional<std::array<u32, 4>> ParseWriterVersion(WStringView text) {
    std::array<u32, 4> version{};
    size_t at = 0;
    for (size_t part = 0; part < version.size(); ++part) {
        const size_t first = at;
        u64 number = 0;
        for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at) {
            // Clamping at every digit keeps the u64 from overflowing however long the number is;
            // 99999999999 becomes 0xFFFFFFFF.
            number = std::min<u64>(number * 10 + (text[at] - u'0'), 0xFFFFFFFF);
        }
        const bool dotFollows = at < text.size() && text[at] == u'.';
        if (at == first || (part + 1 < version.size() && !dotFollows)) return std::nullopt;
        version[part] = static_cast<u32>(number);
        ++at;
    }
    return version;
}

DocumentPropertySets ReadDocumentPropertySets(const Storage& storage, u16 nFib) {
    DocumentPropertySets sets;
    try {
        ReadSummaryInformation(sets, storage, nFib);
        ReadUserDefinedProperties(sets, storage, nFib);
    } catch (const CFError&) {
        // A damaged set gives what was read before it.
    }
    return sets;
}

}  // namespace pvword
