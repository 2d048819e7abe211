#include "reader/content/layout.h"

#include "hostblock/object_records.h"

namespace pvword {
namespace {

// [MS-ODRAW] posh and posv, and the references of posrelh and posrelv.
enum Align : u32 { kAbsolute = 0, kStart = 1, kCentre = 2, kEnd = 3, kInside = 4, kOutside = 5 };
enum Relative : u32 { kMargin = 0, kPage = 1, kColumnOrText = 2 };
// FSPA bx and by.
enum Reference : u32 { kRefMargin = 0, kRefPage = 1, kRefColumnOrParagraph = 2 };

bool IsStart(u32 align) { return align == kStart || align == kInside; }
bool IsEnd(u32 align) { return align == kEnd || align == kOutside; }

void PositionHorizontally(const FI_SHAPE& shape, const PageGeometry& page, ParagraphIndents indents,
                          ShapePosition& at) {
    const i32 x = shape.anchor.left, w = shape.anchor.Width(), p = indents.left, q = indents.right;
    const i32 T = page.TextWidth(), L = page.left, W = page.width;
    const i32 R = shape.Has(FI_SHAPE::kGroup) ? 0 : static_cast<i32>(shape.wrapDistances[2]);
    const bool anchored = shape.Has(FI_SHAPE::kAnchored);
    at.x = p;
    if (shape.posrelh > kColumnOrText) return;
    if (shape.posh == kAbsolute) {
        if (!anchored) return;
        const u32 bx = Fspa::kBx.Of(shape.fspa.flags);
        at.x = bx == kRefMargin ? x : bx == kRefPage ? x - L : bx == kRefColumnOrParagraph ? x : p;
        return;
    }
    u16 flag = 0;
    if (shape.posrelh == kMargin) {
        at.x = IsStart(shape.posh) ? x : shape.posh == kCentre ? (T - w) / 2 : IsEnd(shape.posh) ? T - w - R : p;
    } else if (shape.posrelh == kPage) {
        at.x = IsStart(shape.posh)     ? x - L
               : shape.posh == kCentre ? (W - w) / 2 - L
               : IsEnd(shape.posh)     ? W - w - L - R
                                       : p;
    } else {
        if (IsStart(shape.posh)) at.x = p, flag = HostFloatingItem::kAlignLeft;
        if (shape.posh == kCentre) at.x = (T - 2 * q - w) / 2, flag = HostFloatingItem::kCentred;
        if (IsEnd(shape.posh)) at.x = -w - q + T, flag = HostFloatingItem::kAlignRight;
    }
    if (!shape.Has(FI_SHAPE::kGroup)) at.alignment = flag;
}

void PositionVertically(const FI_SHAPE& shape, const PageGeometry& page, ShapePosition& at) {
    const i32 top = shape.anchor.top, h = shape.anchor.Height();
    const i32 H = page.height, Tm = page.top, Bm = page.bottom;
    at.y = 0;
    if (shape.posrelv > kColumnOrText) return;
    if (shape.posv == kAbsolute) {
        if (!shape.Has(FI_SHAPE::kAnchored)) return;
        const u32 by = Fspa::kBy.Of(shape.fspa.flags);
        if (by == kRefMargin) at.pagePosition = top + Tm;
        if (by == kRefPage) at.pagePosition = top;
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

}  // namespace

ShapePosition PositionShape(const FI_SHAPE& shape, const PageGeometry& page, ParagraphIndents indents) {
    ShapePosition at;
    PositionHorizontally(shape, page, indents, at);
    PositionVertically(shape, page, at);
    return at;
}

}  // namespace pvword
