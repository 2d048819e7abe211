#include "platform/graphics/emf_geometry.h"

#include <gtest/gtest.h>

#include <limits>

namespace pvword {
namespace {

// A sweep of any float that a file holds gives a bounded polyline, never a count that overflows.
TEST(EmfGeometry, AnAngleArcOfAnySweepHasABoundedNumberOfPieces) {
    const EmfMapping mapping(1, 1);
    for (const float sweep : {360.0f, -720.0f, 3e34f, std::numeric_limits<float>::max()}) {
        const Vector<Point2> points = FlattenAngleArc(PointL{0, 0}, 10, 0, sweep, mapping);
        EXPECT_GE(points.size(), 3u) << sweep;
        EXPECT_LE(points.size(), 16u * 64 + 1) << sweep;
    }
    EXPECT_TRUE(FlattenAngleArc(PointL{0, 0}, 10, 0, std::numeric_limits<float>::infinity(), mapping).empty());
}

}  // namespace
}  // namespace pvword
