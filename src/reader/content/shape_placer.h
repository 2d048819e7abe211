#pragma once

#include "hostblock/object_record.h"
#include "pvword/platform.h"
#include "reader/content/layout.h"
#include "reader/content/office_art.h"
#include "reader/content/picture_reader.h"
#include "reader/text/part_builder.h"

namespace pvword {

// Where the part being built will be filed: in the main text, or in a header or footer story of a section.
struct PartPlace {
    bool header = false;
    u32 section = 0;    // of a header or footer
    u32 storyKind = 0;  // which header or footer of the section
    u32 index = 0;      // the number of parts filed before this one in the same list
};

// What the walker knows at a character 0x08.
struct AnchorContext {
    bool headers = false;  // the anchor lies in a header story; else in the main text
    u32 cp = 0;            // relative to the start of its story kind's anchor table
    PageGeometry page;
    ParagraphIndents indents;
    bool inTable = false;
    PartPlace part;
};

// The filed parts that anchor text boxes, found again once all stories are read.
class AnchorParts {
public:
    // The part at the place, to be edited; none when no part was filed there.
    virtual HostTextBlock* Part(const PartPlace& place) = 0;

protected:
    ~AnchorParts() = default;
};

// The main parts alone.
class MainAnchorParts final : public AnchorParts {
public:
    explicit MainAnchorParts(Vector<HostTextBlock>& parts) : m_parts(parts) {}
    HostTextBlock* Part(const PartPlace& place) override {
        return !place.header && place.index < m_parts.size() ? &m_parts[place.index] : nullptr;
    }

private:
    Vector<HostTextBlock>& m_parts;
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
class CFShapePlacer final : public ShapePartSink, public ShapePictureSource {
public:
    CFShapePlacer(CFOfficeArt& art, const CFPictureReader& pictures) : m_art(art), m_pictures(pictures) {}

    // The shape anchored at the context's CP. True when it reaches the host: as items of the part, or as a text box,
    // which every text box of the drawing becomes once the text boxes are read. Whether another drawn shape has
    // text to show is not known yet.
    bool InsertAnchoredShapes(CFPartBuilder& builder, const AnchorContext& context);
    // The z-order of the floating objects, once all parts are filed and their text boxes placed: the main text's
    // parts are numbered together, each header or footer story of a section on its own.
    void AssignStackingOrder(AnchorParts& parts) const;

    // --- Text boxes (shape_text.cpp) ---
    // The text boxes of the main text's drawing, or of the headers' ([MS-DOC] PlcfHdrtxbxTxt).
    void ReadTextBoxes(ByteSpan plc, bool headers = false);
    bool HasTextBoxes() const { return !m_textBoxes.empty() || !m_headerTextBoxes.empty(); }
    bool HasHeaderTextBoxes() const { return !m_headerTextBoxes.empty(); }
    // The first text box that starts at or after the CP of the main or the headers' text-box story.
    std::optional<TextBoxStory> NextTextBox(u32 cp, bool headers = false) const;
    // Makes the text box's shape the one whose text is read; false when the box's text is not wanted. The width
    // is the room for its text.
    bool SelectTextBox(const TextBoxStory& box, u32& width);
    void StoreShapePart(HostTextBlock block) override;
    // An inline picture that its own drawing records name: the item of the part's object table.
    void NameInlinePicture(const PartPlace& part, u32 item, WString name);
    // The BLIP of the shape whose text is being read.
    bool ReadShapePicture(CFBlipEntry& entry) const override;
    // The object that an EMBED field in the text of the current shape names.
    void SetEmbeddedObject(ObjectKind kind, u32 position);
    // Puts the text boxes into the parts that anchor them, each as a document of its own, and gives the objects of
    // named shapes their names. The host window, when there is one, tells the least size of each box's text.
    void PlaceTextBoxes(AnchorParts& parts, const CFObjectRecord& documentRecord, HWND window = nullptr);
    void PlaceTextBoxes(Vector<HostTextBlock>& mainParts, const CFObjectRecord& documentRecord) {
        MainAnchorParts parts(mainParts);
        PlaceTextBoxes(parts, documentRecord);
    }

private:
    struct Placed {
        PartPlace part;
        u32 item;
        u32 shape;
        bool behind;
        bool wrapping;
    };

    // An object with a name, which goes into the name list of the part that holds it.
    struct NamedObject {
        PartPlace part;
        u32 item;  // in the part's floating objects, or in its object table
        bool floating;
        WString name;
    };

    // A shape anchored in a table, whose position waits for its cell, which the row's end gives.
    struct CellAnchor {
        PageGeometry page;
        ParagraphIndents indents;
    };
    struct CellPicture {
        PartPlace part;
        u32 item;  // in the part's floating objects
        u32 shape;
        CellAnchor anchor;
    };

    // A text box waiting for its text, which is read after the main text.
    struct PendingTextBox {
        PartPlace part;
        u32 shape;
        HostFloatingItem head;
        std::optional<u32> inlineItem;  // a text box that stands in the line: its item in the part's object table
        std::optional<CellAnchor> cell;
    };

    void InsertShape(CFPartBuilder& builder, const AnchorContext& context, u32 index, ShapePosition at);
    // A group around which the text wraps, and its member whose wrap area grows to keep the text clear of it.
    struct GroupCover {
        FI_SHAPE group;
        ShapePosition at;
        std::optional<u32> member;
    };
    void InsertGroupMembers(CFPartBuilder& builder, const AnchorContext& context, u32 group, ShapePosition at,
                            const GroupCover& cover, u32 depth);
    std::optional<u32> CoveringMember(u32 group, bool headers) const;
    bool Shows(FI_SHAPE& member, bool headers) const;
    static void CoverGroup(FI_SHAPE& member, ShapePosition memberAt, const FI_SHAPE& group, ShapePosition at);
    std::optional<CFBlipEntry> PictureOf(FI_SHAPE& shape) const;
    HostFloatingItem FloatingHead(const FI_SHAPE& shape, u32 anchor, ShapePosition at) const;
    void PlaceFloating(CFPartBuilder& builder, const AnchorContext& context, u32 index, const CFBlipEntry& entry,
                       ShapePosition at);
    i32 StackOnParagraph(CFPartBuilder& builder, u32 anchor, i32 y, i32 page);
    void StoreObjectOfShape(HostTextBlock& block);
    void AddTextBox(CFPartBuilder& builder, const AnchorContext& context, u32 index, ShapePosition at);
    void PlaceObjectItems(AnchorParts& parts) const;
    void NoteName(const PartPlace& part, u32 item, bool floating, u32 shape);
    void PlaceInCell(HostFloatingItem& head, const HostTextBlock& part, u32 shape, const CellAnchor& anchor) const;
    void PlaceCellPictures(AnchorParts& parts) const;
    void NameObjects(AnchorParts& parts) const;
    Bytes NestedDocument(const FI_SHAPE& shape, const Vector<HostTextBlock>& parts,
                         const CFObjectRecord& documentRecord) const;

    CFOfficeArt& m_art;
    const CFPictureReader& m_pictures;
    Vector<Placed> m_placed;
    // The paragraph stacking of the part being built.
    u32 m_stackingPart = 0xFFFFFFFF;
    CFParagraphStacking m_stacking;
    Vector<u32> m_stackedItems;  // in the part's floating objects
    Vector<u32> m_stackedBoxes;  // in the pending text boxes
    Vector<TextBoxStory> m_textBoxes;
    Vector<TextBoxStory> m_headerTextBoxes;
    Vector<PendingTextBox> m_pendingTextBoxes;
    Vector<NamedObject> m_named;
    Vector<CellPicture> m_cellPictures;
    HashMap<u32, Vector<HostTextBlock>> m_shapeParts;  // by shape index
    // Objects drawn as shapes: the item that their text's EMBED field gave, and where their picture was placed.
    HashMap<u32, HostItem> m_objectItems;         // by shape index
    HashMap<u32, EmbeddedObject> m_shapeObjects;  // by shape index: what their EMBED fields name
    Vector<Placed> m_objectPictures;
    std::optional<u32> m_currentShape;
};

}  // namespace pvword
