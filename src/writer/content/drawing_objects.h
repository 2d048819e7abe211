#pragma once

#include <optional>

#include "hostblock/text_block.h"
#include "writer/content/ole_object_writer.h"
#include "writer/content/picture_blip.h"
#include "writer/host/links.h"
#include "writer/host/object_items.h"
#include "writer/host/text_frames.h"

// The objects that float over the page: collected from the host's lists of floating items as the text walk
// reaches their anchors, and kept, with the pictures they show, until the drawing is written after the text.
// Text boxes and embedded objects also have a story of their own in the text-box document ([MS-DOC] ccpTxbx):
// a box its text, an object its EMBED field.
namespace pvword::fltexp {

// The two drawings of a Word document: the main text's and the headers'.
enum class DrawingGroup : u8 { kMain, kHeaders };
constexpr size_t kDrawingGroupCount = 2;

enum class DrawingKind : u8 { kPicture, kObject, kTextFrame };

struct DrawingObject {
    DrawingKind kind = DrawingKind::kPicture;
    u32 shapeId = 0;
    u32 anchorCp = 0;  // of its 0x08 character, from the start of its story group
    i32 left = 0;      // twips, from the anchor paragraph's column
    i32 top = 0;
    i32 right = 0;
    i32 bottom = 0;
    u16 wrapping = 0;  // a HostFloatingItem::Wrapping
    u16 alignment = 0;
    std::array<u16, 4> wrapDistances{};  // left, top, right, bottom
    i32 zOrder = 0;
    u32 blipIndex = 0;     // 1-based into the BLIP store
    u32 nameId = 0;        // in the object names' pool
    u16 transparency = 0;  // 0 opaque to 255
    // Of text boxes and embedded objects: 0x10000 times the 1-based place of its story among its drawing's.
    u32 textBoxId = 0;
    u32 storyStart = 0;  // CPs of its story, from the start of its text-box document
    u32 storyEnd = 0;
    TextFrame frame;         // a text box's parts and look
    StyleIdMap frameStyles;  // its styles' ids to the document's
    u32 objectNumber = 0;    // an embedded object's storage "_%u"
    WString progId;
    u32 pictureOffset = 0;  // of its record in "Data"
    WString linkedFile;     // of a picture that only names its file, relative to the document's base; it has no BLIP

    bool HasStory() const { return kind != DrawingKind::kPicture; }
};

// A floating item as the object table would hold it, for writing it in the line.
HostItemView InlineItemOf(const HostFloatingView& item);

// One picture of the document's BLIP store and how many shapes show it.
struct BlipEntry {
    Blip blip;
    u32 references = 1;
    u32 foDelay = 0;  // where it was written in "WordDocument"
};

class CFDrawingObjects {
public:
    CFDrawingObjects(CFObjectNames& names, CFOleObjectWriter& objects, const CFHostStyles& styles,
                     const CFLinkBase& links)
        : m_names(names), m_oleObjects(objects), m_styles(styles), m_links(links) {}

    // A part of a story group that begins at `groupStartCp` is written: its floating items wait for their
    // anchors until it ends.
    void StartPart(const CFTextBlock& part, DrawingGroup group, u32 groupStartCp);
    void EndPart() { m_part = nullptr; }
    // The part position of the next anchor that is due, or none.
    std::optional<u32> NextAnchor() const;
    // The next due item, which the walk then writes.
    const HostFloatingView& TakeDue();
    // The item joins the drawing, anchored at this CP; false when it is nothing that a drawing shows.
    bool Anchor(const HostFloatingView& item, u32 cp);

    const Vector<DrawingObject>& Objects(DrawingGroup group) const { return m_objects[size_t(group)]; }
    Vector<DrawingObject>& Objects(DrawingGroup group) { return m_objects[size_t(group)]; }
    bool HasStories(DrawingGroup group) const;
    Vector<BlipEntry>& Blips() { return m_blips; }
    const CFObjectNames& Names() const { return m_names; }
    bool Empty() const { return m_objects[0].empty() && m_objects[1].empty(); }
    // The shape ids that each drawing begins with: its group shape, then its objects. The headers' drawing begins at
    // 2048, or at the next multiple of 256 after the main drawing's last id when that reaches so far: the main text is
    // written, and its drawing complete, before the headers.
    u32 FirstShapeId(DrawingGroup group) const;
    // The main drawing's background shape comes before its objects.
    u32 FirstObjectId(DrawingGroup group) const { return FirstShapeId(group) + (group == DrawingGroup::kMain ? 2 : 1); }

private:
    DrawingObject Placed(const HostFloatingItem& head, u32 cp) const;
    bool AddPicture(const HostFloatingView& item, DrawingObject object);
    bool AddObject(const HostFloatingView& item, DrawingObject object);
    bool AddTextFrame(const HostFloatingView& item, DrawingObject object);
    void Add(DrawingObject object);
    u32 RegisterBlip(Blip blip);

    CFObjectNames& m_names;
    CFOleObjectWriter& m_oleObjects;
    const CFHostStyles& m_styles;
    const CFLinkBase& m_links;
    const CFTextBlock* m_part = nullptr;
    DrawingGroup m_group = DrawingGroup::kMain;
    u32 m_groupStartCp = 0;
    Vector<u32> m_pending;  // indices of the part's floating items, by anchor
    size_t m_nextPending = 0;
    std::array<Vector<DrawingObject>, kDrawingGroupCount> m_objects;
    Vector<BlipEntry> m_blips;
};

}  // namespace pvword::fltexp
