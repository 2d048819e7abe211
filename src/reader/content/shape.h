#pragma once

#include "common/msdoc/text_boxes.h"
#include "platform/base/arithmetic.h"
#include "platform/base/containers.h"
#include "platform/base/record.h"

namespace pvword {

struct ShapeRect {
    i32 left = 0, top = 0, right = 0, bottom = 0;

    i32 Width() const { return right - left; }
    i32 Height() const { return bottom - top; }
};

// One shape of a drawing, as the drawing records and its anchor describe it. Lengths are twips.
struct FI_SHAPE {
    enum Flag : u32 {
        kGroup = 0x1,
        kPlacedByWalker = 0x4,
        kDropped = 0x8,  // an ignored name, or not to be shown
        kInTable = 0x10,
        kPseudoInline = 0x20,
        kBehindText = 0x40,
        kHasLine = 0x80,
        kLayoutInCell = 0x100,
        kFilled = 0x200,
        kBackground = 0x400,
        kTextBox = 0x800,
        kHasNameId = 0x4000,
        kAnchored = 0x10000,
    };
    enum Kind : u32 { kDrawn = 0, kPictureFrame = 1, kOleObject = 2 };
    static constexpr u32 kNoFill = 0x80000000;
    static constexpr u32 kSquareWrapping = 2;
    static constexpr u32 kNoWrapping = 3;

    u32 flags = kFilled | kHasLine;
    u32 kind = kDrawn;
    u32 shapeType = 0;
    u32 level = 0;
    u32 parent = 0;  // the index of the group in the shape list
    ShapeRect anchor;
    ShapeRect child;  // for groups: the coordinate space of the members
    std::array<u32, 4> textMargins = {144, 72, 144, 72};
    std::array<u32, 4> wrapDistances = {180, 0, 180, 0};  // left, top, right, bottom
    u32 effectiveFill = kNoFill;
    u32 fillColor = 0xFFFFFF;
    u32 fillType = 0;
    u32 lineWidth = 15;
    u32 posh = 0, posrelh = 2, posv = 0, posrelv = 2;
    u32 wrapMode = kNoWrapping;
    u32 opacity = 0x10000;
    u32 spid = 0;
    Fspa fspa{};
    u32 blipIndex = 0;
    WString pictureName;
    WString name;  // without the id prefix of our own writer

    bool Has(u32 flag) const { return (flags & flag) != 0; }
    // The border of a drawn shape that shows text, in twips; 0 when it has none.
    u16 BorderWidth() const { return kind == kDrawn && !Has(kGroup) && Has(kHasLine) ? Saturate<u16>(lineWidth) : 0; }
    // The rectangle that the host gives the shape. Word centres a border on the edges of the anchor; the host's
    // rectangle takes in all of it, half a border more on each side.
    ShapeRect Outer() const {
        const i64 half = BorderWidth() / 2, rest = BorderWidth() - half;
        return {Saturate<i32>(anchor.left - half), Saturate<i32>(anchor.top - half), Saturate<i32>(anchor.right + rest),
                Saturate<i32>(anchor.bottom + rest)};
    }
    void Set(u32 flag, bool on) { flags = on ? flags | flag : flags & ~flag; }
    static FI_SHAPE Defaults(bool layoutInCell) {
        FI_SHAPE shape;
        if (layoutInCell) shape.flags |= kLayoutInCell;
        return shape;
    }
};

}  // namespace pvword
