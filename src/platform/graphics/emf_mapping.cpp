/*
 * Computes where logical coordinates land on the reference device. The setters only change the
 * current state, and the combined map is worked out afresh from it at each query, so their order
 * among themselves matters only where one scales or multiplies an earlier value. The world
 * transform applies first, then the page map built from map mode, window and viewport. Saved
 * states form a stack of whole copies.
 */
#include "platform/graphics/emf_mapping.h"

#include <cmath>

namespace pvword {
namespace {

// [MS-EMF] 2.1.21 MapMode.
enum MapMode : u32 {
    kText = 1,
    kLoMetric = 2,
    kHiMetric = 3,
    kLoEnglish = 4,
    kHiEnglish = 5,
    kTwips = 6,
    kIsotropic = 7,
    kAnisotropic = 8,
};

// Millimetres per logical unit of the map modes of fixed units.
double MillimetresPerUnit(u32 mode) {
    switch (mode) {
        case kLoMetric: return 0.1;
        case kHiMetric: return 0.01;
        case kLoEnglish: return 0.254;
        case kHiEnglish: return 0.0254;
        case kTwips: return 25.4 / 1440;
        // 0 tells Page that the mode has no fixed unit.
        default: return 0;
    }
}

// [MS-EMF] 2.1.24 ModifyWorldTransformMode.
enum TransformMode : u32 { kIdentity = 1, kLeftMultiply = 2, kRightMultiply = 3, kSet = 4 };

}  // namespace

Affine Affine::Of(const XForm& form) { return {form.m11, form.m12, form.m21, form.m22, form.dx, form.dy}; }

// Points are row vectors, so this is the matrix product first * this; the offset of `first` passes
// through this map before dx and dy are added.
Affine Affine::After(const Affine& first) const {
    return {first.m11 * m11 + first.m12 * m21,    first.m11 * m12 + first.m12 * m22,
            first.m21 * m11 + first.m22 * m21,    first.m21 * m12 + first.m22 * m22,
            first.dx * m11 + first.dy * m21 + dx, first.dx * m12 + first.dy * m22 + dy};
}

EmfMapping::EmfMapping(double pixelsPerMillimetreX, double pixelsPerMillimetreY)
    : m_pixelsPerMillimetreX(pixelsPerMillimetreX), m_pixelsPerMillimetreY(pixelsPerMillimetreY) {}

void EmfMapping::SetMapMode(u32 mode) {
    // An unknown mode leaves the current one in force.
    if (mode >= kText && mode <= kAnisotropic) m_current.mapMode = mode;
}

// A zero extent would divide by zero; [MS-EMF] has it ignored.
void EmfMapping::SetWindowExtent(PointL extent) {
    if (extent.x != 0 && extent.y != 0) m_current.windowExtent = {double(extent.x), double(extent.y)};
}

void EmfMapping::SetViewportExtent(PointL extent) {
    // One zero component drops the whole call, so neither axis can collapse to a scale of 0.
    if (extent.x != 0 && extent.y != 0) m_current.viewportExtent = {double(extent.x), double(extent.y)};
}

void EmfMapping::ScaleExtent(Point2& extent, i32 xNum, i32 xDenom, i32 yNum, i32 yDenom) {
    // Zero numerators are refused as well as zero denominators, which keeps extents set earlier
    // from becoming 0. The arithmetic is in doubles: 5 scaled by 1/2 gives 2.5.
    if (xNum == 0 || xDenom == 0 || yNum == 0 || yDenom == 0) return;
    extent.x = extent.x * xNum / xDenom;
    extent.y = extent.y * yNum / yDenom;
}

void EmfMapping::ScaleWindowExtent(i32 xNum, i32 xDenom, i32 yNum, i32 yDenom) {
    ScaleExtent(m_current.windowExtent, xNum, xDenom, yNum, yDenom);
}

void EmfMapping::ScaleViewportExtent(i32 xNum, i32 xDenom, i32 yNum, i32 yDenom) {
    ScaleExtent(m_current.viewportExtent, xNum, xDenom, yNum, yDenom);
}

void EmfMapping::ModifyWorldTransform(const XForm& form, u32 mode) {
    const Affine given = Affine::Of(form);
    switch (mode) {
        case kIdentity: m_current.world = {}; break;
        // Left multiplication applies the given form before the existing world transform, right
        // multiplication after it.
        case kLeftMultiply: m_current.world = m_current.world.After(given); break;
        case kRightMultiply: m_current.world = given.After(m_current.world); break;
        case kSet: m_current.world = given; break;
        default: break;
    }
}

void EmfMapping::Restore(i32 which) {
    const i64 count = static_cast<i64>(m_saved.size());
    // With three saved states, -1 gives index 2, the newest, and 1 gives index 0, the oldest. 0
    // gives -1 and is ignored, like any count out of range.
    const i64 index = which < 0 ? count + which : i64{which} - 1;
    if (index < 0 || index >= count) return;
    m_current = m_saved[index];
    // Drops the restored state and all saved after it, so it must follow the copy.
    m_saved.resize(index);
}

// Text mode keeps a scale of 1 and ignores the extents, but the origins count in every mode.
Affine EmfMapping::Page() const {
    const State& s = m_current;
    double scaleX = 1, scaleY = 1;
    if (const double millimetres = MillimetresPerUnit(s.mapMode); millimetres != 0) {
        // Fixed units run up the page: y is turned over.
        scaleX = millimetres * m_pixelsPerMillimetreX;
        scaleY = -millimetres * m_pixelsPerMillimetreY;
    } else if (s.mapMode == kAnisotropic || s.mapMode == kIsotropic) {
        scaleX = s.viewportExtent.x / s.windowExtent.x;
        scaleY = s.viewportExtent.y / s.windowExtent.y;
        if (s.mapMode == kIsotropic) {
            // One unit is as long on both axes: the smaller scale wins, each keeping its sign.
            const double common = std::min(std::fabs(scaleX), std::fabs(scaleY));
            scaleX = std::copysign(common, scaleX);
            scaleY = std::copysign(common, scaleY);
        }
    }
    // The offsets make the window origin land on the viewport origin: with scale 0.5, window
    // origin 10 and viewport origin 20, dx is 15, and x = 10 maps to 10 * 0.5 + 15 = 20.
    return {scaleX,
            0,
            0,
            scaleY,
            s.viewportOrigin.x - s.windowOrigin.x * scaleX,
            s.viewportOrigin.y - s.windowOrigin.y * scaleY};
}

Point2 EmfMapping::Map(Point2 logical) const { return Page().After(m_current.world).Apply(logical); }

double EmfMapping::ScaleX() const {
    const Affine whole = Page().After(m_current.world);
    // The length of the mapped x unit vector, so rotation does not change it and a flipped axis
    // still gives a positive scale.
    return std::hypot(whole.m11, whole.m12);
}

double EmfMapping::ScaleY() const {
    const Affine whole = Page().After(m_current.world);
    return std::hypot(whole.m21, whole.m22);
}

bool EmfMapping::Mirrors() const {
    const Affine whole = Page().After(m_current.world);
    // A negative determinant means one axis is turned over. The fixed-unit modes do this by
    // themselves when the pixel densities are positive; a world transform that mirrors too cancels
    // it.
    return whole.m11 * whole.m22 - whole.m12 * whole.m21 < 0;
}

}  // namespace pvword
