/*
 * Dumps a whole host document as JSON and follows it into the documents nested in its objects. The
 * bytes are parsed into a view, and its parts and section stories go to TextBlockJson; the objects
 * found there come back through PayloadJson, which starts the same process again for a nested
 * document. The depth rises by one at each such step and ends the recursion at
 * kMaxNestedBlockDepth. A parse error in the outermost document reaches the caller, while one in a
 * nested document is noted in its payload.
 */
#include "document_json.h"

#include "common/limits.h"
#include "hostblock/document_block.h"
#include "utf8.h"

namespace pvtool {

using namespace pvword;

namespace {

std::string TypeName(HostItemType type) {
    // The type comes from the data and may have a value that the enumeration does not name; it
    // then passes the switch and gives "unknown".
    switch (type) {
        case HostItemType::kPicture: return "picture";
        case HostItemType::kOleObject: return "ole";
        case HostItemType::kNestedDocument: return "nested";
    }
    return "unknown";
}

Json PictureJson(ByteSpan payload) {
    ByteReader reader(payload);
    if (!reader.Has(sizeof(HostPictureHeader))) return {};
    const auto header = reader.Read<HostPictureHeader>();
    // The kind is a fixed field that may have no terminator, so its size limits the search.
    const std::string kind(header.kind.data(), strnlen(header.kind.data(), header.kind.size()));
    Json json{
        {"kind", kind.empty() ? "named" : kind}, {"scaleX", header.scaleX.get()}, {"scaleY", header.scaleY.get()}};
    // The name is shown only when all its declared bytes are there; a name cut short is left out.
    if (header.nameLength != 0 && reader.Has(header.nameLength)) {
        const ByteSpan name = reader.Take(header.nameLength);
        json["name"] = ToUtf8(std::u16string(name.begin(), name.end()));
    }
    return json;
}

Json OleJson(ByteSpan payload) {
    ByteReader reader(payload);
    if (!reader.Has(sizeof(HostOleHeader))) return {};
    const auto header = reader.Read<HostOleHeader>();
    return {{"className", std::string(header.className.data(), header.className.size())},
            {"serial", header.serial.get()},
            {"storageSize", header.storageSize.get()}};
}

Json SectionJson(const HostSectionView& section, unsigned depth) {
    const HostSectionRecord& h = section.header;
    // Indexed by StorySlot, so the order must be that of the slot numbers.
    constexpr const char* kSlots[] = {"oddHeader",   "firstHeader", "oddFooter",
                                      "firstFooter", "evenHeader",  "evenFooter"};
    Json json{{"flags", h.flags.get()},
              {"page", {h.pageWidth.get(), h.pageHeight.get()}},
              {"margins", {h.leftMargin.get(), h.topMargin.get(), h.rightMargin.get(), h.bottomMargin.get()}},
              {"headerDistance", h.headerDistance.get()},
              {"footerDistance", h.footerDistance.get()},
              {"pageOptions", h.pageOptions.get()},
              {"columns", section.columns.count.get()},
              {"columnSpacing", section.columns.spacing.get()}};
    // Made an object from the start, so a section without stories prints {} and not null.
    Json stories = Json::object();
    for (size_t slot = 0; slot < kStorySlotCount; ++slot) {
        // A slot with a story of its own is parsed and printed in full. One without a story but
        // with a non-zero id prints that id under "fromSection", and a slot with neither is left
        // out.
        if (section.HasStory(StorySlot(slot))) {
            CFTextBlock block;
            block.Parse(section.slots[slot].block, CFTextBlock::kCollectNames);
            stories[kSlots[slot]] = TextBlockJson(block, depth);
        } else if (section.slots[slot].storyId != 0) {
            stories[kSlots[slot]] = {{"fromSection", section.slots[slot].storyId}};
        }
    }
    json["stories"] = stories;
    // The key is present only when the section has borders; the widths keep their stored order.
    if (const auto borders = section.Borders())
        json["borders"] = {
            {"widths",
             {borders->width[0].get(), borders->width[1].get(), borders->width[2].get(), borders->width[3].get()}},
            {"flags", borders->flags.get()}};
    return json;
}

Json StyleJson(ByteSpan record) {
    ByteReader reader(record);
    // A record too short for the fixed part shows just its size, so that the other styles can
    // still be listed.
    if (!reader.Has(sizeof(HostStyleRecord))) return {{"size", record.size()}};
    const auto style = reader.Read<HostStyleRecord>();
    // The read stops at the end of the record even when the declared name length goes further, and
    // the name ends at its first zero unit.
    return {{"name", ToUtf8(Utf16UpToNul(reader.TakeAtMost(style.nameLength)))},
            {"kind", style.kind.get()},
            {"builtIn", style.builtIn.get()},
            {"sti", style.sti.get()},
            {"base", style.baseId.get()},
            {"next", style.nextId.get()},
            {"charFormat", CharFormatJson(style.charFormat)},
            {"paraFormat", ParaFormatJson(style.paraFormat)}};
}

Json RecordJson(const HostDocumentView& document) {
    // Null means that the document has no record at all, while "invalid" means that there are
    // bytes but no parsed record.
    if (document.recordBytes.empty()) return nullptr;
    if (!document.record) return {{"invalid", true}, {"size", document.recordBytes.size()}};
    const HostObjectRecordView& record = *document.record;
    const HostObjectRecord& h = record.header;
    Json json{{"page", {h.pageWidth.get(), h.pageHeight.get()}},
              {"margins", {h.leftMargin.get(), h.topMargin.get(), h.rightMargin.get(), h.bottomMargin.get()}},
              {"pageColor", h.pageColor.get()},
              {"title", ToUtf8(record.title)},
              {"location", ToUtf8(record.location)}};
    Json& styles = json["styles"] = Json::array();
    for (const ByteSpan style : SubRecords(record)) styles.push_back(StyleJson(style));
    // Adding this key can move the entries of the object, so the styles reference above must not
    // be used from here on.
    Json& names = json["names"] = Json::array();
    for (ByteReader strings(record.trailing); strings.Has(2);) {
        const WString name = Utf16UpToNul(strings.Rest());
        // Steps over the name and its terminator: three characters take 8 bytes, an empty name
        // takes 2, so each pass moves forward. The last string may lack its terminator, and then
        // the rest is taken.
        strings.TakeAtMost(2 * name.size() + 2);
        names.push_back(ToUtf8(name));
    }
    return json;
}

}  // namespace

Json PayloadJson(HostItemType type, ByteSpan payload, unsigned depth) {
    Json json{{"type", TypeName(type)}, {"size", payload.size()}};
    if (type == HostItemType::kPicture) json.update(PictureJson(payload));
    if (type == HostItemType::kOleObject) json.update(OleJson(payload));
    // At the depth limit a nested document keeps its type and size but is not opened, which bounds
    // the recursion.
    if (type != HostItemType::kNestedDocument || depth >= kMaxNestedBlockDepth) return json;
    // A text box that the parser refuses is shown where it stands, so that the rest of the dump can be read.
    try {
        json["document"] = DocumentJson(payload, depth + 1);
    } catch (const CFError& error) {
        // Only the parser's own error type is caught; other exceptions pass to the caller.
        json["error"] = static_cast<u32>(error.code);
    }
    return json;
}

Json DocumentJson(ByteSpan block, unsigned depth) {
    // The view refers to the caller's bytes, which must stay alive until the JSON is built.
    const HostDocumentView document = ParseHostDocument(block);
    Json parts = Json::array();
    // One block object serves all parts in turn. Each part is turned into JSON before the next
    // Parse replaces its content.
    CFTextBlock part;
    for (const ByteSpan bytes : document.parts) {
        part.Parse(bytes, CFTextBlock::kCollectNames);
        parts.push_back(TextBlockJson(part, depth));
    }
    Json sections = Json::array();
    for (const HostSectionView& section : document.sections) sections.push_back(SectionJson(section, depth));
    return {{"version", document.header.version.get()},
            {"parts", parts},
            {"document", RecordJson(document)},
            {"sections", sections}};
}

}  // namespace pvtool
