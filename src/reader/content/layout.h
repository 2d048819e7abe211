#pragma once

#include <optional>

#include "reader/content/shape.h"

// Where a floating shape goes in the host, which knows no pages: a position relative to the column of the paragraph
// that anchors it, worked out from Word's positioning properties and the page of the anchor's section.
namespace pvword {

struct PageGeometry {
    i32 width = 12240, height = 15840;
    i32 left = 1800, right = 1800, top = 1440, bottom = 1440;  // margins

    i32 TextWidth() const { return std::max(width - left - right, 0); }
};

struct ParagraphIndents {
    i32 left = 0, right = 0;
};

struct ShapePosition {
    i32 x = 0, y = 0;
    u16 alignment = 0;  // HostFloatingItem alignment flags
    // A position relative to the page, which the paragraph stacking rule settles; y is then the paragraph's.
    std::optional<i32> pagePosition;
};

// The table cell that holds a shape's anchor, in twips within the column: its edges, borders and padding.
struct AnchorCell {
    i32 left = 0, width = 0;
    i32 leftBorder = 0, rightBorder = 0;
    i32 leftPadding = 0, topPadding = 0, rightPadding = 0;
    bool firstParagraph = false;  // the anchor is the cell's first position

    i32 ContentLeft() const { return leftBorder + leftPadding + left; }
    i32 ContentRight() const { return std::max(left + width - rightPadding - rightBorder, ContentLeft()); }
};

// The position of a shape; one anchored in a table cell stands out from the cell's content, or within the cell
// when the shape is laid out in it.
ShapePosition PositionShape(const FI_SHAPE& shape, const PageGeometry& page, ParagraphIndents indents,
                            const AnchorCell* cell = nullptr);

// Shapes anchored in one paragraph at page positions keep their distances: the topmost sits at the paragraph and
// the others below it. One per part.
class CFParagraphStacking {
public:
    // The y of a shape with a page position, anchored at the text position; earlier shapes of the same paragraph
    // that now lie too high are moved down through `moveEarlier`.
    template <class MoveEarlier>
    i32 Stack(u32 anchor, i32 y, i32 page, MoveEarlier moveEarlier) {
        if (!m_anchor || *m_anchor != anchor) {
            m_anchor = anchor;
            m_reference = page;
            return y;
        }
        const i32 d = page - m_reference;
        if (d >= 0) return y + d;
        moveEarlier(-d);
        m_reference = page;
        return y;
    }
    void Reset() { m_anchor.reset(); }

private:
    std::optional<u32> m_anchor;
    i32 m_reference = 0;
};

}  // namespace pvword
