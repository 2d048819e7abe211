#include "writer/content/drawing_objects.h"

#include <algorithm>

#include "common/metafile.h"
#include "platform/base/byte_writer.h"

namespace pvword::fltexp {
namespace {

u16 ToHimetric(u32 twips) { return static_cast<u16>(std::min<u64>(u64{twips} * 254 / 144, 0xFFFF)); }

i32 Clamped(i64 value) { return static_cast<i32>(std::clamp<i64>(value, INT32_MIN, INT32_MAX)); }

bool IsPicture(const HostFloatingItem& head) {
    const u16 type = static_cast<u16>(HostItemType{head.type});
    return type == 0 || type == static_cast<u16>(HostItemType::kPicture);
}

// The rectangle that stands in for a picture that has no BLIP form, held by the BLIP itself.
Blip PlaceholderBlip(PictureSize size) {
    const u16 xExt = ToHimetric(size.width);
    const u16 yExt = ToHimetric(size.height);
    const Bytes rectangle = MakeRectangleWmf(xExt, yExt);
    Blip blip = BuildWmfBlip(rectangle, xExt, yExt, size);
    ByteWriter(blip.record).Append(blip.raw);
    blip.raw = {};
    return blip;
}

bool SameBlip(const Blip& a, const Blip& b) {
    return a.type == b.type && a.uid == b.uid && std::ranges::equal(a.record, b.record) &&
           std::ranges::equal(a.raw, b.raw);
}

}  // namespace

void CFDrawingObjects::StartPart(const CFTextBlock& part, DrawingGroup group, u32 groupStartCp) {
    m_part = &part;
    m_group = group;
    m_groupStartCp = groupStartCp;
    m_pending.clear();
    m_nextPending = 0;
    for (u32 index = 0; index < part.FloatingObjects().size(); ++index) m_pending.push_back(index);
    std::ranges::stable_sort(m_pending, {}, [&](u32 index) { return u16{part.FloatingObjects()[index].head.anchor}; });
}

std::optional<u32> CFDrawingObjects::NextAnchor() const {
    if (!m_part || m_nextPending >= m_pending.size()) return std::nullopt;
    return u16{m_part->FloatingObjects()[m_pending[m_nextPending]].head.anchor};
}

void CFDrawingObjects::TakeAnchor(u32 cp) {
    Require(m_part && m_nextPending < m_pending.size(), ErrorCode::kInternal);
    const HostFloatingView& item = m_part->FloatingObjects()[m_pending[m_nextPending++]];
    if (IsPicture(item.head)) AddPicture(item, cp - m_groupStartCp);
}

void CFDrawingObjects::AddPicture(const HostFloatingView& item, u32 cp) {
    const HostFloatingItem& head = item.head;
    const auto scaled = [](u32 length, u16 scale) {
        return static_cast<u32>(std::min<u64>(u64{length} * scale / 100, INT32_MAX));
    };
    const PictureSize size{scaled(head.width, head.scaleX), scaled(head.height, head.scaleY)};
    const std::optional<HostPicture> picture = ReadHostPicture(item.payload);
    std::optional<Blip> blip = picture ? BuildBlip(*picture, size) : std::nullopt;
    Vector<DrawingObject>& objects = m_objects[size_t(m_group)];
    DrawingObject object;
    object.shapeId = FirstObjectId(m_group) + static_cast<u32>(objects.size());
    object.anchorCp = cp;
    object.left = Clamped(i64{head.x} + head.wrapLeft);
    object.top = Clamped(i64{head.y} + head.wrapTop);
    object.right = Clamped(i64{object.left} + size.width);
    object.bottom = Clamped(i64{object.top} + size.height);
    object.wrapping = head.wrapping;
    object.alignment =
        head.flags & (HostFloatingItem::kAlignLeft | HostFloatingItem::kAlignRight | HostFloatingItem::kCentred);
    object.wrapDistances = {head.wrapLeft, head.wrapTop, head.wrapRight, head.wrapBottom};
    object.zOrder = head.zOrder;
    object.blipIndex = RegisterBlip(blip ? std::move(*blip) : PlaceholderBlip(size));
    const Vector<WString>& names = m_part->Names();
    const u32 nameId = head.nameId;
    if (nameId >= 1 && nameId <= names.size()) object.nameId = m_names.UniqueObjectName(names[nameId - 1]);
    objects.push_back(object);
}

// Equal pictures share one entry of the store.
u32 CFDrawingObjects::RegisterBlip(Blip blip) {
    for (size_t index = 0; index < m_blips.size(); ++index) {
        if (!SameBlip(m_blips[index].blip, blip)) continue;
        ++m_blips[index].references;
        return static_cast<u32>(index + 1);
    }
    m_blips.push_back({std::move(blip)});
    return static_cast<u32>(m_blips.size());
}

}  // namespace pvword::fltexp
