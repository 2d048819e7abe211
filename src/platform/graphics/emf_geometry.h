#pragma once

#include <span>

#include "platform/base/containers.h"
#include "platform/graphics/emf_mapping.h"

// Curves as Windows metafiles can draw them: as polylines.
namespace pvword {

// The cubic Bezier from `start` through the control points to `end`, the start left out, in straight pieces.
void FlattenBezier(Point2 start, Point2 control1, Point2 control2, Point2 end, Vector<Point2>& out);

// [MS-EMF] 2.3.5.2 EMR_ARC: the arc of the ellipse in the box from where the ray from its centre through `start`
// meets it to where the ray through `end` does, counter-clockwise as logical coordinates run unless `clockwise`.
// The points are logical; each is mapped.
Vector<Point2> FlattenArc(const RectL& box, PointL start, PointL end, bool clockwise, const EmfMapping& mapping);

// [MS-EMF] 2.3.5.1 EMR_ANGLEARC: from `startDegrees` through `sweepDegrees` on the circle, mapped.
Vector<Point2> FlattenAngleArc(PointL centre, u32 radius, float startDegrees, float sweepDegrees,
                               const EmfMapping& mapping);

}  // namespace pvword
