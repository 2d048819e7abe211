#include "platform/graphics/emf_geometry.h"

#include <cmath>
#include <numbers>

namespace pvword {
namespace {

// Enough pieces that a curve of a picture's size looks smooth, few enough to keep metafiles small.
constexpr int kBezierPieces = 16;
constexpr int kPiecesPerCircle = 64;

Point2 Lerp(Point2 a, Point2 b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

}  // namespace

void FlattenBezier(Point2 start, Point2 control1, Point2 control2, Point2 end, Vector<Point2>& out) {
    for (int i = 1; i <= kBezierPieces; ++i) {
        const double t = double(i) / kBezierPieces;
        const Point2 a = Lerp(start, control1, t), b = Lerp(control1, control2, t), c = Lerp(control2, end, t);
        out.push_back(Lerp(Lerp(a, b, t), Lerp(b, c, t), t));
    }
}

Vector<Point2> FlattenArc(const RectL& box, PointL start, PointL end, bool clockwise, const EmfMapping& mapping) {
    const double cx = (double(box.left) + box.right) / 2, cy = (double(box.top) + box.bottom) / 2;
    const double rx = std::fabs(double(box.right) - box.left) / 2, ry = std::fabs(double(box.bottom) - box.top) / 2;
    // Logical y runs down the page, so counter-clockwise on the page is a falling angle here.
    const double from = std::atan2(cy - start.y, start.x - cx);
    double to = std::atan2(cy - end.y, end.x - cx);
    double sweep = to - from;
    if (clockwise) {
        if (sweep >= 0) sweep -= 2 * std::numbers::pi;
    } else if (sweep <= 0) {
        sweep += 2 * std::numbers::pi;
    }
    const int pieces = std::max(2, int(std::ceil(std::fabs(sweep) / (2 * std::numbers::pi) * kPiecesPerCircle)));
    Vector<Point2> points;
    for (int i = 0; i <= pieces; ++i) {
        const double angle = from + sweep * i / pieces;
        points.push_back(mapping.Map(Point2{cx + rx * std::cos(angle), cy - ry * std::sin(angle)}));
    }
    return points;
}

Vector<Point2> FlattenAngleArc(PointL centre, u32 radius, float startDegrees, float sweepDegrees,
                               const EmfMapping& mapping) {
    const double from = startDegrees * std::numbers::pi / 180, sweep = sweepDegrees * std::numbers::pi / 180;
    if (!std::isfinite(from) || !std::isfinite(sweep)) return {};
    // The sweep is any float of the file: it is bounded as a double, before it becomes a count.
    const double wanted = std::ceil(std::fabs(sweep) / (2 * std::numbers::pi) * kPiecesPerCircle);
    const int pieces = int(std::clamp(wanted, 2.0, double(16 * kPiecesPerCircle)));
    Vector<Point2> points;
    for (int i = 0; i <= pieces; ++i) {
        const double angle = from + sweep * i / pieces;
        points.push_back(mapping.Map(Point2{centre.x + radius * std::cos(angle), centre.y - radius * std::sin(angle)}));
    }
    return points;
}

}  // namespace pvword
