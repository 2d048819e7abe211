/*
 * Reads the drawing records of a document into a flat list of shapes, a list of stored pictures
 * and the page background, and ties the shapes to the text by their anchors. Read sets the default
 * shape, walks the records through ReadTopLevel and its helpers, then matches the two anchor
 * tables by shape id. When the containers cannot be walked or hold no shape, m_on is off and
 * ShapeAt finds nothing. In m_shapes a group comes before its members, which have higher levels;
 * ScaleGroupChildren relies on that order. Pictures are decoded one at a time by ReadFbse.
 */
#include "reader/content/office_art.h"

#include <algorithm>

#include "common/limits.h"
#include "platform/base/arithmetic.h"
#include "reader/content/blip_decode.h"

namespace pvword {
namespace {

constexpr u32 kPictureFrame = 75, kHostControl = 100, kOleShapeType = 201, kTextBoxType = 202;
constexpr u32 kRectangle = 1;
constexpr u16 kFspOle = 0x10, kFspBackground = 0x400;
constexpr u32 kFspaSize = sizeof(Fspa), kCpSize = 4;
constexpr u32 kSolidFill = 0;
constexpr u32 kLastColour = 0xFFFFFF;

// [MS-ODRAW] 2.2.40 OfficeArtFSP.
struct ArtFsp {
    le32 spid;
    le32 flags;
};
static_assert(sizeof(ArtFsp) == 8);

// Coordinates of the drawing records are bounded to this, far beyond any page (the largest is 22 inches, 31680
// twips) and small enough that the widths, heights and their doubles that layout works out fit in 32 bits.
constexpr i32 kMaxCoordinate = 1 << 28;

ShapeRect BoundedRect(i32 left, i32 top, i32 right, i32 bottom) {
    // Bounded edges give widths of at most 2^29 and doubles of 2^30, below the 2^31 that i32
    // cannot hold.
    const auto bound = [](i32 value) { return std::clamp(value, -kMaxCoordinate, kMaxCoordinate); };
    return {bound(left), bound(top), bound(right), bound(bottom)};
}

// A coordinate scaled by to / from (from not 0); one that would leave the bounds stays at them.
i32 ScaledCoordinate(i32 value, i32 to, i32 from) {
    // The 64-bit product shows whether the result fits before MulDiv is asked for it; 300 scaled
    // by 200 / 400 gives 150.
    const i64 exact = i64{value} * to / from;
    if (exact > kMaxCoordinate || exact < -kMaxCoordinate) return exact > 0 ? kMaxCoordinate : -kMaxCoordinate;
    return MulDiv(value, to, from);
}

struct ArtRect {
    lei32 left, top, right, bottom;

    ShapeRect Rect() const { return BoundedRect(left, top, right, bottom); }
};
static_assert(sizeof(ArtRect) == 16);

// The children of a container, each with its header; a child longer than what is left ends the walk.
template <class Visit>
bool ForEachChild(ByteReader records, Visit visit) {
    // The reader is a copy, so the caller's position does not move. A visitor that returns false
    // stops the walk, yet the result is still true: false is kept for a child that claims too
    // much. A rest too short for a header ends the walk as normal.
    while (records.Has(sizeof(ArtRecordHeader))) {
        const ArtRecordHeader head = records.Read<ArtRecordHeader>();
        if (!records.Has(head.length)) return false;
        if (!visit(head, records.Sub(head.length))) return true;
    }
    return true;
}

// The type alone does not make an OLE object: the FSP flag must be set too. A picture frame
// without it is a plain picture, and the other two types without it are drawn shapes.
u32 KindOf(u32 shapeType, u32 fspFlags) {
    const bool ole = (fspFlags & kFspOle) != 0;
    if (shapeType == kPictureFrame) return ole ? FI_SHAPE::kOleObject : FI_SHAPE::kPictureFrame;
    if ((shapeType == kHostControl || shapeType == kOleShapeType) && ole) return FI_SHAPE::kOleObject;
    return FI_SHAPE::kDrawn;
}

}  // namespace

void CFOfficeArt::Read(const OfficeArtSources& sources, CFThreadRecord* threadRecord) {
    m_document = sources.document;
    m_threadRecord = threadRecord;
    m_layoutInCell = sources.layoutInCell;
    m_ownWriter = sources.ownWriter;
    // Shapes take their flags from the default shape; a newer writer's shapes stand in their table cell unless they
    // say otherwise.
    m_defaults = FI_SHAPE::Defaults(m_layoutInCell);
    if (sources.dggInfo.size() < sizeof(ArtRecordHeader)) return;
    try {
        m_on = ReadTopLevel(ByteReader(sources.dggInfo)) && !m_shapes.empty();
        if (m_on) MatchShapeAnchors(sources.anchorsMain, false);
        if (m_on) MatchShapeAnchors(sources.anchorsHeaders, true);
    } catch (const CFError&) {
        m_on = false;  // drawings never fail a document
    }
}

// False when a container's child claims more than the container holds: the drawings are then switched off. A
// top-level record that claims too much only ends the walk.
bool CFOfficeArt::ReadTopLevel(ByteReader records) {
    while (records.Has(sizeof(ArtRecordHeader))) {
        const ArtRecordHeader head = records.Read<ArtRecordHeader>();
        if (!records.Has(head.length)) return true;
        ByteReader body = records.Sub(head.length);
        // Once a store has given pictures, a further drawing-group container is skipped, so
        // picture indexes stay those of the first.
        if (head.type == kArtDggContainer && m_blips.empty() && !ReadDggContainer(body)) return false;
        if (head.type == kArtDgContainer && !ReadDgContainer(body)) return false;
        // Garbage between containers is stepped over to the next byte that may begin a record.
        constexpr u8 kRecordTypeHigh = 0xF0;
        while (records.Has(sizeof(ArtRecordHeader)) && records.Rest()[3] < kRecordTypeHigh) records.Skip(1);
    }
    return true;
}

bool CFOfficeArt::ReadDggContainer(ByteReader records) {
    return ForEachChild(records, [&](const ArtRecordHeader& head, ByteReader body) {
        if (head.type == kArtBStoreContainer && head.length >= sizeof(ArtRecordHeader)) {
            ReadBlipStore(body.Rest());
        }
        // Options here change the default shape that ReadShape copies from, so they reach the
        // shapes read after this container.
        if (head.type == kArtOpt || head.type == kArtTertiaryOpt) ReadShapeOpt(m_defaults, body, head.Instance());
        return true;
    });
}

// The store's own count may be wrong; its children are what it holds.
void CFOfficeArt::ReadBlipStore(ByteSpan store) {
    ByteReader children(store);
    while (children.Has(sizeof(ArtRecordHeader))) {
        const size_t start = children.Position();
        const ArtRecordHeader head = children.Read<ArtRecordHeader>();
        if (!children.Has(head.length)) return;
        children.Skip(head.length);
        // The header is kept with the entry, because ReadFbse reads it again to check the type.
        m_blips.push_back(store.subspan(start, children.Position() - start));
    }
}

bool CFOfficeArt::ReadDgContainer(ByteReader records) {
    return ForEachChild(records, [&](const ArtRecordHeader& head, ByteReader body) {
        if (head.type == kArtSpgrContainer && head.length >= sizeof(ArtRecordHeader)) ReadShapeGroup(body, 1, 0);
        if (head.type == kArtSpContainer && !m_backgroundFound) ReadBackgroundCandidate(body);
        return true;
    });
}

// A shape of the drawing outside its groups may be the page background: a solidly filled rectangle.
void CFOfficeArt::ReadBackgroundCandidate(ByteReader records) {
    bool qualifies = true;
    FI_SHAPE background;
    background.effectiveFill = FI_SHAPE::kNoFill;
    ForEachChild(records, [&](const ArtRecordHeader& head, ByteReader body) {
        if (head.type == kArtFsp) {
            if (head.Instance() != kRectangle) qualifies = false;
            if (!body.Has(sizeof(ArtFsp))) return false;
            if (body.Read<ArtFsp>().flags & kFspBackground) m_backgroundFound = true;
            return !(m_backgroundFound && !qualifies);
        }
        if (head.type != kArtOpt && head.type != kArtTertiaryOpt) return true;
        background.effectiveFill = background.fillColor = FI_SHAPE::kNoFill;
        ReadShapeOpt(background, body, head.Instance());
        qualifies = background.fillType == kSolidFill && background.Has(FI_SHAPE::kFilled) &&
                    background.fillColor <= kLastColour;
        if (qualifies) background.effectiveFill = background.fillColor;
        if (background.Has(FI_SHAPE::kBackground)) m_backgroundFound = true;
        return !background.Has(FI_SHAPE::kBackground);
    });
    // The found flag alone stops the search in ReadDgContainer; the colour is stored just when the
    // fill also qualifies.
    if (m_backgroundFound && qualifies) {
        m_background = background.effectiveFill <= kLastColour ? background.effectiveFill : FI_SHAPE::kNoFill;
    }
}

void CFOfficeArt::ReadShapeGroup(ByteReader records, u32 level, u32 parent) {
    // The recursion is bounded by kMaxGroupDepth; a group nested deeper is dropped with its
    // members.
    if (level > kMaxGroupDepth) return;
    const u32 group = static_cast<u32>(m_shapes.size());
    // The group's place is taken before its members are read, so that it comes first and they can
    // name it as parent. Nested calls may move the list's storage, so the entry is reached by
    // index and not through a reference.
    m_shapes.push_back(FI_SHAPE::Defaults(m_layoutInCell));
    bool first = true;
    ForEachChild(records, [&](const ArtRecordHeader& head, ByteReader body) {
        if (head.type == kArtSpgrContainer) ReadShapeGroup(body, level + 1, group);
        if (head.type != kArtSpContainer) return true;
        ShapeRect groupRect;
        std::optional<FI_SHAPE> shape = ReadShape(body, level, group, groupRect);
        if (!shape) return true;
        // At level 2, the first shape becomes the nested group's own entry at level 1, and the
        // later ones its members at level 2.
        if (first) {
            // The group's own description comes first.
            shape->level = level - 1;
            shape->parent = parent;
            shape->child = groupRect;
            shape->flags |= FI_SHAPE::kGroup;
            m_shapes[group] = *shape;
            first = false;
        } else {
            if (shape->shapeType == kTextBoxType && shape->kind == FI_SHAPE::kDrawn) shape->flags |= FI_SHAPE::kTextBox;
            m_shapes.push_back(std::move(*shape));
        }
        return true;
    });
}

std::optional<FI_SHAPE> CFOfficeArt::ReadShape(ByteReader records, u32 level, u32 parent, ShapeRect& groupRect) const {
    FI_SHAPE shape = FI_SHAPE::Defaults(m_layoutInCell);
    shape.level = level;
    shape.parent = parent;
    // From m_defaults just the flags, fill colour and fill type are taken over; the drawing
    // group's options may have changed them.
    shape.flags = m_defaults.flags;
    shape.fillColor = m_defaults.fillColor;
    shape.fillType = m_defaults.fillType;
    ForEachChild(records, [&](const ArtRecordHeader& head, ByteReader body) {
        if (head.type == kArtFspgr && body.Has(sizeof(ArtRect))) groupRect = body.Read<ArtRect>().Rect();
        if (head.type == kArtFsp && body.Has(sizeof(ArtFsp))) {
            const ArtFsp fsp = body.Read<ArtFsp>();
            shape.spid = fsp.spid;
            shape.shapeType = head.Instance();
            shape.kind = KindOf(shape.shapeType, fsp.flags);
        }
        if (head.type == kArtOpt || head.type == kArtTertiaryOpt) ReadShapeOpt(shape, body, head.Instance());
        // A child anchor is in the coordinates of the group; for a shape with an FSPA,
        // MatchShapeAnchors replaces it later.
        if (head.type == kArtChildAnchor && body.Has(sizeof(ArtRect))) shape.anchor = body.Read<ArtRect>().Rect();
        return true;
    });
    // Anchors find their shape by this id, so a shape without one is left out.
    if (shape.spid == 0) return std::nullopt;
    // Type, flag and colour can come from different records, so the effective fill is settled
    // after the walk.
    if (shape.fillType == kSolidFill && shape.Has(FI_SHAPE::kFilled)) shape.effectiveFill = shape.fillColor;
    return shape;
}

// [MS-DOC] PlcfSpa: the CPs of the anchors, then one FSPA each.
void CFOfficeArt::MatchShapeAnchors(ByteSpan plc, bool headers) {
    // This also keeps the subtraction below from wrapping. With the 26 bytes of an FSPA, a table
    // of 64 bytes holds (64 - 4) / 30 = 2 anchors, and the first FSPA stands at byte 12.
    if (plc.size() <= kFspaSize) return;
    const u32 count = static_cast<u32>((plc.size() - kCpSize) / (kCpSize + kFspaSize));
    ByteReader cps(plc);
    ByteReader fspas = cps.At(u64{count + 1} * kCpSize);
    Vector<ShapeAnchor>& anchors = headers ? m_anchorsHeaders : m_anchorsMain;
    for (u32 i = 0; i < count; ++i) {
        const ShapeAnchor anchor{cps.U32(), fspas.Read<Fspa>()};
        // An anchor is kept even if no shape has its id; ShapeAt then finds the anchor but returns
        // nothing.
        anchors.push_back(anchor);
        for (size_t at = 0; at < m_shapes.size(); ++at) {
            FI_SHAPE& shape = m_shapes[at];
            if (shape.spid != anchor.fspa.spid) continue;
            shape.flags |= FI_SHAPE::kAnchored;
            shape.fspa = anchor.fspa;
            shape.anchor =
                BoundedRect(anchor.fspa.xaLeft, anchor.fspa.yaTop, anchor.fspa.xaRight, anchor.fspa.yaBottom);
            shape.wrapMode = Fspa::kWr.Of(anchor.fspa.flags);
            if (headers && !m_ownWriter) shape.wrapMode = FI_SHAPE::kNoWrapping;
            // For a group, child is the coordinate space of its members; when the anchor's size
            // differs, they are scaled to match it.
            const bool resized =
                shape.anchor.Width() != shape.child.Width() || shape.anchor.Height() != shape.child.Height();
            if (shape.Has(FI_SHAPE::kGroup) && resized) ScaleGroupChildren(m_shapes, at);
            break;
        }
    }
}

std::optional<u32> CFOfficeArt::ShapeAt(bool headers, u32 cp) const {
    if (!m_on) return std::nullopt;
    for (const ShapeAnchor& anchor : headers ? m_anchorsHeaders : m_anchorsMain) {
        if (anchor.cp != cp) continue;
        for (u32 at = 0; at < m_shapes.size(); ++at) {
            if (m_shapes[at].spid == anchor.fspa.spid) return at;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

bool CFOfficeArt::ReadFbse(CFBlipEntry& entry, u32 index) const {
    if (index == 0 || index > m_blips.size()) return false;
    ByteReader record(m_blips[index - 1]);
    const ArtRecordHeader head = record.Read<ArtRecordHeader>();
    if (head.type != kArtFbse || head.length < sizeof(ArtFbse)) return false;
    const ArtFbse fbse = record.Read<ArtFbse>();
    if (fbse.cbName != 0 && entry.name.empty() && record.Has(3)) entry.name = Utf16UpToNul(record.Rest());
    // An offset of 0 stands for an entry without picture data; the range is checked before the
    // document is read.
    if (fbse.foDelay == 0 || !m_document.Has(fbse.foDelay, fbse.size)) return false;
    Bytes gathered;
    ByteReader blip(m_document.Read(fbse.foDelay, fbse.size, gathered));
    return DecodeBlip(entry, blip, m_threadRecord);
}

void ScaleGroupChildren(Vector<FI_SHAPE>& shapes, size_t group) {
    FI_SHAPE& owner = shapes[group];
    // The sizes are taken before anything is scaled, because scaling owner.child changes the
    // divisor.
    const i32 w = owner.anchor.Width(), h = owner.anchor.Height();
    const i32 cw = owner.child.Width(), ch = owner.child.Height();
    if (cw == 0 || ch == 0) return;  // a group without extent cannot be scaled
    const auto scale = [&](ShapeRect& rect) {
        rect = {ScaledCoordinate(rect.left, w, cw), ScaledCoordinate(rect.top, h, ch),
                ScaledCoordinate(rect.right, w, cw), ScaledCoordinate(rect.bottom, h, ch)};
    };
    scale(owner.child);
    // The members follow their group with higher levels, so the first shape at the group's own
    // level or a lower one ends the loop.
    for (size_t at = group + 1; at < shapes.size() && shapes[at].level > owner.level; ++at) {
        scale(shapes[at].anchor);
        // A nested group's coordinate space shrinks or grows with its anchor, so that the two keep
        // their relation.
        if (shapes[at].Has(FI_SHAPE::kGroup)) scale(shapes[at].child);
    }
}

}  // namespace pvword
