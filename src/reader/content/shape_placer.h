#pragma once

#include "hostblock/object_record.h"
#include "pvword/platform.h"
#include "reader/content/layout.h"
#include "reader/content/office_art.h"
#include "reader/content/picture_reader.h"
#include "reader/text/part_builder.h"

namespace pvword {

// What the walker knows at a character 0x08.
struct AnchorContext {
    bool headers = false;  // the anchor lies in a header story; else in the main text
    u32 cp = 0;            // relative to the start of its story kind's anchor table
    PageGeometry page;
    ParagraphIndents indents;
    bool inTable = false;
    u32 mainPart = 0;  // the number of main parts filed before this one
};

// A text box's story within the story of all text boxes ([MS-DOC] PlcftxbxTxt), CPs relative to its start.
struct TextBoxStory {
    u32 start = 0;
    u32 end = 0;  // where the next begins; its last character is the box's final paragraph mark
    u32 spid = 0;
    bool reusable = false;  // a spare, belonging to no shape
};

// Where the finished parts of text-box stories go.
class ShapePartSink {
public:
    virtual void StoreShapePart(HostTextBlock block) = 0;

protected:
    ~ShapePartSink() = default;
};

// Puts the floating pictures of the drawings into the parts that anchor them: as floating items laid out against
// their paragraph, or as inline pictures where the shape stands in the line.
class CFShapePlacer final : public ShapePartSink {
public:
    CFShapePlacer(CFOfficeArt& art, const CFPictureReader& pictures) : m_art(art), m_pictures(pictures) {}

    void InsertAnchoredShapes(CFPartBuilder& builder, const AnchorContext& context);
    // The z-order of the floating objects of the main text, once all its parts are filed.
    void AssignStackingOrder(Vector<HostTextBlock>& mainParts) const;

    // --- Text boxes (shape_text.cpp) ---
    void ReadTextBoxes(ByteSpan plc);
    bool HasTextBoxes() const { return !m_textBoxes.empty(); }
    // The first text box that starts at or after the CP of the text-box story.
    std::optional<TextBoxStory> NextTextBox(u32 cp) const;
    // Makes the text box's shape the one whose text is read; false when the box's text is not wanted. The width
    // is the room for its text.
    bool SelectTextBox(const TextBoxStory& box, u32& width);
    void StoreShapePart(HostTextBlock block) override;
    // Puts the text boxes into the main parts that anchor them, each as a document of its own.
    // The host window, when there is one, tells the least size of each box's text.
    void PlaceTextBoxes(Vector<HostTextBlock>& mainParts, const CFObjectRecord& documentRecord, HWND window = nullptr);

private:
    struct Placed {
        u32 part;
        u32 item;
        u32 shape;
        bool behind;
        bool wrapping;
    };

    // A text box waiting for its text, which is read after the main text.
    struct PendingTextBox {
        u32 part;
        u32 shape;
        HostFloatingItem head;
        std::optional<u32> inlineItem;  // a text box that stands in the line: its item in the part's object table
    };

    void InsertShape(CFPartBuilder& builder, const AnchorContext& context, u32 index, ShapePosition at);
    void InsertGroupMembers(CFPartBuilder& builder, const AnchorContext& context, u32 group, ShapePosition at,
                            u32 depth);
    static void CoverGroup(FI_SHAPE& member, ShapePosition memberAt, const FI_SHAPE& group, ShapePosition at);
    std::optional<CFBlipEntry> PictureOf(FI_SHAPE& shape) const;
    HostFloatingItem FloatingHead(const FI_SHAPE& shape, u32 anchor, ShapePosition at) const;
    void PlaceFloating(CFPartBuilder& builder, const AnchorContext& context, u32 index, const CFBlipEntry& entry,
                       ShapePosition at);
    i32 StackOnParagraph(CFPartBuilder& builder, u32 anchor, i32 y, i32 page);
    void AddTextBox(CFPartBuilder& builder, const AnchorContext& context, u32 index, ShapePosition at);
    void PlaceObjectItems(Vector<HostTextBlock>& mainParts) const;
    Bytes NestedDocument(const FI_SHAPE& shape, const Vector<HostTextBlock>& parts,
                         const CFObjectRecord& documentRecord) const;

    CFOfficeArt& m_art;
    const CFPictureReader& m_pictures;
    Vector<Placed> m_placed;
    // The paragraph stacking of the part being built.
    u32 m_stackingPart = 0xFFFFFFFF;
    CFParagraphStacking m_stacking;
    Vector<u32> m_stackedItems;
    Vector<TextBoxStory> m_textBoxes;
    Vector<PendingTextBox> m_pendingTextBoxes;
    HashMap<u32, Vector<HostTextBlock>> m_shapeParts;  // by shape index
    // Objects drawn as shapes: the item that their text's EMBED field gave, and where their picture was placed.
    HashMap<u32, HostItem> m_objectItems;  // by shape index
    Vector<Placed> m_objectPictures;
    std::optional<u32> m_currentShape;
};

}  // namespace pvword
