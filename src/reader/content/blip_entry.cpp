#include "reader/content/blip_entry.h"

#include "common/metafile.h"
#include "platform/base/arithmetic.h"

namespace pvword {
namespace {

constexpr i32 kDefaultGoal = 720;  // half an inch, for a picture without a size
constexpr u16 kUnitScale = 1000;
constexpr u16 kTwipsPerInch = 1440;
constexpr u16 kHundredthsMmPerInch = 2540;
// Scales within this range are left to the host; others are folded into the size.
constexpr u16 kKeptScaleLow = 100, kKeptScaleHigh = 4000;

void NormalizeAxis(Le<i16>& goal, le16& scale, bool force) {
    if (goal == 0) {
        goal = kDefaultGoal;
        scale = kUnitScale;
        return;
    }
    if (scale == 0) scale = kUnitScale;
    if (scale == kUnitScale) return;
    if (force || scale < kKeptScaleLow || scale > kKeptScaleHigh) {
        goal = Saturate<i16>(MulDiv(goal, scale, kUnitScale));
        scale = kUnitScale;
    }
}

}  // namespace

void CFBlipEntry::NormalizeScale(bool force) {
    NormalizeAxis(picf.dxaGoal, picf.mx, force);
    NormalizeAxis(picf.dyaGoal, picf.my, force);
    const u16 width = Saturate<u16>(picf.dxaGoal), height = Saturate<u16>(picf.dyaGoal);
    data = MakeRectangleWmf(width, height);
    kind = PictureKind::kWmf;
    SetBounds(0, 0, width, height, kTwipsPerInch);
}

void CFBlipEntry::SetDefaultBounds() {
    const bool sound =
        placeable.unitsPerInch != 0 && placeable.left < placeable.right && placeable.top < placeable.bottom;
    if (!sound) SetBounds(0, 0, picf.xExt, picf.yExt, kHundredthsMmPerInch);
}

void CFBlipEntry::SetBounds(i32 left, i32 top, i32 right, i32 bottom, u32 unitsPerInch) {
    // The placeable header holds 16 bits; the low half is what a metafile's own bounds mean there.
    placeable.left = static_cast<i16>(left);
    placeable.top = static_cast<i16>(top);
    placeable.right = static_cast<i16>(right);
    placeable.bottom = static_cast<i16>(bottom);
    placeable.unitsPerInch = static_cast<u16>(unitsPerInch);
}

void CFBlipEntry::MarkUnknownFormat() {
    name = kUnknownFormatName;
    flags |= kUnknownFormat;
}

}  // namespace pvword
