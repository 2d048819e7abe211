/*
 * Draws the metafile's lines, shapes, arcs, paths and clips as WMF records. Handlers read logical
 * coordinates from the record body, map them through m_mapping into Point2, and convert those to
 * 16-bit WMF points as they write to m_out. While m_inPath is set, the Draw helpers and the line
 * and arc handlers send their points to AddToPath, which collects them in m_path; EndPathWith then
 * clears the flag and passes the collected figures back through the drawing helpers. m_position
 * holds the mapped current position, which the "to" forms start from and then move to their end.
 */
#include "platform/graphics/emf_geometry.h"
#include "platform/graphics/emf_records.h"
#include "platform/graphics/emf_translator.h"

// Lines, shapes and paths.
namespace pvword {
namespace {

// Relies on the 16-bit point records being consecutive, 85 to 91. kPolyDraw16 is 92 and falls
// outside, so PolyDraw takes the point size as a parameter instead.
bool IsShortPoints(EmfType type) { return type >= EmfType::kPolyBezier16 && type <= EmfType::kPolyPolygon16; }

// A WMF counts the points of a polyline in 16 bits.
constexpr size_t kMaxWmfPoints = 0x7FFF;

}  // namespace

// Returns the points already mapped, so callers mix them freely with m_position. The reader is
// left just after the last point, where PolyDraw finds its type bytes.
Vector<Point2> EmfTranslator::ReadPoints(ByteReader& body, u32 count, bool shortPoints) const {
    // Checked by division before the reserve, so a huge count can neither overflow a
    // multiplication nor ask for more memory than the record justifies: 40 remaining bytes allow
    // 10 short points or 5 long ones.
    Require(count <= body.Remaining() / (shortPoints ? sizeof(PointS) : sizeof(PointL)), ErrorCode::kDamaged);
    Vector<Point2> points;
    points.reserve(count);
    for (u32 i = 0; i < count; ++i) {
        if (shortPoints) {
            const auto p = body.Read<PointS>();
            points.push_back(m_mapping.Map(Point2{double(p.x), double(p.y)}));
        } else {
            points.push_back(m_mapping.Map(body.Read<PointL>()));
        }
    }
    return points;
}

void EmfTranslator::Poly(u32 type, ByteReader body) {
    const auto kind = static_cast<EmfType>(type);
    body.Skip(sizeof(RectL));
    const u32 count = body.U32();
    const Vector<Point2> points = ReadPoints(body, count, IsShortPoints(kind));
    // The cases below use points[0] and points.back(), which need at least one point.
    if (points.empty()) return;
    switch (kind) {
        case EmfType::kPolyBezier:
        case EmfType::kPolyBezier16: DrawBezier(points, false); break;
        case EmfType::kPolyBezierTo:
        case EmfType::kPolyBezierTo16: DrawBezier(points, true); break;
        case EmfType::kPolygon:
        case EmfType::kPolygon16: DrawPolygon(points); break;
        case EmfType::kPolyline:
        case EmfType::kPolyline16: DrawPolyline(points); break;
        default: {  // the polylines that start at the current position
            Vector<Point2> line = {m_position};
            line.insert(line.end(), points.begin(), points.end());
            if (m_inPath) {
                // The open figure already ends at the current position, or AddToPath begins one
                // there, so the points go in without it. That is also why m_position changes after
                // this call and not before.
                AddToPath(points, false, false);
            } else {
                DrawPolyline(line);
                const WmfPoint end = Wmf(points.back());
                // A polyline neither uses nor moves the player's current position, so an explicit
                // move keeps it in step with m_position for a LineTo that may follow.
                m_out.Record(WmfFunction::kMoveTo, {u16(end.y), u16(end.x)});
            }
            m_position = points.back();
        }
    }
}

void EmfTranslator::PolyPoly(u32 type, ByteReader body) {
    const auto kind = static_cast<EmfType>(type);
    body.Skip(sizeof(RectL));
    const u32 polygons = body.U32();
    const u32 total = body.U32();
    Require(polygons <= body.Remaining() / 4, ErrorCode::kDamaged);
    const Vector<le32> counts = body.ReadArray<le32>(polygons);
    const Vector<Point2> points = ReadPoints(body, total, IsShortPoints(kind));
    Vector<Vector<Point2>> shapes;
    size_t used = 0;
    for (const u32 count : counts) {
        // Since used never exceeds points.size(), the subtraction cannot wrap. With 10 points and
        // counts 4 and 7, the second fails because 7 is more than the 6 left; points beyond the
        // sum of the counts are ignored.
        Require(count <= points.size() - used, ErrorCode::kDamaged);
        shapes.emplace_back(points.begin() + used, points.begin() + used + count);
        used += count;
    }
    const bool filled = kind == EmfType::kPolyPolygon || kind == EmfType::kPolyPolygon16;
    if (filled) {
        // The polygons go out in one record because the fill mode works on them together: an inner
        // polygon can be a hole, which separate records would paint over.
        DrawPolyPolygon(shapes);
    } else {
        for (const Vector<Point2>& line : shapes) DrawPolyline(line);
    }
}

// [MS-EMF] 2.3.5.19 EMR_POLYDRAW: points, then a type byte for each, which moves, draws a line or draws a Bezier
// (three points), and may close the figure.
void EmfTranslator::PolyDraw(ByteReader body, bool shortPoints) {
    constexpr u8 kCloseFigure = 0x01, kLineTo = 0x02, kBezierTo = 0x04, kMoveTo = 0x06;
    body.Skip(sizeof(RectL));
    const u32 count = body.U32();
    const Vector<Point2> points = ReadPoints(body, count, shortPoints);
    const ByteSpan types = body.Take(count);
    // The first figure starts at the current position, so a record that opens with a line or a
    // curve has a point to draw from. If it opens with a move, this figure keeps its single point
    // and is skipped below.
    Vector<PathFigure> figures = {{{m_position}}};
    for (size_t i = 0; i < points.size(); ++i) {
        // The close flag is masked off to compare the kind: 0x03 is a line (0x02) that also closes
        // its figure.
        const u8 kind = types[i] & ~kCloseFigure;
        if (kind == kMoveTo) {
            figures.push_back({{points[i]}});
        } else if (kind == kBezierTo && i + 2 < points.size()) {
            FlattenBezier(figures.back().points.back(), points[i], points[i + 1], points[i + 2], figures.back().points);
            // The curve uses three points, so the index moves to the last of them, and the close
            // flag tested below is that point's. A curve with fewer than three points left becomes
            // straight lines.
            i += 2;
        } else if (kind == kLineTo || kind == kBezierTo) {
            figures.back().points.push_back(points[i]);
        }
        if ((types[i] & kCloseFigure) != 0) {
            figures.back().closed = true;
            // Drawing goes on from the start of the closed figure. From P, a line to A and a
            // closing line to B give the closed figure P, A, B and a new one holding P, so the
            // current position ends at P.
            figures.push_back({{figures.back().points.front()}});
        }
    }
    m_position = figures.back().points.back();
    for (PathFigure& figure : figures) {
        if (figure.points.size() < 2) continue;
        if (m_inPath) {
            AddToPath(figure.points, true, figure.closed);
            continue;
        }
        // A polyline does not close itself, so the first point is repeated to draw the last edge.
        if (figure.closed) figure.points.push_back(figure.points.front());
        DrawPolyline(figure.points);
    }
    if (!m_inPath) {
        const WmfPoint end = Wmf(m_position);
        m_out.Record(WmfFunction::kMoveTo, {u16(end.y), u16(end.x)});
    }
}

void EmfTranslator::DrawPolyline(std::span<const Point2> points) {
    if (m_inPath) return AddToPath(points, true, false);
    // Longer lines are drawn in pieces that share their end points.
    for (size_t start = 0; start + 1 < points.size(); start += kMaxWmfPoints - 1) {
        const auto piece = points.subspan(start, std::min(kMaxWmfPoints, points.size() - start));
        Bytes parameters;
        ByteWriter writer(parameters);
        writer.U16(static_cast<u16>(piece.size()));
        PutPoints(writer, piece);
        m_out.Record(WmfFunction::kPolyline, parameters);
    }
}

// A polygon cannot be split as a polyline can, because each piece would be closed and filled by
// itself; one with more than 32767 points is cut to that many.
void EmfTranslator::DrawPolygon(std::span<const Point2> points) {
    if (m_inPath) return AddToPath(points, true, true);
    const auto shown = points.first(std::min(points.size(), kMaxWmfPoints));
    Bytes parameters;
    ByteWriter writer(parameters);
    writer.U16(static_cast<u16>(shown.size()));
    PutPoints(writer, shown);
    m_out.Record(WmfFunction::kPolygon, parameters);
}

void EmfTranslator::DrawPolyPolygon(std::span<const Vector<Point2>> polygons) {
    if (m_inPath) {
        for (const Vector<Point2>& polygon : polygons) AddToPath(polygon, true, true);
        return;
    }
    Bytes parameters;
    ByteWriter writer(parameters);
    const size_t count = std::min(polygons.size(), kMaxWmfPoints);
    writer.U16(static_cast<u16>(count));
    // All the counts come before any points. This loop and the next must limit the sizes alike, or
    // a player would assign points to the wrong polygons.
    for (size_t i = 0; i < count; ++i) writer.U16(static_cast<u16>(std::min(polygons[i].size(), kMaxWmfPoints)));
    for (size_t i = 0; i < count; ++i)
        PutPoints(writer, std::span(polygons[i]).first(std::min(polygons[i].size(), kMaxWmfPoints)));
    m_out.Record(WmfFunction::kPolyPolygon, parameters);
}

// [MS-EMF] 2.3.5.16: a start point, then three points per curve; the "to" form starts at the current position.
void EmfTranslator::DrawBezier(std::span<const Point2> points, bool fromCurrent) {
    Vector<Point2> line = {fromCurrent ? m_position : points[0]};
    // Points left over after the last full group of three are dropped: 8 points without the
    // current position make a start, two curves and one unused point.
    for (size_t i = fromCurrent ? 0 : 1; i + 2 < points.size(); i += 3) {
        FlattenBezier(line.back(), points[i], points[i + 1], points[i + 2], line);
    }
    if (fromCurrent && m_inPath) {
        // The line's first point is the current position, which the path already has or AddToPath
        // supplies, so it is left out here.
        AddToPath(std::span(line).subspan(1), false, false);
    } else if (fromCurrent) {
        DrawPolyline(line);
        const WmfPoint end = Wmf(line.back());
        m_out.Record(WmfFunction::kMoveTo, {u16(end.y), u16(end.x)});
    } else {
        DrawPolyline(line);
    }
    if (fromCurrent) m_position = line.back();
}

void EmfTranslator::MoveTo(PointL logical) {
    m_position = m_mapping.Map(logical);
    if (m_inPath) {
        // Each move opens a figure of one point; if nothing is added to it, EndPathWith drops it.
        m_path.push_back({{m_position}});
        return;
    }
    const WmfPoint p = Wmf(m_position);
    m_out.Record(WmfFunction::kMoveTo, {u16(p.y), u16(p.x)});
}

void EmfTranslator::LineTo(PointL logical) {
    const Point2 to = m_mapping.Map(logical);
    if (m_inPath) {
        AddToPath(std::span(&to, 1), false, false);
    } else {
        const WmfPoint p = Wmf(to);
        m_out.Record(WmfFunction::kLineTo, {u16(p.y), u16(p.x)});
    }
    // Set last because AddToPath may begin a figure at the old position.
    m_position = to;
}

// Rectangles and ellipses are drawn between two mapped corners; in a path they become polygons.
void EmfTranslator::Box(WmfFunction function, ByteReader body) {
    const auto box = body.Read<RectL>();
    if (m_inPath) {
        // The same radial point serves as start and end, which asks for the whole ellipse.
        const PointL start{box.right, box.top};
        const Vector<Point2> outline =
            function == WmfFunction::kEllipse
                ? FlattenArc(box, start, start, false, m_mapping)
                : Vector<Point2>{m_mapping.Map(PointL{box.left, box.top}), m_mapping.Map(PointL{box.right, box.top}),
                                 m_mapping.Map(PointL{box.right, box.bottom}),
                                 m_mapping.Map(PointL{box.left, box.bottom})};
        return AddToPath(outline, true, true);
    }
    const WmfPoint a = WmfOf({box.left, box.top}), b = WmfOf({box.right, box.bottom});
    // WMF parameters run in reverse: bottom, right, top, left, with y before x.
    m_out.Record(function, {u16(b.y), u16(b.x), u16(a.y), u16(a.x)});
}

void EmfTranslator::RoundRect(ByteReader body) {
    const auto box = body.Read<RectL>();
    const auto corner = body.Read<PointL>();
    const WmfPoint a = WmfOf({box.left, box.top}), b = WmfOf({box.right, box.bottom});
    const i16 width = WmfLength(corner.x, m_mapping.ScaleX()), height = WmfLength(corner.y, m_mapping.ScaleY());
    m_out.Record(WmfFunction::kRoundRect, {u16(height), u16(width), u16(b.y), u16(b.x), u16(a.y), u16(a.x)});
}

// A WMF draws arcs counter-clockwise; the other sense swaps the radial points.
void EmfTranslator::ArcFamily(WmfFunction function, ByteReader body) {
    const auto box = body.Read<RectL>();
    PointL start = body.Read<PointL>(), end = body.Read<PointL>();
    if (m_inPath) {
        Vector<Point2> arc = FlattenArc(box, start, end, m_clockwise, m_mapping);
        if (function == WmfFunction::kPie) {
            // The centre closes the pie's two straight sides. It is computed in doubles, so left
            // 10 and right 15 give 12.5 and large coordinates do not overflow.
            arc.push_back(
                m_mapping.Map(Point2{(double(box.left) + box.right) / 2, (double(box.top) + box.bottom) / 2}));
        }
        return AddToPath(arc, true, function != WmfFunction::kArc);
    }
    // A mirroring mapping reverses the sense of an arc, so the two conditions cancel: a clockwise
    // arc is swapped when unmirrored and kept when mirrored.
    if (m_clockwise != m_mapping.Mirrors()) std::swap(start, end);
    const WmfPoint a = WmfOf({box.left, box.top}), b = WmfOf({box.right, box.bottom});
    const WmfPoint s = WmfOf(start), e = WmfOf(end);
    m_out.Record(function, {u16(e.y), u16(e.x), u16(s.y), u16(s.x), u16(b.y), u16(b.x), u16(a.y), u16(a.x)});
}

void EmfTranslator::ArcTo(ByteReader body) {
    const auto box = body.Read<RectL>();
    const PointL start = body.Read<PointL>(), end = body.Read<PointL>();
    DrawFromCurrent(FlattenArc(box, start, end, m_clockwise, m_mapping));
}

void EmfTranslator::AngleArc(ByteReader body) {
    const auto centre = body.Read<PointL>();
    const u32 radius = body.U32();
    const float start = body.Read<Le<float>>(), sweep = body.Read<Le<float>>();
    DrawFromCurrent(FlattenAngleArc(centre, radius, start, sweep, m_mapping));
}

// A line from the current position to the curve's start, then the curve, which ends at the new current position.
void EmfTranslator::DrawFromCurrent(std::span<const Point2> curve) {
    // An empty curve has no last point to become the current position.
    if (curve.empty()) return;
    if (m_inPath) {
        AddToPath(curve, false, false);
    } else {
        Vector<Point2> line = {m_position};
        line.insert(line.end(), curve.begin(), curve.end());
        DrawPolyline(line);
    }
    m_position = curve.back();
}

void EmfTranslator::ClipRect(WmfFunction function, ByteReader body) {
    const auto box = body.Read<RectL>();
    const WmfPoint a = WmfOf({box.left, box.top}), b = WmfOf({box.right, box.bottom});
    // A mirroring mapping can exchange the corners, so they are put in order: mapped y values of
    // 100 and 20 give bottom 100 and top 20.
    m_out.Record(function,
                 {u16(std::max(a.y, b.y)), u16(std::max(a.x, b.x)), u16(std::min(a.y, b.y)), u16(std::min(a.x, b.x))});
}

// A figure that goes on from the current position starts there.
// [MS-EMF] 2.3.2.2: a region that replaces the clip is drawn as the box that bounds its rectangles, and a reset
// as the whole window; a region that narrows the clip narrows it by that box. The other modes would widen the clip
// or cut holes in it, which a WMF cannot do with boxes, and are left out: a picture then shows more, never less.
void EmfTranslator::SelectClipRegion(ByteReader body) {
    constexpr u32 kRegionAnd = 1, kRegionCopy = 5;
    const auto select = body.Read<EmfSelectClipRegion>();
    if (select.mode == kRegionCopy && select.regionDataSize == 0) return SelectClipBox(m_window);
    // A region too short for its header is ignored before the read.
    if (select.regionDataSize < sizeof(EmfRegionDataHeader)) return;
    const auto region = body.Read<EmfRegionDataHeader>();
    // Region coordinates are the device's, which the WMF's are a scaling of.
    const WmfPoint a = Wmf({double(region.bounds.left), double(region.bounds.top)});
    // These are device units already, so they go straight to Wmf and not through m_mapping, which
    // would apply the logical transform to them.
    const WmfPoint b = Wmf({double(region.bounds.right), double(region.bounds.bottom)});
    if (select.mode == kRegionCopy) SelectClipBox({a.x, a.y, b.x, b.y});
    if (select.mode == kRegionAnd)
        m_out.Record(WmfFunction::kIntersectClipRect, {u16(b.y), u16(b.x), u16(a.y), u16(a.x)});
}

// [MS-WMF] 2.2.1.5 Region of one rectangle: one scan of one pair of edges.
void EmfTranslator::SelectClipBox(WmfBox box) {
    Bytes region;
    ByteWriter writer(region);
    // The bytes written below: 14 of header, 8 of bounding box and 12 for the single scan make 34.
    // The constant must change with the layout.
    constexpr i16 kRegionSize = 34;
    writer.U16(0).I16(6).U32(0).I16(kRegionSize).I16(1).I16(2);
    writer.I16(box.left).I16(box.top).I16(box.right).I16(box.bottom);
    writer.U16(2).I16(box.top).I16(box.bottom).I16(box.left).I16(box.right).U16(2);
    const u16 slot = m_out.CreateObject(WmfFunction::kCreateRegion, region);
    m_out.Record(WmfFunction::kSelectClipRegion, {slot});
    // Selecting a clip region copies it, so the object can be deleted at once.
    m_out.DeleteObject(slot);
}

// Adds mapped points to a new figure or to the last one. A continuation with no open figure begins
// at m_position, so callers that continue must update m_position afterwards.
void EmfTranslator::AddToPath(std::span<const Point2> points, bool startsFigure, bool closes) {
    if (startsFigure) {
        m_path.emplace_back();
    } else if (m_path.empty() || m_path.back().closed) {
        m_path.push_back({{m_position}});
    }
    PathFigure& figure = m_path.back();
    figure.points.insert(figure.points.end(), points.begin(), points.end());
    figure.closed = closes;
}

// [MS-EMF] 2.3.10: a path is filled with the brush, stroked with the pen, or both; it is used up either way.
void EmfTranslator::EndPathWith(u32 type) {
    // Cleared first, because the drawing helpers below would otherwise add the figures to the path
    // again.
    m_inPath = false;
    Vector<Vector<Point2>> figures;
    for (PathFigure& figure : m_path) {
        if (figure.points.size() < 2) continue;
        if (figure.closed) figure.points.push_back(figure.points.front());
        // The points are moved out, which leaves m_path with emptied figures until it is cleared.
        figures.push_back(std::move(figure.points));
    }
    m_path.clear();
    const auto kind = static_cast<EmfType>(type);
    if (kind == EmfType::kStrokePath) {
        // Stroked figures are drawn one by one as lines, so an open figure stays open; the closed
        // ones had their first point repeated above.
        for (const Vector<Point2>& line : figures) DrawPolyline(line);
    } else if (kind == EmfType::kFillPath) {
        FillWithoutOutline(figures);
    } else {
        DrawPolyPolygon(figures);
    }
}

}  // namespace pvword
