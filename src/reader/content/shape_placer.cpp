#include "reader/content/shape_placer.h"

#include <algorithm>

#include "common/limits.h"
#include "platform/base/arithmetic.h"

namespace pvword {
namespace {

constexpr u16 kUnitScale = 1000;

u16 WrappingOf(u32 wrapMode) {
    constexpr u32 kTopAndBottom = 1;
    if (wrapMode == kTopAndBottom) return HostFloatingItem::kTopAndBottom;
    if (wrapMode == FI_SHAPE::kNoWrapping) return HostFloatingItem::kNoWrapping;
    return HostFloatingItem::kAround;
}

u16 Distance(u32 twips) { return Saturate<u16>(twips); }

// Numbers the floating objects: those behind the text that it wraps around first, from 1; those behind the text
// without wrapping below 0; those in front of it above all others. Within each set, in the order of the drawing.
template <class Entry>
void Number(Vector<Entry>& set, i32 first) {
    std::ranges::stable_sort(set, {}, [](const Entry& entry) { return entry.shape; });
    for (Entry& entry : set) entry.order = first++;
}

// The main text's objects stack as one; each header or footer story of a section is a block of its own.
bool SameStack(const PartPlace& a, const PartPlace& b) {
    return a.header == b.header && (!a.header || (a.section == b.section && a.storyKind == b.storyKind));
}

}  // namespace

std::optional<CFBlipEntry> CFShapePlacer::PictureOf(FI_SHAPE& shape) const {
    CFBlipEntry entry;
    entry.picf.dxaGoal = Saturate<i16>(i64{shape.fspa.xaRight} - shape.fspa.xaLeft);
    entry.picf.dyaGoal = Saturate<i16>(i64{shape.fspa.yaBottom} - shape.fspa.yaTop);
    entry.picf.mx = entry.picf.my = kUnitScale;
    entry.name = shape.pictureName;
    m_art.ReadFbse(entry, shape.blipIndex);
    if (entry.HasData()) {
        entry.name.clear();
        return entry;
    }
    if (entry.name.empty()) return std::nullopt;  // a frame without picture
    entry.kind = PictureKind::kNone;
    entry.data.clear();
    m_pictures.ResolveLink(entry);
    return entry;
}

bool CFShapePlacer::InsertAnchoredShapes(CFPartBuilder& builder, const AnchorContext& context) {
    const std::optional<u32> index = m_art.ShapeAt(context.headers, context.cp);
    if (!index) return false;
    FI_SHAPE& shape = m_art.Shape(*index);
    if (shape.Has(FI_SHAPE::kDropped)) return false;
    shape.flags |= FI_SHAPE::kPlacedByWalker;
    if (context.inTable) shape.flags |= FI_SHAPE::kInTable;
    // A group that Word keeps in the line floats in the host, which would draw it over the text without wrapping.
    const bool inLine = shape.Has(FI_SHAPE::kGroup) && shape.Has(FI_SHAPE::kPseudoInline);
    if (inLine && shape.wrapMode == FI_SHAPE::kNoWrapping) shape.wrapMode = FI_SHAPE::kSquareWrapping;
    // Headers take no shape of half a page or more: it stands for a watermark or a page frame.
    if (context.headers && shape.anchor.Height() * 2 >= context.page.height) return false;
    ShapePosition at = PositionShape(shape, context.page, context.indents);
    const u32 anchor = builder.ParagraphStart() + 1;
    if (at.pagePosition) at.y = StackOnParagraph(builder, anchor, at.y, *at.pagePosition);
    const size_t items = builder.Objects().size() + builder.Floating().size();
    const size_t boxes = m_pendingTextBoxes.size();
    InsertShape(builder, context, *index, at);
    const auto isTextBox = [&](const PendingTextBox& box) { return m_art.Shape(box.shape).Has(FI_SHAPE::kTextBox); };
    return builder.Objects().size() + builder.Floating().size() > items ||
           std::any_of(m_pendingTextBoxes.begin() + static_cast<std::ptrdiff_t>(boxes), m_pendingTextBoxes.end(),
                       isTextBox);
}

void CFShapePlacer::InsertShape(CFPartBuilder& builder, const AnchorContext& context, u32 index, ShapePosition at) {
    FI_SHAPE& shape = m_art.Shape(index);
    if (shape.Has(FI_SHAPE::kGroup)) {
        const bool wraps = shape.wrapMode != FI_SHAPE::kNoWrapping;
        const GroupCover cover{shape, at, wraps ? CoveringMember(index, context.headers) : std::nullopt};
        return InsertGroupMembers(builder, context, index, at, cover, 0);
    }
    if (shape.kind == FI_SHAPE::kDrawn) return AddTextBox(builder, context, index, at);
    const std::optional<CFBlipEntry> entry = PictureOf(shape);
    if (!entry) return;
    if (shape.Has(FI_SHAPE::kPseudoInline) && shape.level <= 1) {
        std::optional<HostItem> item = m_pictures.MakeItem(*entry);
        if (!item) return;
        NoteName(context.part, static_cast<u32>(builder.Objects().size()), false, index);
        builder.AppendObject(std::move(*item));
        return;
    }
    PlaceFloating(builder, context, index, *entry, at);
}

// A group shows through its members, each at its place within the group's rectangle. They wrap as the group does;
// where the text wraps around the group, the first member that shows keeps it clear of the whole group.
void CFShapePlacer::InsertGroupMembers(CFPartBuilder& builder, const AnchorContext& context, u32 group,
                                       ShapePosition at, const GroupCover& cover, u32 depth) {
    if (depth >= kMaxGroupDepth) return;
    const u32 count = static_cast<u32>(m_art.Shapes().size());
    const FI_SHAPE owner = m_art.Shape(group);
    for (u32 index = group + 1; index < count && m_art.Shape(index).level > owner.level; ++index) {
        FI_SHAPE& member = m_art.Shape(index);
        if (member.parent != group || member.Has(FI_SHAPE::kDropped)) continue;
        ShapePosition memberAt;
        memberAt.x = at.x - owner.child.left + member.Outer().left;
        memberAt.y = at.y - owner.child.top + member.Outer().top;
        memberAt.pagePosition = at.pagePosition;  // the members move with their group
        member.wrapMode = owner.wrapMode;
        member.Set(FI_SHAPE::kBehindText, owner.Has(FI_SHAPE::kBehindText));
        if (owner.wrapMode != FI_SHAPE::kNoWrapping) member.wrapDistances = {0, 0, 0, 0};
        if (member.Has(FI_SHAPE::kGroup)) {
            InsertGroupMembers(builder, context, index, memberAt, cover, depth + 1);
            continue;
        }
        if (cover.member == index) CoverGroup(member, memberAt, cover.group, cover.at);
        InsertShape(builder, context, index, memberAt);
    }
}

// The member, at any depth, that InsertGroupMembers meets first among those that show a picture or text.
std::optional<u32> CFShapePlacer::CoveringMember(u32 group, bool headers) const {
    const Vector<FI_SHAPE>& shapes = m_art.Shapes();
    const u32 level = shapes[group].level;
    Vector<bool> reached(1, true);  // by index - group
    for (u32 index = group + 1; index < shapes.size() && shapes[index].level > level; ++index) {
        const FI_SHAPE& member = shapes[index];
        const bool parentReached = member.parent >= group && member.parent < index && reached[member.parent - group];
        reached.push_back(parentReached && !member.Has(FI_SHAPE::kDropped) && member.level - level <= kMaxGroupDepth);
        if (reached.back() && !member.Has(FI_SHAPE::kGroup) && Shows(m_art.Shape(index), headers)) return index;
    }
    return std::nullopt;
}

// A picture shows when it has one; a drawn shape when it is a text box or has a story of text.
bool CFShapePlacer::Shows(FI_SHAPE& member, bool headers) const {
    if (member.kind != FI_SHAPE::kDrawn) return PictureOf(member).has_value();
    if (member.Has(FI_SHAPE::kTextBox)) return true;
    return std::ranges::any_of(headers ? m_headerTextBoxes : m_textBoxes,
                               [&](const TextBoxStory& box) { return box.spid == member.spid && !box.reusable; });
}

void CFShapePlacer::CoverGroup(FI_SHAPE& member, ShapePosition memberAt, const FI_SHAPE& group, ShapePosition at) {
    const auto distance = [](i64 value) { return static_cast<u32>(std::clamp<i64>(value, 0, 0xFFFF)); };
    const std::array<u32, 4>& around = group.wrapDistances;
    member.wrapDistances = {
        distance(i64{memberAt.x} + around[0] - at.x),
        distance(i64{memberAt.y} + around[1] - at.y),
        distance(i64{around[2]} + at.x + group.anchor.Width() - memberAt.x - member.Outer().Width()),
        distance(i64{around[3]} + at.y + group.anchor.Height() - memberAt.y - member.Outer().Height()),
    };
}

HostFloatingItem CFShapePlacer::FloatingHead(const FI_SHAPE& shape, u32 anchor, ShapePosition at) const {
    HostFloatingItem head{};
    head.wrapping = WrappingOf(shape.wrapMode);
    head.anchor = Narrow<u16>(anchor);
    head.x = at.x - static_cast<i32>(shape.wrapDistances[0]);
    head.y = at.y - static_cast<i32>(shape.wrapDistances[1]);
    head.width = static_cast<u32>(std::max(shape.Outer().Width(), 0));
    head.height = static_cast<u32>(std::max(shape.Outer().Height(), 0));
    head.scaleX = head.scaleY = 100;
    head.flags = at.alignment;
    head.wrapLeft = Distance(shape.wrapDistances[0]);
    head.wrapTop = Distance(shape.wrapDistances[1]);
    head.wrapRight = Distance(shape.wrapDistances[2]);
    head.wrapBottom = Distance(shape.wrapDistances[3]);
    head.zOrder = 1;
    return head;
}

void CFShapePlacer::PlaceFloating(CFPartBuilder& builder, const AnchorContext& context, u32 index,
                                  const CFBlipEntry& entry, ShapePosition at) {
    const FI_SHAPE& shape = m_art.Shape(index);
    std::optional<HostItem> item = m_pictures.MakeItem(entry);
    if (!item) return;
    HostFloatingObject object{};
    object.head = FloatingHead(shape, builder.ParagraphStart() + 1, at);  // objects stand at their paragraph
    object.head.type = HostItemType::kPicture;
    object.head.scaleX = item->head.scaleX;
    object.head.scaleY = item->head.scaleY;
    object.head.payloadLength = item->head.payloadLength;
    object.payload = std::move(item->payload);
    const Placed placed{context.part, static_cast<u32>(builder.Floating().size()), index,
                        shape.Has(FI_SHAPE::kBehindText), shape.wrapMode != FI_SHAPE::kNoWrapping};
    m_placed.push_back(placed);
    if (!context.headers && shape.kind == FI_SHAPE::kOleObject) m_objectPictures.push_back(placed);
    if (at.pagePosition) m_stackedItems.push_back(static_cast<u32>(builder.Floating().size()));
    NoteName(context.part, static_cast<u32>(builder.Floating().size()), true, index);
    if (context.inTable && !shape.Has(FI_SHAPE::kGroup) && shape.level <= 1) {
        m_cellPictures.push_back(
            {context.part, static_cast<u32>(builder.Floating().size()), index, {context.page, context.indents}});
    }
    builder.Floating().push_back(std::move(object));
}

// The first shape of a paragraph with a page position stays at the paragraph; the others keep their distance to
// it, and one that lies higher moves the earlier ones down instead.
i32 CFShapePlacer::StackOnParagraph(CFPartBuilder& builder, u32 anchor, i32 y, i32 page) {
    if (m_stackingPart != builder.Resets()) {
        m_stackingPart = builder.Resets();
        m_stacking.Reset();
        m_stackedItems.clear();
        m_stackedBoxes.clear();
    }
    return m_stacking.Stack(anchor, y, page, [&](i32 down) {
        const auto move = [&](HostFloatingItem& head) {
            if (head.anchor == anchor) head.y = head.y + down;
        };
        for (const u32 item : m_stackedItems) move(builder.Floating()[item].head);
        for (const u32 box : m_stackedBoxes) move(m_pendingTextBoxes[box].head);
    });
}

namespace {

i32 Positive(i16 value) { return std::max<i32>(value, 0); }

// [MS-DOC] the cell that holds the text position: in the last table whose range holds it, the first cell that does
// not end before it.
std::optional<AnchorCell> CellAt(const HostTextBlock& part, u32 position) {
    const Vector<HostTableGrid>& tables = !part.tables.empty() ? part.tables : part.tableList;
    const HostTableGrid* holding = nullptr;
    for (const HostTableGrid& grid : tables) {
        if (!grid.cells.empty() && grid.cells.front().first <= position && position <= grid.cells.back().last) {
            holding = &grid;
        }
    }
    if (holding == nullptr) return std::nullopt;
    const auto cell = std::ranges::find_if(holding->cells, [&](const HostCell& c) { return c.last >= position; });
    if (cell == holding->cells.end()) return std::nullopt;
    AnchorCell at;
    at.left = cell->left;
    at.width = cell->width;
    at.firstParagraph = cell->first == position;
    if (cell->format >= 1 && cell->format <= part.cellFormats.size()) {
        const HostCellFormat& format = part.cellFormats[cell->format - 1];
        at.leftBorder = Positive(static_cast<i16>(format.borderWidth[kLeftSide]));
        at.rightBorder = Positive(static_cast<i16>(format.borderWidth[kRightSide]));
        at.leftPadding = Positive(static_cast<i16>(format.padding[kLeftSide]));
        at.topPadding = Positive(static_cast<i16>(format.padding[kTopSide]));
        at.rightPadding = Positive(static_cast<i16>(format.padding[kRightSide]));
    }
    return at;
}

}  // namespace

// Where a shape anchored in a table stands once its cell is known; a position that the paragraph stacking settled
// is kept.
void CFShapePlacer::PlaceInCell(HostFloatingItem& head, const HostTextBlock& part, u32 shape,
                                const CellAnchor& anchor) const {
    const std::optional<AnchorCell> cell = CellAt(part, head.anchor);
    if (!cell) return;
    const FI_SHAPE& placed = m_art.Shapes()[shape];
    const ShapePosition at = PositionShape(placed, anchor.page, anchor.indents, &*cell);
    constexpr u16 kAlignment =
        HostFloatingItem::kAlignLeft | HostFloatingItem::kAlignRight | HostFloatingItem::kCentred;
    head.x = at.x - static_cast<i32>(placed.wrapDistances[0]);
    if (!at.pagePosition) head.y = at.y - static_cast<i32>(placed.wrapDistances[1]);
    head.flags = static_cast<u16>((head.flags & ~kAlignment) | at.alignment);
}

void CFShapePlacer::PlaceCellPictures(AnchorParts& parts) const {
    for (const CellPicture& picture : m_cellPictures) {
        HostTextBlock* part = parts.Part(picture.part);
        if (part == nullptr || picture.item >= part->floatingObjects.size()) continue;
        PlaceInCell(part->floatingObjects[picture.item].head, *part, picture.shape, picture.anchor);
    }
}

void CFShapePlacer::AssignStackingOrder(AnchorParts& parts) const {
    struct Entry {
        u32 shape;
        const Placed* placed;
        i32 order = 0;
    };
    Vector<bool> numbered(m_placed.size(), false);
    for (size_t first = 0; first < m_placed.size(); ++first) {
        if (numbered[first]) continue;
        Vector<Entry> wrapping, plain, front;
        for (size_t at = first; at < m_placed.size(); ++at) {
            const Placed& placed = m_placed[at];
            if (numbered[at] || !SameStack(placed.part, m_placed[first].part)) continue;
            numbered[at] = true;
            Vector<Entry>& set = !placed.behind ? front : placed.wrapping ? wrapping : plain;
            set.push_back({placed.shape, &placed});
        }
        Number(wrapping, 1);
        Number(plain, -static_cast<i32>(plain.size()));
        Number(front, static_cast<i32>(wrapping.size()) + 1);
        for (const Vector<Entry>* set : {&wrapping, &plain, &front}) {
            for (const Entry& entry : *set) {
                HostTextBlock* part = parts.Part(entry.placed->part);
                if (part != nullptr && entry.placed->item < part->floatingObjects.size())
                    part->floatingObjects[entry.placed->item].head.zOrder = entry.order;
            }
        }
    }
}

}  // namespace pvword
