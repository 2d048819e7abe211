/*
 * Turns the host's floating items into drawing objects with their shape ids and BLIP entries.
 * StartPart queues a part's items by anchor, NextAnchor tells where the next is due, TakeDue
 * fetches it and Anchor puts it into the current group's drawing. Anchor has Placed work out the
 * rectangle, one handler per kind fills in the content, and Add assigns the ids. Both groups share
 * one BLIP store and one name pool, but keep separate object lists. An embedded object or text box
 * that cannot be read is refused before Add, so it uses up no shape id.
 */
#include "writer/content/drawing_objects.h"

#include <algorithm>

#include "common/metafile.h"
#include "platform/base/byte_writer.h"
#include "writer/content/picture_writer.h"

namespace pvword::fltexp {
namespace {

// Twips to hundredths of a millimetre: 1440 twips, one inch, give 2540. The product is taken in 64
// bits, and results stop at 65535, reached at 37154 twips.
u16 ToHimetric(u32 twips) { return static_cast<u16>(std::min<u64>(u64{twips} * 254 / 144, 0xFFFF)); }

i32 Clamped(i64 value) { return static_cast<i32>(std::clamp<i64>(value, INT32_MIN, INT32_MAX)); }

// Another item type of the host's whose payload is a picture.
constexpr u16 kOtherPictureItem = 0x8009;

u16 ClampU16(u32 value) { return static_cast<u16>(std::min<u32>(value, 0xFFFF)); }

// The scale is a percentage: 1440 at 50 gives 720. The cap at INT32_MAX keeps a rectangle's extent
// within i32.
u32 Scaled(u32 length, u16 scale) { return static_cast<u32>(std::min<u64>(u64{length} * scale / 100, INT32_MAX)); }

// A BLIP of a metafile that does not outlive the call, held by the BLIP itself.
Blip OwnWmfBlip(ByteSpan metafile, u16 xExt, u16 yExt, PictureSize size) {
    Blip blip = BuildWmfBlip(metafile, xExt, yExt, size);
    // The bytes must be appended before `raw` is emptied; `raw` still refers to the caller's
    // metafile, which may be a temporary.
    ByteWriter(blip.record).Append(blip.raw);
    blip.raw = {};
    return blip;
}

// The rectangle that stands in for a picture that has no BLIP form.
Blip PlaceholderBlip(PictureSize size) {
    const u16 xExt = ToHimetric(size.width);
    const u16 yExt = ToHimetric(size.height);
    return OwnWmfBlip(MakeRectangleWmf(xExt, yExt), xExt, yExt, size);
}

bool SameBlip(const Blip& a, const Blip& b) {
    // The cheap comparisons come first. Record and raw bytes are compared separately, so a BLIP
    // that holds its metafile in the record does not match one that still has it in `raw`.
    return a.type == b.type && a.uid == b.uid && std::ranges::equal(a.record, b.record) &&
           std::ranges::equal(a.raw, b.raw);
}

}  // namespace

HostItemView InlineItemOf(const HostFloatingView& item) {
    const HostFloatingItem& head = item.head;
    HostObjectItem inlineHead{};
    inlineHead.type = head.type;
    inlineHead.flags = head.flags;
    inlineHead.scaleX = head.scaleX;
    inlineHead.scaleY = head.scaleY;
    inlineHead.width = ClampU16(head.width);
    inlineHead.height = ClampU16(head.height);
    // The length is that of the payload at hand, not one read from the floating head.
    inlineHead.payloadLength = static_cast<u32>(item.payload.size());
    return {inlineHead, item.payload};
}

void CFDrawingObjects::StartPart(const CFTextBlock& part, DrawingGroup group, u32 groupStartCp) {
    m_part = &part;
    m_group = group;
    m_groupStartCp = groupStartCp;
    m_pending.clear();
    m_nextPending = 0;
    for (u32 index = 0; index < part.FloatingObjects().size(); ++index) m_pending.push_back(index);
    // Stable, so items with the same anchor keep the host's order: anchors 9, 4, 9 are taken as
    // indices 1, 0, 2.
    std::ranges::stable_sort(m_pending, {}, [&](u32 index) { return u16{part.FloatingObjects()[index].head.anchor}; });
}

std::optional<u32> CFDrawingObjects::NextAnchor() const {
    if (!m_part || m_nextPending >= m_pending.size()) return std::nullopt;
    return u16{m_part->FloatingObjects()[m_pending[m_nextPending]].head.anchor};
}

const HostFloatingView& CFDrawingObjects::TakeDue() {
    // Taking an item when none is due is an internal error; NextAnchor must have returned a value
    // first.
    Require(m_part && m_nextPending < m_pending.size(), ErrorCode::kInternal);
    return m_part->FloatingObjects()[m_pending[m_nextPending++]];
}

bool CFDrawingObjects::HasStories(DrawingGroup group) const {
    return std::ranges::any_of(Objects(group), &DrawingObject::HasStory);
}

bool CFDrawingObjects::Anchor(const HostFloatingView& item, u32 cp) {
    // Anchors are kept relative to the story group: CP 5200 in a group that starts at 5000 becomes
    // 200. `cp` must not lie before the group's start.
    DrawingObject object = Placed(item.head, cp - m_groupStartCp);
    switch (static_cast<u16>(HostItemType{item.head.type})) {
        case 0:
        case static_cast<u16>(HostItemType::kPicture):
        case kOtherPictureItem: return AddPicture(item, std::move(object));
        case static_cast<u16>(HostItemType::kOleObject): return AddObject(item, std::move(object));
        case static_cast<u16>(HostItemType::kNestedDocument): return AddTextFrame(item, std::move(object));
        default: return false;
    }
}

// Where the item stands: the host gives its position less the wrap distances, and its size before its scale.
DrawingObject CFDrawingObjects::Placed(const HostFloatingItem& head, u32 cp) const {
    DrawingObject object;
    object.anchorCp = cp;
    object.left = Clamped(i64{head.x} + head.wrapLeft);
    object.top = Clamped(i64{head.y} + head.wrapTop);
    // With x 1000, left wrap 180, width 2000 and scale 50, left is 1180 and right is 2180.
    object.right = Clamped(i64{object.left} + Scaled(head.width, head.scaleX));
    object.bottom = Clamped(i64{object.top} + Scaled(head.height, head.scaleY));
    object.wrapping = head.wrapping;
    object.alignment =
        head.flags & (HostFloatingItem::kAlignLeft | HostFloatingItem::kAlignRight | HostFloatingItem::kCentred);
    object.wrapDistances = {head.wrapLeft, head.wrapTop, head.wrapRight, head.wrapBottom};
    object.zOrder = head.zOrder;
    object.transparency = head.transparency;
    const Vector<WString>& names = m_part->Names();
    const u32 nameId = head.nameId;
    // Name ids are 1-based. Zero, or an id past the end of the part's names, leaves the object
    // without a name.
    if (nameId >= 1 && nameId <= names.size()) object.nameId = m_names.UniqueObjectName(names[nameId - 1]);
    return object;
}

// A picture that names its file is a shape that names it too; the file is never opened.
bool CFDrawingObjects::AddPicture(const HostFloatingView& item, DrawingObject object) {
    // The rectangle already includes the scale. Scaled caps each extent at INT32_MAX, so neither
    // difference can be negative or overflow.
    const PictureSize size{static_cast<u32>(object.right - object.left), static_cast<u32>(object.bottom - object.top)};
    const std::optional<HostPicture> picture = ReadHostPicture(item.payload);
    if (std::optional<WString> file = picture && picture->kind.empty() ? LinkedFileName(*picture) : std::nullopt) {
        // The link is adjusted in place, so this has to come before the string is moved into the
        // object. The object's blipIndex stays 0.
        m_links.MakeRelativeLink(*file, 0);
        object.linkedFile = std::move(*file);
        Add(std::move(object));
        return true;
    }
    std::optional<Blip> blip = picture ? BuildBlip(*picture, size) : std::nullopt;
    // A payload that cannot be read, or a picture without a BLIP, still gets a shape of the right
    // size, so this handler does not refuse an item.
    object.blipIndex = RegisterBlip(blip ? std::move(*blip) : PlaceholderBlip(size));
    Add(std::move(object));
    return true;
}

// The object's storage goes under "ObjectPool" and its picture to "Data" for its EMBED field; the shape shows the
// same picture.
bool CFDrawingObjects::AddObject(const HostFloatingView& item, DrawingObject object) {
    HostItemView inlineItem = InlineItemOf(item);
    // The floating item's flags hold its alignment bits, so they are replaced before the object
    // writer reads the head.
    inlineItem.head.flags = HostObjectItem::kOleFlag;
    std::optional<WrittenObject> written = m_oleObjects.WriteOleObject(inlineItem);
    if (!written) return false;
    const PictureSize size{static_cast<u32>(object.right - object.left), static_cast<u32>(object.bottom - object.top)};
    object.kind = DrawingKind::kObject;
    object.objectNumber = written->number;
    object.progId = WString(written->progId);
    object.pictureOffset = written->pictureOffset;
    // The store keeps the BLIP after `written` is gone, so the BLIP takes the metafile's bytes
    // with it.
    object.blipIndex = RegisterBlip(OwnWmfBlip(written->metafile, written->xExt, written->yExt, size));
    Add(std::move(object));
    return true;
}

// A box's rectangle is that of its border's middle: the host's takes in all of the border.
bool CFDrawingObjects::AddTextFrame(const HostFloatingView& item, DrawingObject object) {
    std::optional<TextFrame> frame = ReadTextFrame(item.payload);
    if (!frame) return false;
    const i32 line = frame->look.lineWidth;
    object.kind = DrawingKind::kTextFrame;
    object.right = Clamped(i64{object.left} + item.head.width - (line + 1) / 2);
    object.bottom = Clamped(i64{object.top} + item.head.height - (line + 1) / 2);
    object.left = Clamped(i64{object.left} + line / 2);
    object.top = Clamped(i64{object.top} + line / 2);
    // A border thicker than the box would turn the rectangle inside out; it shrinks to zero extent
    // instead.
    object.right = std::max(object.right, object.left);
    object.bottom = std::max(object.bottom, object.top);
    object.frameStyles = MapFrameStyles(*frame, m_styles);
    object.frame = std::move(*frame);
    Add(std::move(object));
    return true;
}

u32 CFDrawingObjects::FirstShapeId(DrawingGroup group) const {
    constexpr u32 kMainPatriarch = 1024, kHeaderPatriarch = 2048, kHeaderIdStep = 256;
    if (group == DrawingGroup::kMain) return kMainPatriarch;
    // The group shape has 1024, the background 1025, and objects start at 1026. With 1022 objects
    // the last id is 2047 and the headers start at 2048; with 1023 it is 2048 and they start at
    // 2304.
    const u32 lastMainId = kMainPatriarch + 1 + static_cast<u32>(m_objects[size_t(DrawingGroup::kMain)].size());
    if (lastMainId < kHeaderPatriarch) return kHeaderPatriarch;
    return (lastMainId + kHeaderIdStep) / kHeaderIdStep * kHeaderIdStep;
}

// Shape ids follow the order of the anchors; the stories of boxes and objects too.
void CFDrawingObjects::Add(DrawingObject object) {
    Vector<DrawingObject>& objects = m_objects[size_t(m_group)];
    // The id comes from the count before the object is appended, so ids stay unique only while
    // nothing is removed from the list.
    object.shapeId = FirstObjectId(m_group) + static_cast<u32>(objects.size());
    if (object.HasStory()) {
        // Pictures are not counted: the first story gets 0x10000 and the next 0x20000, whatever
        // lies between. `kind` must be set before Add.
        const auto stories = std::ranges::count_if(objects, &DrawingObject::HasStory);
        object.textBoxId = static_cast<u32>(stories + 1) << 16;
    }
    objects.push_back(std::move(object));
}

// Equal pictures share one entry of the store.
u32 CFDrawingObjects::RegisterBlip(Blip blip) {
    for (size_t index = 0; index < m_blips.size(); ++index) {
        if (!SameBlip(m_blips[index].blip, blip)) continue;
        ++m_blips[index].references;
        // Indices are 1-based, since 0 means that the shape has no BLIP.
        return static_cast<u32>(index + 1);
    }
    m_blips.push_back({std::move(blip)});
    return static_cast<u32>(m_blips.size());
}

}  // namespace pvword::fltexp
