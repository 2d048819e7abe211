/*
 * Turns a parsed text block into a JSON tree for a readable dump. The text, runs and formats are
 * written first; the same JSON object is then passed on to helpers that add objects, tables,
 * records and names where the block has them. Tables of fixed records are walked by index, with
 * one small function turning each record into JSON. Object payloads go to PayloadJson, which can
 * lead back here for a nested document, so the depth is handed through unchanged on this side.
 */
#include "block_json.h"

#include <cstdio>
#include <cstring>

#include "utf8.h"

namespace pvtool {

using namespace pvword;

namespace {

std::string Hex(u32 value) {
    // "0x", eight digits and the terminator need 11 characters, so any 32-bit value fits.
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", value);
    return text;
}

// The name ends at the first zero unit or at the end of the field, so a name that fills the whole
// field needs no terminator.
template <size_t kSize>
std::string FaceName(const std::array<le16, kSize>& field) {
    std::u16string face;
    for (const le16 unit : field) {
        if (unit == 0) break;
        face.push_back(unit);
    }
    return ToUtf8(face);
}

Json CharRunJson(const FI_CHARRUN& run) {
    Json json{{"format", run.format.get()}, {"first", run.first.get()}, {"count", run.count.get()}};
    // Left out when zero, so a missing key is to be read as 0.
    if (run.baseline != 0) json["baseline"] = run.baseline.get();
    json["color"] = Hex(run.color);
    json["shading"] = Hex(run.shading);
    // The id decides for all three values: with an id of 0, the kind and the flag are not shown
    // either.
    if (run.recordId != 0)
        json["record"] = {{"id", run.recordId.get()}, {"kind", run.recordKind}, {"flag", run.recordFlag}};
    json["style"] = run.styleId.get();
    return json;
}

// A paragraph run is stored with its first and last position, unlike a character run, which has a
// first position and a count.
Json ParaRunJson(const FI_PARARUN& run) {
    return {{"format", run.format.get()},
            {"first", run.first.get()},
            {"last", run.last.get()},
            {"style", run.styleId.get()}};
}

Json TabsJson(const FI_PARAFORMAT& format) {
    Json tabs = Json::array();
    for (const TabStop& tab : format.tabs)
        if (!(tab.kind == TabStop::kLeft && tab.position == TabStop::kUnusedPosition))
            tabs.push_back({{"kind", tab.kind}, {"position", tab.position.get()}});
    return tabs;
}

Json NumberingJson(const NumberingRecord& numbering) {
    return {{"style", numbering.style.get()},
            {"level", numbering.level.get()},
            {"follow", numbering.follow},
            {"flags", Hex(numbering.flags)},
            {"value", numbering.value.get()},
            {"before", numbering.charBefore.get()},
            {"after", numbering.charAfter.get()},
            {"bullet", numbering.bullet},
            {"bulletSize", numbering.bulletSize.get()},
            {"textBefore", numbering.textBeforeId.get()},
            {"textAfter", numbering.textAfterId.get()}};
}

Json CellJson(const HostCell& cell) {
    return {{"first", cell.first.get()}, {"last", cell.last.get()},     {"left", cell.left.get()},
            {"width", cell.width.get()}, {"format", cell.format.get()}, {"merge", cell.merge.get()}};
}

Json TablesJson(const Vector<HostTableView>& tables) {
    Json json = Json::array();
    for (const HostTableView& table : tables) {
        Json cells = Json::array();
        // The cells form one flat list whose length is CellCount, not rows times columns; each
        // cell carries its own bounds.
        for (u32 i = 0; i < table.CellCount(); ++i) cells.push_back(CellJson(table.Cell(i)));
        json.push_back({{"rows", table.head.rows.get()}, {"columns", table.head.columns.get()}, {"cells", cells}});
    }
    return json;
}

// Puts the sides in the order left, top, right, bottom through the index constants, whatever order
// they are stored in. The JSON library makes an array of a braced list like this one, since its
// elements are not pairs that begin with a string.
template <size_t kCount>
Json Sides(const std::array<le16, kCount>& values) {
    return {values[kLeftSide].get(), values[kTopSide].get(), values[kRightSide].get(), values[kBottomSide].get()};
}

Json CellFormatJson(const HostCellFormat& format) {
    Json colors = Json::array();
    // Colors keep their stored order and do not pass through Sides.
    for (const le32 color : format.borderColor) colors.push_back(Hex(color));
    return {{"borders", Sides(format.borderWidth)},
            {"padding", Sides(format.padding)},
            {"borderColors", colors},
            {"shading", Hex(format.shading)},
            {"verticalAlignment", format.verticalAlignment},
            {"rowFlags", format.rowFlags},
            {"rowHeight", format.rowHeight.get()}};
}

// The kinds whose data is a terminated string.
bool HasStringData(HostPartKind kind) {
    return kind == HostPartKind::kHyperlink || kind == HostPartKind::kLocationLink || kind == HostPartKind::kBookmark;
}

Json PartRecordJson(const HostPartRecordView& record) {
    Json json{{"id", record.head.id.get()},
              {"kind", static_cast<u8>(record.head.kind.get())},
              {"value", Hex(record.head.value)}};
    // A string kind gets its text even when that is empty. Other kinds show only the size of their
    // data, and nothing when they have none.
    if (HasStringData(record.head.kind)) {
        json["text"] = ToUtf8(Utf16UpToNul(record.data));
    } else if (!record.data.empty()) {
        json["size"] = record.data.size();
    }
    return json;
}

// The item's type is not a key at this level; it appears inside the payload object, which
// PayloadJson starts with it.
Json ItemJson(const HostObjectItem& head, ByteSpan payload, unsigned depth) {
    return {{"width", head.width.get()},   {"height", head.height.get()},
            {"scaleX", head.scaleX.get()}, {"scaleY", head.scaleY.get()},
            {"flags", Hex(head.flags)},    {"payload", PayloadJson(head.type, payload, depth)}};
}

Json FloatingJson(const HostFloatingItem& head, ByteSpan payload, unsigned depth) {
    return {{"anchor", head.anchor.get()},
            {"x", head.x.get()},
            {"y", head.y.get()},
            {"width", head.width.get()},
            {"height", head.height.get()},
            {"wrapping", head.wrapping.get()},
            {"wrapDistances", {head.wrapLeft.get(), head.wrapTop.get(), head.wrapRight.get(), head.wrapBottom.get()}},
            {"flags", Hex(head.flags)},
            {"name", head.nameId.get()},
            {"zOrder", head.zOrder.get()},
            {"transparency", head.transparency.get()},
            {"payload", PayloadJson(head.type, payload, depth)}};
}

// Calls the function with 0 up to count - 1, so the place in the array is the index in the block's
// table. A count of 0 gives an empty array, not null.
template <class Unpack>
Json EntriesJson(u32 count, Unpack unpack) {
    Json json = Json::array();
    for (u32 i = 0; i < count; ++i) json.push_back(unpack(i));
    return json;
}

void AddObjects(Json& json, const CFTextBlock& block, unsigned depth) {
    if (!block.Objects().empty()) {
        // The ordered JSON object keeps its entries in a vector, so adding another key to it can
        // invalidate this reference. Only the array itself may grow while the reference is in use.
        Json& objects = json["objects"] = Json::array();
        for (u32 i = 0; i < block.Objects().size(); ++i) {
            Json item = ItemJson(block.Objects()[i].head, block.Objects()[i].payload, depth);
            // The extensions are looked up by the object's own index. Blocks without that table
            // give items with no name or transparency key, which differs from a value of 0.
            if (block.Has(BlockTable::kObjectExtensions)) {
                const HostObjectExtension extension = block.ObjectExtension(i);
                item["name"] = extension.nameId.get();
                item["transparency"] = extension.transparency.get();
            }
            objects.push_back(item);
        }
    }
    if (!block.FloatingObjects().empty()) {
        Json& floating = json["floatingObjects"] = Json::array();
        // Floating items carry name and transparency in their own record and need no second table.
        for (const HostFloatingView& item : block.FloatingObjects())
            floating.push_back(FloatingJson(item.head, item.payload, depth));
    }
}

// Each of the three table lists has its own key, and an empty list leaves no key behind.
void AddTables(Json& json, const CFTextBlock& block) {
    if (!block.Tables().empty()) json["tables"] = TablesJson(block.Tables());
    if (!block.NestedTables().empty()) json["nestedTables"] = TablesJson(block.NestedTables());
    if (!block.TableList().empty()) json["tableList"] = TablesJson(block.TableList());
    // The formats are listed once for the block, and the lambda unpacks them one at a time by
    // index.
    if (block.Count(BlockTable::kCellFormats) != 0)
        json["cellFormats"] = EntriesJson(block.Count(BlockTable::kCellFormats),
                                          [&](u32 i) { return CellFormatJson(block.CellFormat(i)); });
}

void AddRecordsAndNames(Json& json, const CFTextBlock& block) {
    if (!block.PartRecords().empty()) {
        Json& records = json["records"] = Json::array();
        for (const HostPartRecordView& record : block.PartRecords()) records.push_back(PartRecordJson(record));
    }
    if (block.Has(BlockTable::kSectionRuns))
        json["sectionRuns"] = EntriesJson(block.Count(BlockTable::kSectionRuns), [&](u32 i) {
            const FI_SECTIONRUN run = block.SectionRun(i);
            // The type is named because a lambda cannot deduce its return type from a braced list.
            return Json{{"section", run.section.get()}, {"first", run.first.get()}, {"position", run.position.get()}};
        });
    if (!block.Names().empty()) {
        Json& names = json["names"] = Json::array();
        for (const WString& name : block.Names()) names.push_back(ToUtf8(name));
    }
}

}  // namespace

Json CharFormatJson(const FI_CHARFORMAT& format) {
    Json json{{"height", format.height.get()},
              {"weight", format.weight.get()},
              {"italic", format.italic},
              {"underline", format.underline},
              {"strikeOut", format.strikeOut},
              {"charset", format.charset},
              {"pitchAndFamily", Hex(format.pitchAndFamily)},
              {"face", FaceName(format.faceName)}};
    // The 8-bit name may fill its field without a terminator, so the search for the end is bounded
    // by the field's size.
    const std::string face8(format.faceName8.data(), strnlen(format.faceName8.data(), format.faceName8.size()));
    if (!face8.empty()) json["face8"] = ToUtf8(std::u16string(face8.begin(), face8.end()));
    return json;
}

Json ParaFormatJson(const FI_PARAFORMAT& format) {
    // Indexed by the alignment bits of the flags, so the order must follow their values, 0 to 3: a
    // value of 2 prints "centre". A further alignment value would need a name here.
    constexpr const char* kAlignments[] = {"left", "right", "centre", "justified"};
    Json json{{"alignment", kAlignments[FI_PARAFORMAT::kAlignment.Of(format.flags)]},
              {"flags", Hex(format.flags)},
              {"leftIndent", format.leftIndent.get()},
              {"rightIndent", format.rightIndent.get()},
              {"firstLineIndent", format.firstLineIndent.get()},
              {"spaceBefore", format.spaceBefore.get()},
              {"spaceAfter", format.spaceAfter.get()},
              {"lineSpacing", format.lineSpacing.get()},
              {"border", Hex(format.border)},
              {"borderWidth", format.borderWidth.get()},
              {"borderDistance", format.borderDistance.get()},
              {"tabs", TabsJson(format)}};
    // Left out only when there is neither a style nor a level; a record with style kNone and level
    // 2 is still shown.
    if (format.numbering.style != NumberingRecord::kNone || format.numbering.level != 0)
        json["numbering"] = NumberingJson(format.numbering);
    return json;
}

// The keys written here directly, apart from the code page, are present for every block, with
// empty arrays where a table has no entries. Those that the three helpers add depend on the
// content, so a reader of the JSON must test for them.
Json TextBlockJson(const CFTextBlock& block, unsigned depth) {
    Json json{{"text", ToUtf8(block.Text())}, {"flags", Hex(block.Flags())}};
    // A code page matters only for text stored at one byte a character; wider text gets no such
    // key.
    if (block.CharWidth() == 1) json["codePage"] = block.CodePage();
    json["charRuns"] =
        EntriesJson(block.Count(BlockTable::kCharRuns), [&](u32 i) { return CharRunJson(block.CharRun(i)); });
    json["charFormats"] =
        EntriesJson(block.Count(BlockTable::kCharFormats), [&](u32 i) { return CharFormatJson(block.CharFormat(i)); });
    json["paragraphs"] =
        EntriesJson(block.Count(BlockTable::kParaRuns), [&](u32 i) { return ParaRunJson(block.ParaRun(i)); });
    json["paraFormats"] =
        EntriesJson(block.Count(BlockTable::kParaFormats), [&](u32 i) { return ParaFormatJson(block.ParaFormat(i)); });
    // Json keeps the order of insertion, so the order of these calls is the order of the keys in
    // the dump.
    AddObjects(json, block, depth);
    AddTables(json, block);
    AddRecordsAndNames(json, block);
    return json;
}

}  // namespace pvtool
