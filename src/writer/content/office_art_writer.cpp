/*
 * Stores the document's floating pictures, embedded objects and text boxes, with the page
 * background, as OfficeArt records and the Word tables that place them. WriteOfficeArt leads: the
 * picture bytes go to the document stream first, because the store entries in the drawing group
 * need their offsets; then the group and the drawings of the main text and the headers are built
 * in memory and appended to the table stream, followed by the anchor tables. Records nest through
 * OpenRecord, whose scope decides where a record ends. WriteTextboxPlcs is separate and needs each
 * box's story range to be known already.
 */
#include "writer/content/office_art_writer.h"

#include <algorithm>

#include "common/msdoc/text_boxes.h"
#include "hostblock/document_records.h"
#include "platform/base/byte_writer.h"
#include "writer/content/office_art_records.h"

namespace pvword::fltexp {
namespace {

namespace oa = office_art;

constexpr u16 kProtectionBooleans = 0x007F;
constexpr u16 kTextBoxId = 0x0080;
constexpr u16 kTextLeft = 0x0081;  // then top, right, bottom
constexpr u16 kPictureId = 0x010B;
constexpr u16 kPictureBooleans = 0x013F;
constexpr u16 kFillColor = 0x0181;
constexpr u16 kFillOpacity = 0x0182;
constexpr u16 kFillBooleans = 0x01BF;
constexpr u16 kShapeBooleans = 0x033F;
constexpr u16 kDiagramBooleans = 0x043F;
constexpr u16 kLineWidth = 0x01CB;
constexpr u16 kBlackWhiteMode = 0x0304;
constexpr u16 kPositionH = 0x038F;
constexpr u16 kGroupBooleans = 0x03BF;
constexpr u16 kWrapDistLeft = 0x0384;  // then top, right, bottom
// In a group of booleans the high half says which bits of the low half are given: 0x00100010 gives
// bit 4 as on, while oa::kNoLine, 0x00080000, gives bit 3 as off.
constexpr u32 kFilled = 0x00100010;
constexpr u32 kLayoutInCell = 0x80008000;
constexpr u32 kBehindDocument = 0x00200020;
// What Word gives the shape of an embedded object in each of these groups of booleans.
constexpr u32 kObjectProtection = 0x00800080;
constexpr u32 kObjectPicture = 0x00070000;
constexpr u32 kObjectFill = 0x001F000C;
constexpr u32 kObjectShape = 0x00100010;
constexpr u32 kObjectGroupBooleans = 0x01800000;
constexpr u32 kObjectDiagram = 0x00070000;
// The fill booleans of the tertiary table: for an object, and for a box with a fill of its own.
constexpr u32 kObjectTertiaryFill = 0x00600000;
constexpr u32 kFilledTertiaryFill = 0x00400000;
constexpr u32 kOpaque = 0x10000;
// A value equal to its default is left out of the property table, so these must stay the defaults
// that readers assume: 144 twips times 635 is 91440 EMU.
constexpr i16 kDefaultTextMargins[4] = {144, 72, 144, 72};  // twips, left, top, right, bottom
constexpr u16 kDefaultLineWidth = 15;
constexpr u32 kAutomatic = 0x40000000, kNoShading = 0x50000000, kNoColor = 0x80000000, kNoFill = 0xFF000000;
constexpr u32 kEmuPerTwip = 635;
constexpr u16 kDefaultWrapDistances[4] = {180, 0, 180, 0};  // twips, left, top, right, bottom
constexpr u32 kMruColors[3] = {0xFF000000, 0x00808080, 0x100000F7};
constexpr u8 kPictMacBlip = 4;

// A record whose length is known once its body is written.
class OpenRecord {
public:
    OpenRecord(ByteWriter& out, u8 version, u16 instance, u16 type)
        : m_out(out), m_start(out.Position()), m_header(ArtRecordHeader::Of(version, instance, type, 0)) {
        out.Write(m_header);
    }
    // The length counts the body only: an FDGG of 16 bytes with one IDCL of 8 ends 32 bytes after
    // its start and gets 24. Nested records are patched from the inside out, as their scopes end,
    // so a sibling must not be written while the previous record is still open.
    ~OpenRecord() {
        m_header.length = static_cast<u32>(m_out.Position() - m_start - sizeof(ArtRecordHeader));
        m_out.Patch(m_start, m_header);
    }
    OpenRecord(const OpenRecord&) = delete;
    OpenRecord& operator=(const OpenRecord&) = delete;

private:
    ByteWriter& m_out;
    size_t m_start;
    ArtRecordHeader m_header;
};

void WriteAtom(ByteWriter& out, u8 version, u16 instance, u16 type, ByteSpan body) {
    out.Write(ArtRecordHeader::Of(version, instance, type, static_cast<u32>(body.size()))).Append(body);
}

template <Record T>
void WriteAtom(ByteWriter& out, u8 version, u16 instance, u16 type, const T& body) {
    WriteAtom(out, version, instance, type, BytesOf(body));
}

// An FOPT's properties, with the complex data that follows them.
struct PropertyTable {
    Vector<ArtProperty> properties;
    Bytes complex;

    // Nothing sorts the table, so callers add the properties in the order they are stored, which
    // here is ascending by number, flags aside.
    void Add(u16 id, u32 value) { properties.push_back({id, value}); }
    void AddText(u16 id, WStringView text) {
        // The value of a complex property is its length in bytes with the closing zero: "ab" gives
        // (2 + 1) * 2 = 6. Text is appended in the same order as its property, which is how a
        // reader pairs the two.
        Add(id, static_cast<u32>((text.size() + 1) * 2));
        ByteWriter(complex).TerminatedUtf16(text);
    }
    void WriteTo(ByteWriter& out, u16 type) const {
        if (properties.empty()) return;
        OpenRecord record(out, 3, static_cast<u16>(properties.size()), type);
        out.WriteArray(properties).Append(complex);
    }
};

void WriteShapeHeader(ByteWriter& out, u16 shapeType, u32 spid, u32 flags) {
    WriteAtom(out, 2, shapeType, oa::kFsp, OfficeArtFsp{spid, flags});
}

void WriteBackgroundShape(ByteWriter& out, u32 spid, u32 color) {
    OpenRecord container(out, oa::kContainerVersion, 0, oa::kSpContainer);
    WriteShapeHeader(out, oa::kRectangle, spid, oa::kBackgroundFlags);
    PropertyTable table;
    if (color != HostObjectRecord::kNoPageColor) table.Add(kFillColor, color);
    table.Add(kFillBooleans, kFilled);
    table.Add(kLineWidth, 0);
    table.Add(oa::kLineBooleans, oa::kNoLine);
    table.Add(kBlackWhiteMode, 9);
    table.Add(kShapeBooleans, 0x00010001);
    table.WriteTo(out, oa::kFopt);
    WriteAtom(out, 0, 0, oa::kClientData, le32{1});
}

// The group shape at the head of each drawing: flags 0x001 and 0x004 make it both group and
// patriarch, and its sixteen bytes of bounds stay zero.
void WriteGroupShape(ByteWriter& out, u32 spid) {
    OpenRecord container(out, oa::kContainerVersion, 0, oa::kSpContainer);
    WriteAtom(out, 1, 0, oa::kFspgr, Reserved<16>{});
    WriteShapeHeader(out, 0, spid, oa::kGroupFlag | oa::kPatriarchFlag);
}

void WriteSplitMenuColors(ByteWriter& out, u32 first) {
    OpenRecord record(out, 0, 4, oa::kSplitMenuColors);
    out.U32(first);
    for (const u32 color : kMruColors) out.U32(color);
}

// The colour of a box's fill, when it has one of its own.
std::optional<u32> FillColor(const DrawingObject& object) {
    const u32 color = object.frame.look.fillColor;
    if (object.kind != DrawingKind::kTextFrame || color == kAutomatic || color == kNoShading || color == kNoColor ||
        color == kNoFill) {
        return std::nullopt;
    }
    return color;
}

// A transparency of 0 to 255 as the fill's opacity, 0x10000 for opaque.
u32 FillOpacity(u16 transparency) {
    // Values of 255 and above give 0, and the rest is scaled with the fraction dropped: 128 gives
    // 127 * 65536 / 255 = 32639. The product fits easily in 32 bits.
    return transparency == 0 ? kOpaque : transparency >= 255 ? 0 : (255u - transparency) * kOpaque / 255;
}

// [MS-ODRAW] MSOBLIPFLAGS: the name is a file's (msoblipflagFile), linked to and not saved with the document.
constexpr u32 kLinkedFileFlags = 0x0D;

void AddPictureProperties(PropertyTable& table, const DrawingObject& object) {
    if (object.linkedFile.empty()) return table.Add(oa::kPib, object.blipIndex);
    table.AddText(oa::kPibName, object.linkedFile);
    table.Add(oa::kPibFlags, kLinkedFileFlags);
}

void AddObjectProperties(PropertyTable& table, const DrawingObject& object) {
    table.Add(kProtectionBooleans, kObjectProtection);
    table.Add(oa::kPib, object.blipIndex);
    table.Add(kPictureId, object.textBoxId);
    table.Add(kPictureBooleans, kObjectPicture);
    table.Add(kFillBooleans, kObjectFill);
}

void AddFrameProperties(PropertyTable& table, const DrawingObject& object) {
    const FrameLook& look = object.frame.look;
    table.Add(kTextBoxId, object.textBoxId);
    for (u16 side = 0; side < 4; ++side) {
        // A negative margin counts as 0. The sides run in the order of the property numbers, so
        // side 2 is 0x0083, the right margin, and 100 twips there become 63500 EMU.
        const i16 margin = std::max<i16>(look.margins[side], 0);
        if (margin != kDefaultTextMargins[side]) table.Add(kTextLeft + side, margin * kEmuPerTwip);
    }
    const std::optional<u32> fill = FillColor(object);
    if (fill) table.Add(kFillColor, *fill);
    if (const u32 opacity = FillOpacity(object.transparency); opacity != kOpaque) table.Add(kFillOpacity, opacity);
    if (fill) table.Add(kFillBooleans, kFilled);
    // Width 0 means no border, which ShapeProperties expresses with kNoLine; width 15 is the
    // default and needs no property.
    if (look.lineWidth != 0 && look.lineWidth != kDefaultLineWidth) table.Add(kLineWidth, look.lineWidth * kEmuPerTwip);
}

PropertyTable ShapeProperties(const DrawingObject& object, const CFObjectNames& names) {
    PropertyTable table;
    switch (object.kind) {
        case DrawingKind::kPicture: AddPictureProperties(table, object); break;
        case DrawingKind::kObject: AddObjectProperties(table, object); break;
        case DrawingKind::kTextFrame: AddFrameProperties(table, object); break;
    }
    // A box with a border keeps the line that text boxes have by default.
    if (object.kind != DrawingKind::kTextFrame || object.frame.look.lineWidth == 0) {
        table.Add(oa::kLineBooleans, oa::kNoLine);
    }
    if (object.kind == DrawingKind::kObject) table.Add(kShapeBooleans, kObjectShape);
    // nameId counts from 1, with 0 for no name, so name 1 is the pool's first string. Its text
    // lands after a linked file's name in the complex data, as its property does in the table.
    if (object.nameId != 0) table.AddText(oa::kShapeName, names.Pool().Strings()[object.nameId - 1]);
    for (u16 side = 0; side < 4; ++side) {
        const u16 distance = object.wrapDistances[side];
        if (distance != kDefaultWrapDistances[side]) table.Add(kWrapDistLeft + side, distance * kEmuPerTwip);
    }
    return table;
}

// FillColor answers only for text frames, so the two fill properties exclude each other.
// kGroupBooleans is added for each shape, so this table is never empty.
PropertyTable TertiaryProperties(const DrawingObject& object) {
    PropertyTable table;
    const bool isObject = object.kind == DrawingKind::kObject;
    if (isObject) table.Add(kFillBooleans, kObjectTertiaryFill);
    if (FillColor(object)) table.Add(kFillBooleans, kFilledTertiaryFill);
    if (object.alignment & HostFloatingItem::kAlignLeft) table.Add(kPositionH, 1);
    if (object.alignment & HostFloatingItem::kCentred) table.Add(kPositionH, 2);
    if (object.alignment & HostFloatingItem::kAlignRight) table.Add(kPositionH, 3);
    const u32 behind = object.zOrder < 0 ? kBehindDocument : 0;
    table.Add(kGroupBooleans, kLayoutInCell | behind | (isObject ? kObjectGroupBooleans : 0));
    if (isObject) table.Add(kDiagramBooleans, kObjectDiagram);
    return table;
}

void WriteShapeType(ByteWriter& out, const DrawingObject& object) {
    switch (object.kind) {
        case DrawingKind::kPicture: return WriteShapeHeader(out, oa::kPictureFrame, object.shapeId, oa::kShapeFlags);
        case DrawingKind::kObject:
            return WriteShapeHeader(out, oa::kPictureFrame, object.shapeId, oa::kShapeFlags | oa::kOleShapeFlag);
        case DrawingKind::kTextFrame: return WriteShapeHeader(out, oa::kTextBox, object.shapeId, oa::kShapeFlags);
    }
}

void WriteObjectShape(ByteWriter& out, const DrawingObject& object, u32 anchorIndex, const CFObjectNames& names) {
    OpenRecord container(out, oa::kContainerVersion, 0, oa::kSpContainer);
    WriteShapeType(out, object);
    ShapeProperties(object, names).WriteTo(out, oa::kFopt);
    TertiaryProperties(object).WriteTo(out, oa::kTertiaryFopt);
    // The anchor is an index, not a position: where the shape lies is in the Fspa that WritePlcSpa
    // writes.
    WriteAtom(out, 0, 0, oa::kClientAnchor, le32{anchorIndex});
    WriteAtom(out, 0, 0, oa::kClientData, le32{0});
    if (object.kind == DrawingKind::kTextFrame) WriteAtom(out, 0, 0, oa::kClientTextbox, le32{object.textBoxId});
}

// Objects of z-order 0 first, as they came; then ascending z-order in front of the text, then behind it.
Vector<u32> DrawingOrder(const Vector<DrawingObject>& objects) {
    Vector<u32> order(objects.size());
    for (u32 index = 0; index < order.size(); ++index) order[index] = index;
    // The sort key is a pair, group then z-order: z-orders 5, -1, 0, 2 give the indexes 2, 3, 0,
    // 1. The stable sort keeps objects of equal z-order as they came.
    const auto rank = [&](u32 index) {
        const i32 z = objects[index].zOrder;
        return std::pair<int, i32>{z == 0 ? 0 : z > 0 ? 1 : 2, z};
    };
    std::ranges::stable_sort(order, {}, rank);
    return order;
}

// The header drawing is 1 whenever it exists and moves the main one to 2. WriteDggContainer
// repeats these numbers in its IDCLs, so the two have to change together.
u32 DrawingId(const CFDrawingObjects& drawings, DrawingGroup group) {
    return group == DrawingGroup::kMain && !drawings.Objects(DrawingGroup::kHeaders).empty() ? 2 : 1;
}

void WriteDgContainer(ByteWriter& out, const CFDrawingObjects& drawings, DrawingGroup group, u32 pageColor) {
    const Vector<DrawingObject>& objects = drawings.Objects(group);
    if (objects.empty()) return;
    const u32 patriarch = drawings.FirstShapeId(group);
    const u32 firstObjectId = drawings.FirstObjectId(group);
    const u32 count = static_cast<u32>(objects.size());
    // The byte in front of the container tells which part of the document the drawing belongs to:
    // 0 for the main text, 1 for headers.
    out.Write(u8{group == DrawingGroup::kMain ? u8{0} : u8{1}});
    OpenRecord container(out, oa::kContainerVersion, 0, oa::kDgContainer);
    const u32 lastId = std::ranges::max(objects, {}, &DrawingObject::shapeId).shapeId;
    WriteAtom(out, 0, static_cast<u16>(DrawingId(drawings, group)), oa::kFdg, OfficeArtFdg{count + 1, lastId + 1});
    {
        // The inner scope ends the group's record before the background shape, which belongs to
        // the drawing but not to the group.
        OpenRecord shapes(out, oa::kContainerVersion, 0, oa::kSpgrContainer);
        WriteGroupShape(out, patriarch);
        for (const u32 index : DrawingOrder(objects)) {
            // The anchor index comes from the shape id, not from the place in drawing order, so
            // sorting by z-order does not change it.
            WriteObjectShape(out, objects[index], objects[index].shapeId - firstObjectId, drawings.Names());
        }
    }
    if (group == DrawingGroup::kMain) WriteBackgroundShape(out, patriarch + 1, pageColor);
}

u8 BlipMacType(u8 type) { return type == 2 || type == 3 ? kPictMacBlip : type; }

void WriteDggContainer(ByteWriter& out, const CFDrawingObjects& drawings, const Vector<BlipEntry>& blips,
                       u32 pageColor) {
    const u32 main = static_cast<u32>(drawings.Objects(DrawingGroup::kMain).size());
    const u32 headers = static_cast<u32>(drawings.Objects(DrawingGroup::kHeaders).size());
    OpenRecord container(out, oa::kContainerVersion, 0, oa::kDggContainer);
    {
        OpenRecord fdgg(out, 0, 0, oa::kFdgg);
        // The end of the id range, counting on ids that run on from the group's first. In the main
        // drawing the group shape and the background add two: a first id of 0x400 and three
        // objects would give 0x405. The header drawing has only the group shape to add.
        const u32 spidMax = headers ? drawings.FirstShapeId(DrawingGroup::kHeaders) + headers + 1
                                    : drawings.FirstShapeId(DrawingGroup::kMain) + main + 2;
        // cidcl is one more than the IDCLs that follow, and cspSaved counts one group shape per
        // drawing beside the objects, without the background. With headers the main drawing's IDCL
        // comes first, under drawing id 2.
        if (headers == 0) {
            out.Write(OfficeArtFdgg{spidMax, 2, main + 1, 1}).Write(OfficeArtIdcl{1, main + 2});
        } else {
            out.Write(OfficeArtFdgg{spidMax, 3, main + headers + 2, 2});
            out.Write(OfficeArtIdcl{2, main + 2}).Write(OfficeArtIdcl{1, headers + 1});
        }
    }
    if (!blips.empty()) {
        OpenRecord store(out, oa::kContainerVersion, static_cast<u16>(blips.size()), oa::kBStoreContainer);
        for (const BlipEntry& entry : blips) {
            ArtFbse fbse{};
            fbse.btWin32 = entry.blip.type;
            fbse.btMacOS = BlipMacType(entry.blip.type);
            fbse.rgbUid = entry.blip.uid;
            fbse.size = entry.blip.Size();
            fbse.cRef = entry.references;
            fbse.foDelay = entry.foDelay;
            WriteAtom(out, 2, entry.blip.type, oa::kFbse, fbse);
        }
    }
    WriteSplitMenuColors(out, pageColor == HostObjectRecord::kNoPageColor ? 0x00FFFFFF : pageColor);
}

void WriteBlips(WordStream& document, Vector<BlipEntry>& blips) {
    for (BlipEntry& entry : blips) {
        entry.foDelay = document.End();
        document.Appender().Append(entry.blip.record).Append(entry.blip.raw);
    }
}

u16 FspaFlags(const DrawingObject& object, DrawingGroup group) {
    u16 flags = group == DrawingGroup::kHeaders ? Fspa::kHeader : 0;
    flags |= static_cast<u16>(Fspa::kBx.Holding(2) | Fspa::kBy.Holding(2));
    // Text stays above and below the shape with 1 and flows around it with 2; anything else
    // becomes 3, no wrapping. Only then does a negative z-order put the shape below the text.
    const u32 wrap = object.wrapping == HostFloatingItem::kTopAndBottom ? 1
                     : object.wrapping == HostFloatingItem::kAround     ? 2
                                                                        : 3;
    flags |= static_cast<u16>(Fspa::kWr.Holding(wrap));
    if (wrap == 3 && object.zOrder < 0) flags |= Fspa::kBelowText;
    return flags;
}

// A PLC: one CP per object and a closing one, then the Fspa in the same order, so two objects give
// 3 * 4 + 2 * 26 = 64 bytes. The slot's length is the table's growth since fc, hence nothing else
// may be appended in between. A group without objects sets no slot.
void WritePlcSpa(WordStream& table, FibImage& fib, const CFDrawingObjects& drawings, DrawingGroup group,
                 u32 closingCp) {
    const Vector<DrawingObject>& objects = drawings.Objects(group);
    if (objects.empty()) return;
    const u32 fc = table.End();
    ByteWriter out = table.Appender();
    for (const DrawingObject& object : objects) out.U32(object.anchorCp);
    out.U32(closingCp);
    for (const DrawingObject& object : objects) {
        out.Write(
            Fspa{object.shapeId, object.left, object.top, object.right, object.bottom, FspaFlags(object, group), 0});
    }
    fib.SetSlot(group == DrawingGroup::kMain ? FibSlot::kPlcSpaMom : FibSlot::kPlcSpaHdr, fc, table.End() - fc);
}

// The stories' first CPs, then the last one's end and the one-character story after it that closes the document.
Vector<u32> StoryPositions(const Vector<const DrawingObject*>& stories) {
    // Only the last story's end is read, so the stories must follow one another without gaps, in
    // the order given; starts 0 and 10 with an end of 25 give 0, 10, 25, 26. The list must not be
    // empty.
    Vector<u32> positions;
    for (const DrawingObject* object : stories) positions.push_back(object->storyStart);
    positions.push_back(stories.back()->storyEnd);
    positions.push_back(stories.back()->storyEnd + 1);
    return positions;
}

// Both tables share the same CPs, n + 2 for n boxes, and each holds n + 1 entries, the last one a
// closing entry that belongs to no shape.
void WriteTextboxPlcPair(const Vector<const DrawingObject*>& stories, WordStream& table, FibImage& fib,
                         std::pair<FibSlot, FibSlot> slots) {
    const Vector<u32> positions = StoryPositions(stories);
    const u32 boxesFc = table.End();
    {
        ByteWriter out = table.Appender();
        for (const u32 cp : positions) out.U32(cp);
        for (const DrawingObject* object : stories) out.Write(Ftxbxs{1, 0, 0, -1, object->shapeId, 0});
        out.Write(Ftxbxs{-1, 0, 0, 0, 0, 0});
    }
    fib.SetSlot(slots.first, boxesFc, table.End() - boxesFc);
    const u32 breaksFc = table.End();
    {
        ByteWriter out = table.Appender();
        for (const u32 cp : positions) out.U32(cp);
        for (size_t index = 0; index < stories.size(); ++index) {
            out.Write(Tbkd{static_cast<i16>(index), 0, Tbkd::kTextBoxBreak});
        }
        out.Write(Tbkd{-1, 0, 0});
    }
    fib.SetSlot(slots.second, breaksFc, table.End() - breaksFc);
}

}  // namespace

// Objects without a story are left out, and a group with none sets no slots.
void WriteTextboxPlcs(const CFDrawingObjects& drawings, WordStream& table, FibImage& fib) {
    for (const DrawingGroup group : {DrawingGroup::kMain, DrawingGroup::kHeaders}) {
        Vector<const DrawingObject*> stories;
        for (const DrawingObject& object : drawings.Objects(group)) {
            if (object.HasStory()) stories.push_back(&object);
        }
        if (stories.empty()) continue;
        WriteTextboxPlcPair(stories, table, fib,
                            group == DrawingGroup::kMain
                                ? std::pair{FibSlot::kPlcftxbxTxt, FibSlot::kPlcfTxbxBkd}
                                : std::pair{FibSlot::kPlcfHdrtxbxTxt, FibSlot::kPlcfTxbxHdrBkd});
    }
}

// The drawing for a document with a page colour but no objects: a group shape without children,
// 0x400, and the background, 0x401. Each container has a scope of its own, so that all lengths are
// patched before bytes is returned.
Bytes PageColorDrawing(u32 color) {
    Bytes bytes;
    ByteWriter out(bytes);
    {
        OpenRecord container(out, oa::kContainerVersion, 0, oa::kDggContainer);
        {
            OpenRecord fdgg(out, 0, 0, oa::kFdgg);
            out.Write(OfficeArtFdgg{0x802, 2, 1, 1}).Write(OfficeArtIdcl{1, 2});
        }
        WriteAtom(out, 0, 1, 0xF11A, le32{color});
        OpenRecord split(out, 0, 4, oa::kSplitMenuColors);
        out.U32(color).U32(0x00FF0000).U32(0x00808080).U32(0x100000F7);
    }
    out.Write(u8{0});
    {
        OpenRecord container(out, oa::kContainerVersion, 0, oa::kDgContainer);
        WriteAtom(out, 0, 1, oa::kFdg, OfficeArtFdg{1, 0x401});
        {
            OpenRecord shapes(out, oa::kContainerVersion, 0, oa::kSpgrContainer);
            WriteGroupShape(out, 0x400);
        }
        WriteBackgroundShape(out, 0x401, color);
    }
    return bytes;
}

void WriteOfficeArt(CFDrawingObjects& drawings, WordStreams& streams, FibImage& fib, u32 pageColor,
                    DrawingStoryLengths lengths) {
    Bytes content;
    if (!drawings.Empty()) {
        WriteBlips(streams.document, drawings.Blips());
        ByteWriter out(content);
        WriteDggContainer(out, drawings, drawings.Blips(), pageColor);
        WriteDgContainer(out, drawings, DrawingGroup::kMain, pageColor);
        WriteDgContainer(out, drawings, DrawingGroup::kHeaders, pageColor);
    } else if (pageColor != HostObjectRecord::kNoPageColor) {
        content = PageColorDrawing(pageColor);
    }
    if (content.empty()) return;
    fib.SetSlot(FibSlot::kDggInfo, streams.table.End(), static_cast<u32>(content.size()));
    streams.table.Append(content);
    const u32 allText = lengths.ccpText + lengths.ccpHdd + lengths.ccpTxbx + lengths.ccpHdrTxbx;
    // The main table closes at the sum of the four lengths, one further when there is text beyond
    // the main story: lengths 100 and 20 give 121, 100 alone gives 100.
    WritePlcSpa(streams.table, fib, drawings, DrawingGroup::kMain, allText + (allText != lengths.ccpText ? 1 : 0));
    WritePlcSpa(streams.table, fib, drawings, DrawingGroup::kHeaders, lengths.ccpHdd + 2);
}

}  // namespace pvword::fltexp
