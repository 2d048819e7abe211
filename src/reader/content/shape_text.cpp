/*
 * Takes the text box stories from their ranges in the file to nested documents in the parts that
 * anchor them. ReadTextBoxes lists the stories, NextTextBox picks one, and SelectTextBox makes its
 * shape the current one, to which StoreShapePart, ReadShapePicture and SetEmbeddedObject then
 * apply. AddTextBox leaves a pending entry at the anchor, because the text is still to be read
 * there. PlaceTextBoxes must therefore run after the stories are stored: it joins pending entries
 * and stored parts by shape index. Names are gathered on the way by part and item index, and given
 * to the items last.
 */
#include <algorithm>

#include "common/msdoc/text_boxes.h"
#include "hostblock/document_block.h"
#include "platform/base/arithmetic.h"
#include "reader/content/shape_placer.h"
#include "reader/content/text_box_measure.h"

// Text boxes: their stories are read after the main text and become documents of their own, which the main parts
// carry as items where the text boxes are anchored.
namespace pvword {
namespace {

constexpr u32 kCpSize = 4;
// Shapes whose text is kept even when it is only the final paragraph mark.
constexpr u32 kTextBoxType = 202, kRectangleType = 1, kFlowChartType = 24;

// An id is an index plus one in a u16, so 0xFFFF names use up the ids 1 to 65535.
constexpr size_t kMaxNameId = 0xFFFF;

// The id of the name in the part's name list, where it is added when it is new; 0 when the list is full.
u16 NameIdIn(HostTextBlock& part, const WString& name) {
    const auto found = std::ranges::find(part.names, name);
    if (found != part.names.end()) return static_cast<u16>(found - part.names.begin() + 1);
    if (part.names.size() >= kMaxNameId) return 0;
    part.names.push_back(name);
    part.flags |= HostTextBlockHeader::kNames;
    return static_cast<u16>(part.names.size());
}

// A text box shows what lies behind it as far as its fill lets through; one without fill is clear.
u16 TransparencyOf(const FI_SHAPE& shape) {
    constexpr u32 kOpaque = 0x10000;
    constexpr i32 kClear = 255;
    const u32 opacity = shape.Has(FI_SHAPE::kFilled) ? shape.opacity : 0;
    // This test also keeps the unsigned subtraction below from wrapping for an opacity above
    // 0x10000. An unfilled shape counts as opacity 0 and gives 0x10000 * 255 / 0x10000 = 255.
    if (opacity >= kOpaque) return 0;
    return static_cast<u16>(MulDiv(static_cast<i32>(kOpaque - opacity), kClear, static_cast<i32>(kOpaque)));
}

bool KeepsEmptyText(u32 shapeType) {
    return shapeType == kTextBoxType || shapeType == kRectangleType || shapeType == kFlowChartType;
}

}  // namespace

void CFShapePlacer::ReadTextBoxes(ByteSpan plc, bool headers) {
    if (plc.size() <= sizeof(Ftxbxs)) return;
    // A list of n stories has n + 1 positions followed by n entries, so one position is taken off
    // before dividing. Three stories have four positions, and the entries begin at byte 16.
    const u64 count = (plc.size() - kCpSize) / (kCpSize + sizeof(Ftxbxs));
    ByteReader cps(plc);
    ByteReader entries = cps.At((count + 1) * kCpSize);
    u32 start = cps.U32();
    for (u64 i = 0; i < count; ++i) {
        const u32 end = cps.U32();
        const Ftxbxs box = entries.Read<Ftxbxs>();
        (headers ? m_headerTextBoxes : m_textBoxes).push_back({start, end, box.lid, box.fReusable != 0});
        start = end;
    }
}

std::optional<TextBoxStory> CFShapePlacer::NextTextBox(u32 cp, bool headers) const {
    for (const TextBoxStory& box : headers ? m_headerTextBoxes : m_textBoxes) {
        // The first match in list order is returned, which need not be the one with the lowest
        // start. Empty stories are passed over, and no value means that none is left from cp on.
        if (box.start >= cp && box.end > box.start) return box;
    }
    return std::nullopt;
}

bool CFShapePlacer::SelectTextBox(const TextBoxStory& box, u32& width) {
    // Reset first, so that after a false return no shape is current and parts of the story are
    // dropped rather than added to the shape before it. The width is then left as it was.
    m_currentShape.reset();
    if (box.reusable) return false;
    const Vector<FI_SHAPE>& shapes = m_art.Shapes();
    for (u32 at = 0; at < shapes.size(); ++at) {
        const FI_SHAPE& shape = shapes[at];
        if (shape.spid != box.spid || shape.kind == FI_SHAPE::kPictureFrame || shape.Has(FI_SHAPE::kDropped)) continue;
        m_currentShape = at;
        const i64 line = shape.Has(FI_SHAPE::kHasLine) ? shape.lineWidth : 0;
        // The room for the text is the width less the line and the left and right margins: 3000 -
        // 20 - 144 - 144 gives 2692. The sum is signed 64-bit and held at 0, as a negative one
        // would become a huge u32.
        width = static_cast<u32>(
            std::max<i64>(shape.anchor.Width() - line - shape.textMargins[0] - shape.textMargins[2], 0));
        return true;
    }
    return false;
}

void CFShapePlacer::StoreShapePart(HostTextBlock block) {
    if (!m_currentShape) return;
    if (m_art.Shape(*m_currentShape).kind == FI_SHAPE::kOleObject) return StoreObjectOfShape(block);
    Vector<HostTextBlock>& parts = m_shapeParts[*m_currentShape];
    // An empty block is dropped only as the first part of a shape; after a stored part it is kept.
    // The lookup above has by then made an empty list for the shape, which PlaceTextBoxes treats
    // as no text.
    if (block.text.empty() && parts.empty() && !KeepsEmptyText(m_art.Shape(*m_currentShape).shapeType)) return;
    parts.push_back(std::move(block));
}

bool CFShapePlacer::ReadShapePicture(CFBlipEntry& entry) const {
    if (!m_currentShape) return false;
    const u32 blip = m_art.Shapes()[*m_currentShape].blipIndex;
    return blip != 0 && m_art.ReadFbse(entry, blip);
}

void CFShapePlacer::SetEmbeddedObject(ObjectKind kind, u32 position) {
    // A later object for the same shape replaces the earlier one here, while m_objectItems keeps
    // the first item it gets.
    if (m_currentShape) m_shapeObjects.insert_or_assign(*m_currentShape, EmbeddedObject{kind, position, true});
}

// The text of an object's shape holds its EMBED field, whose item is the object itself. Where the field's result
// holds no item, the object that the field names is read, and the shape's picture becomes its presentation.
void CFShapePlacer::StoreObjectOfShape(HostTextBlock& block) {
    const u32 index = *m_currentShape;
    const auto object = std::ranges::find(block.objects, HostItemType::kOleObject,
                                          [](const HostItem& item) { return item.head.type.get(); });
    if (object != block.objects.end()) {
        m_objectItems.try_emplace(index, std::move(*object));
        return;
    }
    const auto named = m_shapeObjects.find(index);
    if (named == m_shapeObjects.end() || m_objectItems.contains(index)) return;
    const std::optional<CFBlipEntry> picture = PictureOf(m_art.Shape(index));
    std::optional<HostItem> item =
        m_pictures.MakeObjectItem(picture.value_or(CFBlipEntry{}), named->second.kind, named->second.position);
    if (item) m_objectItems.try_emplace(index, std::move(*item));
}

void CFShapePlacer::AddTextBox(CFPartBuilder& builder, const AnchorContext& context, u32 index, ShapePosition at) {
    FI_SHAPE& shape = m_art.Shape(index);
    PendingTextBox pending{context.part, index, FloatingHead(shape, builder.ParagraphStart() + 1, at), {}, {}};
    // The page and indents are those at the anchor, so they are kept now for PlaceTextBoxes, which
    // places the box in its cell later.
    if (context.inTable && shape.level <= 1) pending.cell = CellAnchor{context.page, context.indents};
    pending.head.type = HostItemType::kNestedDocument;
    if (shape.Has(FI_SHAPE::kPseudoInline) && shape.level <= 1 && shape.Has(FI_SHAPE::kTextBox)) {
        // It stands in the line; its item is filled once its text is read.
        pending.inlineItem = static_cast<u32>(builder.Objects().size());
        // The index is the size of the list before AppendObject, thus the place the new item
        // takes. The name is noted now, as PlaceTextBoxes notes names for floating boxes only.
        NoteName(context.part, *pending.inlineItem, false, index);
        HostItem item{};
        item.head.type = HostItemType::kNestedDocument;
        item.head.scaleX = item.head.scaleY = 100;
        item.head.width = Saturate<u16>(shape.Outer().Width());
        item.head.height = Saturate<u16>(shape.Outer().Height());
        builder.AppendObject(std::move(item));
    } else if (at.pagePosition) {
        m_stackedBoxes.push_back(static_cast<u32>(m_pendingTextBoxes.size()));
    }
    m_pendingTextBoxes.push_back(pending);
}

// The text box as a document: its parts, and a document record whose margins are the box's inner margins and
// which tells its fill and its border.
Bytes CFShapePlacer::NestedDocument(const FI_SHAPE& shape, const Vector<HostTextBlock>& parts,
                                    const CFObjectRecord& documentRecord) const {
    HostDocument document;
    document.parts = parts;
    document.record = documentRecord;
    document.record.SetTitle({});
    document.record.SetLocation({});
    HostObjectRecord& header = document.record.Header();
    header.pageWidth = header.pageHeight = 0;
    header.leftMargin = Saturate<u16>(shape.textMargins[0]);
    header.topMargin = Saturate<u16>(shape.textMargins[1]);
    header.rightMargin = Saturate<u16>(shape.textMargins[2]);
    header.bottomMargin = Saturate<u16>(shape.textMargins[3]);
    header.pageColor = shape.effectiveFill;
    header.lineWidth = shape.BorderWidth();
    return document.Serialize();
}

// An object drawn as a shape was placed as its picture; where its text gave the object itself, the object takes
// the picture's place, scaled to the shape.
void CFShapePlacer::PlaceObjectItems(AnchorParts& parts) const {
    for (const Placed& placed : m_objectPictures) {
        const auto found = m_objectItems.find(placed.shape);
        HostTextBlock* part = parts.Part(placed.part);
        if (found == m_objectItems.end() || part == nullptr) continue;
        Vector<HostFloatingObject>& objects = part->floatingObjects;
        if (placed.item >= objects.size()) continue;
        const HostItem& item = found->second;
        HostFloatingItem& head = objects[placed.item].head;
        head.type = HostItemType::kOleObject;
        head.flags = head.flags | HostFloatingItem::kOleFlag;
        // An object that tells no size of its own takes the shape's.
        if (item.head.width != 0 && item.head.height != 0) {
            // The scales are in percent and must be worked out before the width and height are
            // overwritten: a shape 3000 wide holding an object 1500 wide gets 200. The lower bound
            // of 1 keeps a tiny shape from a scale of 0.
            head.scaleX = Saturate<u16>(std::max(MulDiv(static_cast<i32>(head.width), 100, item.head.width), 1));
            head.scaleY = Saturate<u16>(std::max(MulDiv(static_cast<i32>(head.height), 100, item.head.height), 1));
            head.width = u32{item.head.width};
            head.height = u32{item.head.height};
        }
        head.payloadLength = item.head.payloadLength;
        objects[placed.item].payload = item.payload;
    }
}

void CFShapePlacer::PlaceTextBoxes(AnchorParts& anchorParts, const CFObjectRecord& documentRecord, HWND window) {
    PlaceObjectItems(anchorParts);
    PlaceCellPictures(anchorParts);
    for (const PendingTextBox& pending : m_pendingTextBoxes) {
        const FI_SHAPE& shape = m_art.Shape(pending.shape);
        const auto found = m_shapeParts.find(pending.shape);
        const bool hasText = found != m_shapeParts.end() && !found->second.empty();
        HostTextBlock* anchoring = anchorParts.Part(pending.part);
        // A shape that is no text box needs stored text to get an item. A text box without any
        // gets an empty story instead, so that its fill and border are still handed on.
        if ((!hasText && !shape.Has(FI_SHAPE::kTextBox)) || anchoring == nullptr) continue;
        const Vector<HostTextBlock> parts = hasText ? found->second : Vector<HostTextBlock>{EmptyStoryBlock()};
        Bytes nested = NestedDocument(shape, parts, documentRecord);
        const TextBoxGrowth growth = MeasureTextBox(shape, nested, window);
        HostTextBlock& block = *anchoring;
        if (pending.inlineItem) {
            if (*pending.inlineItem >= block.objects.size()) continue;
            HostItem& item = block.objects[*pending.inlineItem];
            // The placeholder is recognised by its type and its empty payload, so another item
            // that has taken its index, or one already filled, is left alone.
            if (item.head.type != HostItemType::kNestedDocument || !item.payload.empty()) continue;  // edited away
            // Growth can only enlarge the item. Adding in 64 bits lets Saturate see the true sum:
            // 65000 + 1000 becomes 65535 instead of wrapping to 464.
            item.head.width = Saturate<u16>(i64{item.head.width} + std::max(growth.x, 0));
            item.head.height = Saturate<u16>(i64{item.head.height} + std::max(growth.y, 0));
            item.head.payloadLength = static_cast<u32>(nested.size());
            item.payload = std::move(nested);
            item.extension.transparency = TransparencyOf(shape);
            if (item.extension.transparency != 0) block.flags |= HostTextBlockHeader::kObjectExtensions;
            continue;
        }
        HostFloatingObject object{pending.head, std::move(nested)};
        if (pending.cell) PlaceInCell(object.head, block, pending.shape, *pending.cell);
        GrowTextBox(object.head, growth);
        object.head.transparency = TransparencyOf(shape);
        object.head.payloadLength = static_cast<u32>(object.payload.size());
        // The name and the placed entry both use the size of the list as the index, so they must
        // come before the push_back below.
        NoteName(pending.part, static_cast<u32>(block.floatingObjects.size()), true, pending.shape);
        m_placed.push_back({pending.part, static_cast<u32>(block.floatingObjects.size()), pending.shape,
                            shape.Has(FI_SHAPE::kBehindText), shape.wrapMode != FI_SHAPE::kNoWrapping});
        block.floatingObjects.push_back(std::move(object));
        block.flags |= HostTextBlockHeader::kFloatingObjects;
    }
    // Comes last, because the loop above still adds names.
    NameObjects(anchorParts);
}

void CFShapePlacer::NoteName(const PartPlace& part, u32 item, bool floating, u32 shape) {
    const WString& name = m_art.Shape(shape).name;
    if (!name.empty()) m_named.push_back({part, item, floating, name});
}

void CFShapePlacer::NameInlinePicture(const PartPlace& part, u32 item, WString name) {
    if (!name.empty()) m_named.push_back({part, item, false, std::move(name)});
}

void CFShapePlacer::NameObjects(AnchorParts& parts) const {
    for (const NamedObject& named : m_named) {
        HostTextBlock* part = parts.Part(named.part);
        if (part == nullptr) continue;
        // The item was noted by index earlier and may be gone by now. The check comes before
        // NameIdIn, so that no name is added to the part for a missing item.
        const bool there = named.item < (named.floating ? part->floatingObjects.size() : part->objects.size());
        if (!there) continue;
        const u16 id = NameIdIn(*part, named.name);
        if (named.floating) {
            part->floatingObjects[named.item].head.nameId = id;
        } else {
            // An inline item has its id in the extension, so the part must be flagged as having
            // extensions; a floating one has it in its head.
            part->objects[named.item].extension.nameId = id;
            part->flags |= HostTextBlockHeader::kObjectExtensions;
        }
    }
}

}  // namespace pvword
