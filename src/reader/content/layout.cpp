/*
 * Converts Word's placement of a floating shape, which may refer to margins, page or text, into an
 * offset from the anchoring paragraph's column. PositionShape sets x first, through the cell rules
 * if the shape is laid out in its table cell and the column rules otherwise, then the vertical
 * place. A place that depends on the page goes into pagePosition and leaves y at 0 for the
 * stacking rule to settle; for a shape in the first paragraph of its cell that can be replaced by
 * an offset within the cell.
 */
#include "reader/content/layout.h"

#include <algorithm>

#include "hostblock/object_records.h"

namespace pvword {
namespace {

// [MS-ODRAW] posh and posv, and the references of posrelh and posrelv.
enum Align : u32 { kAbsolute = 0, kStart = 1, kCentre = 2, kEnd = 3, kInside = 4, kOutside = 5 };
enum Relative : u32 { kMargin = 0, kPage = 1, kColumnOrText = 2 };
// FSPA bx and by.
enum Reference : u32 { kRefMargin = 0, kRefPage = 1, kRefColumnOrParagraph = 2 };

// Inside and outside depend on left and right pages, which the host does not have, so they count
// as start and end.
bool IsStart(u32 align) { return align == kStart || align == kInside; }
bool IsEnd(u32 align) { return align == kEnd || align == kOutside; }

void PositionHorizontally(const FI_SHAPE& shape, const PageGeometry& page, ParagraphIndents indents,
                          const AnchorCell* cell, ShapePosition& at) {
    // In the sums below x and w are the shape's left edge and width, p and q the paragraph's
    // indents, T the text width, L the left margin and W the page width.
    const ShapeRect rect = shape.Outer();
    const i32 x = rect.left, w = rect.Width(), p = indents.left, q = indents.right;
    const i32 T = page.TextWidth(), L = page.left, W = page.width;
    // Inside a table the cell's content stands where the column would; c is its offset.
    const i32 c = cell != nullptr ? cell->ContentLeft() : 0;
    const i32 column = cell != nullptr ? cell->ContentRight() : T;
    const i32 R = shape.Has(FI_SHAPE::kGroup) ? 0 : static_cast<i32>(shape.wrapDistances[2]);
    const bool anchored = shape.Has(FI_SHAPE::kAnchored);
    at.x = p;
    if (shape.posrelh > kColumnOrText) return;
    if (shape.posh == kAbsolute) {
        if (!anchored) return;
        // An absolute position follows the reference in the FSPA, not posrelh. With L 1800, no
        // cell and x 2000, a margin reference gives 2000 and a page reference 200.
        const u32 bx = Fspa::kBx.Of(shape.fspa.flags);
        at.x = bx == kRefMargin ? x - c : bx == kRefPage ? x - (L + c) : bx == kRefColumnOrParagraph ? x : p;
        return;
    }
    u16 flag = 0;
    if (shape.posrelh == kMargin) {
        // On the default page T is 8640, so a shape 2640 wide is centred at (8640 - 2640) / 2 =
        // 3000; at the end it stands at 6000 less its right wrap distance.
        at.x = IsStart(shape.posh)     ? x - c
               : shape.posh == kCentre ? (T - w) / 2 - c
               : IsEnd(shape.posh)     ? T - w - c - R
                                       : p;
    } else if (shape.posrelh == kPage) {
        at.x = IsStart(shape.posh)     ? x - (L + c)
               : shape.posh == kCentre ? (W - w) / 2 - (L + c)
               : IsEnd(shape.posh)     ? W - w - (L + c) - R
                                       : p;
    } else {
        if (IsStart(shape.posh)) at.x = p, flag = HostFloatingItem::kAlignLeft;
        if (shape.posh == kCentre) at.x = (column - 2 * q - w - c) / 2, flag = HostFloatingItem::kCentred;
        if (IsEnd(shape.posh)) at.x = -w - c - q + column, flag = HostFloatingItem::kAlignRight;
    }
    // A group keeps the x worked out above but gets no alignment flag.
    if (!shape.Has(FI_SHAPE::kGroup)) at.alignment = flag;
}

// A shape laid out in its cell stands within the cell's content (A wide) rather than the column.
void PositionInCell(const FI_SHAPE& shape, const PageGeometry& page, ParagraphIndents indents, const AnchorCell& cell,
                    ShapePosition& at) {
    const ShapeRect rect = shape.Outer();
    const i32 x = rect.left, w = rect.Width(), p = indents.left;
    const i32 L = page.left, Lp = cell.leftPadding, Rp = cell.rightPadding;
    const i32 R = shape.Has(FI_SHAPE::kGroup) ? 0 : static_cast<i32>(shape.wrapDistances[2]);
    // The width left for content: a cell 5000 wide with paddings of 108 and no borders gives 4784.
    const i32 A = cell.width - Rp - Lp - cell.rightBorder - cell.leftBorder;
    at.x = p;
    if (shape.posh == kAbsolute) {
        if (!shape.Has(FI_SHAPE::kAnchored) || shape.posrelh > kColumnOrText) return;
        const u32 bx = Fspa::kBx.Of(shape.fspa.flags);
        at.x = bx == kRefMargin ? x : bx == kRefPage ? x - Lp : bx == kRefColumnOrParagraph ? x : p;
    } else if (shape.posrelh == kMargin) {
        at.x = IsStart(shape.posh) ? 0 : shape.posh == kCentre ? (A - w) / 2 : IsEnd(shape.posh) ? A - w - R : p;
    } else if (shape.posrelh == kPage) {
        // The start lies a page margin outside the cell; the bounds below bring a wrapped shape
        // back to -Lp.
        at.x = IsStart(shape.posh)     ? -Lp - L
               : shape.posh == kCentre ? (Rp + (A - w) + Lp) / 2 - Lp
               : IsEnd(shape.posh)     ? A - w + Rp - R
                                       : p;
    } else if (shape.posrelh == kColumnOrText) {
        PositionHorizontally(shape, page, indents, &cell, at);
    }
    // The shape stays within its cell unless the text does not wrap around it.
    const i32 most = cell.width - w - Lp - cell.rightBorder - cell.leftBorder, least = -Lp;
    if (at.x > most || at.x < least) {
        at.alignment = 0;
        // clamp needs a lower limit no greater than the upper one. A shape 3000 wide in a
        // borderless cell of 2000 with Lp 108 gives most = -1108 and least = -108, so max makes it
        // stand at -108.
        if (shape.wrapMode != FI_SHAPE::kNoWrapping) at.x = std::clamp(at.x, least, std::max(most, least));
    }
}

void PositionVertically(const FI_SHAPE& shape, const PageGeometry& page, ShapePosition& at) {
    const ShapeRect rect = shape.Outer();
    const i32 top = rect.top, h = rect.Height();
    const i32 H = page.height, Tm = page.top, Bm = page.bottom;
    at.y = 0;
    if (shape.posrelv > kColumnOrText) return;
    if (shape.posv == kAbsolute) {
        if (!shape.Has(FI_SHAPE::kAnchored)) return;
        const u32 by = Fspa::kBy.Of(shape.fspa.flags);
        if (by == kRefMargin) at.pagePosition = top + Tm;
        if (by == kRefPage) at.pagePosition = top;
        // A reference to the paragraph is the one absolute case that sets y and no pagePosition.
        if (by == kRefColumnOrParagraph) at.y = top;
        return;
    }
    if (shape.posrelv == kMargin) {
        at.pagePosition = IsStart(shape.posv)     ? Tm
                          : shape.posv == kCentre ? (H - h - Bm - Tm) / 2
                          : IsEnd(shape.posv)     ? H - h - Bm
                                                  : top + Tm;
    } else if (shape.posrelv == kPage) {
        at.pagePosition = IsStart(shape.posv)     ? 0
                          : shape.posv == kCentre ? (H - h) / 2
                          : IsEnd(shape.posv)     ? H - h
                                                  : top;
    }
}

// In its cell's first paragraph a shape laid out in the cell takes its offset from the cell's top.
void PositionVerticallyInCell(const FI_SHAPE& shape, const AnchorCell& cell, ShapePosition& at) {
    if (!cell.firstParagraph || shape.posrelv > kPage || !shape.Has(FI_SHAPE::kAnchored)) return;
    const i32 top = shape.Outer().top;
    const u32 by = Fspa::kBy.Of(shape.fspa.flags);
    const bool byMargin = shape.posv == kAbsolute ? by == kRefMargin : shape.posrelv == kMargin;
    const bool byPage = shape.posv == kAbsolute ? by == kRefPage : shape.posrelv == kPage;
    const bool fromTop = shape.posv == kAbsolute || IsStart(shape.posv) || shape.posv > kOutside;
    if (!fromTop || (!byMargin && !byPage)) return;
    // The page position set by PositionVertically is taken back, so this method has to run after
    // it. An offset of 300 with a top padding of 50 gives y 300 by the margin and 250 by the page.
    at.pagePosition.reset();
    at.y = byMargin ? top : top - cell.topPadding;
}

}  // namespace

ShapePosition PositionShape(const FI_SHAPE& shape, const PageGeometry& page, ParagraphIndents indents,
                            const AnchorCell* cell) {
    ShapePosition at;
    const bool inCell = cell != nullptr && shape.Has(FI_SHAPE::kLayoutInCell);
    if (inCell) {
        PositionInCell(shape, page, indents, *cell, at);
    } else {
        PositionHorizontally(shape, page, indents, cell, at);
    }
    PositionVertically(shape, page, at);
    if (inCell) PositionVerticallyInCell(shape, *cell, at);
    return at;
}

}  // namespace pvword
