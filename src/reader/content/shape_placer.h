#pragma once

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

// Puts the floating pictures of the drawings into the parts that anchor them: as floating items laid out against
// their paragraph, or as inline pictures where the shape stands in the line.
class CFShapePlacer {
public:
    CFShapePlacer(CFOfficeArt& art, const CFPictureReader& pictures) : m_art(art), m_pictures(pictures) {}

    void InsertAnchoredShapes(CFPartBuilder& builder, const AnchorContext& context);
    // The z-order of the floating objects of the main text, once all its parts are filed.
    void AssignStackingOrder(Vector<HostTextBlock>& mainParts) const;

private:
    struct Placed {
        u32 part;
        u32 item;
        u32 shape;
        bool behind;
        bool wrapping;
    };

    std::optional<CFBlipEntry> PictureOf(FI_SHAPE& shape) const;
    void PlaceFloating(CFPartBuilder& builder, const AnchorContext& context, u32 index, const CFBlipEntry& entry);
    i32 StackOnParagraph(CFPartBuilder& builder, u32 anchor, i32 y, i32 page);

    CFOfficeArt& m_art;
    const CFPictureReader& m_pictures;
    Vector<Placed> m_placed;
    // The paragraph stacking of the part being built.
    u32 m_stackingPart = 0xFFFFFFFF;
    CFParagraphStacking m_stacking;
    Vector<u32> m_stackedItems;
};

}  // namespace pvword
