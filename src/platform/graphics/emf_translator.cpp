/*
 * Turns EMF records into WMF records by way of state that lasts from one record to the next.
 * Translate reads the fields after the record head, then either changes that state (mapping, path,
 * arc direction) or has a record written to the shared WmfWriter. Window, viewport and world
 * transforms are never written out: they are applied to points as these arrive, and Wmf then
 * scales and rounds the result to 16 bits. SaveDc and RestoreDc keep the mapping, the selections
 * and the WMF player's own stack in step. Finish comes after the last record and before the
 * writer's own Finish.
 */
#include "platform/graphics/emf_translator.h"

#include <cmath>

#include "platform/base/arithmetic.h"
#include "platform/graphics/emf_records.h"

namespace pvword {

namespace {

// The nearest value that 16 bits hold; one that is no number, as a degenerate transform gives, is 0.
i16 Nearest16(double value) {
    // The clamp comes before the cast, as converting a double beyond the range of i64 is
    // undefined. Its limits lie far outside 16 bits, so the result is the same: 40000 still ends
    // at 32767. Infinities, like NaN, give 0.
    const double rounded = std::round(value);
    return std::isfinite(rounded) ? Saturate<i16>(static_cast<i64>(std::clamp(rounded, -1e9, 1e9))) : i16{0};
}

}  // namespace

// Takes a point that the mapping has already been applied to, so only the scale is left. At 0.5,
// (101, 40) becomes (51, 20), as halves round away from zero.
EmfTranslator::WmfPoint EmfTranslator::Wmf(Point2 device) const {
    return {Nearest16(device.x * m_scale), Nearest16(device.y * m_scale)};
}

// A length has no origin, so it takes the caller's factor for its axis instead of the whole
// mapping: 10 with an axis scale of 2 and a WMF scale of 16 gives 320.
i16 EmfTranslator::WmfLength(double logical, double axisScale) const {
    return Nearest16(logical * axisScale * m_scale);
}

void EmfTranslator::PutPoints(ByteWriter& writer, std::span<const Point2> points) const {
    for (const Point2& point : points) {
        const WmfPoint p = Wmf(point);
        writer.I16(p.x).I16(p.y);
    }
}

// The record must be at least as long as its head, which TranslateRecords checks before it calls.
// Handlers that follow offsets get the whole record besides the body, because the offsets count
// from its first byte.
void EmfTranslator::Translate(u32 type, ByteSpan record) {
    ByteReader body(record.subspan(sizeof(EmfRecordHead)));
    switch (static_cast<EmfType>(type)) {
        case EmfType::kPolyBezier:
        case EmfType::kPolygon:
        case EmfType::kPolyline:
        case EmfType::kPolyBezierTo:
        case EmfType::kPolylineTo:
        case EmfType::kPolyBezier16:
        case EmfType::kPolygon16:
        case EmfType::kPolyline16:
        case EmfType::kPolyBezierTo16:
        case EmfType::kPolylineTo16: Poly(type, body); break;
        case EmfType::kPolyPolyline:
        case EmfType::kPolyPolygon:
        case EmfType::kPolyPolyline16:
        case EmfType::kPolyPolygon16: PolyPoly(type, body); break;
        case EmfType::kPolyDraw: PolyDraw(body, false); break;
        case EmfType::kPolyDraw16: PolyDraw(body, true); break;
        // The mapping cases write nothing: the WMF's window stays as EmfToWmf set it, and a change
        // here affects only points mapped afterwards.
        case EmfType::kSetWindowExtEx: m_mapping.SetWindowExtent(body.Read<PointL>()); break;
        case EmfType::kSetWindowOrgEx: m_mapping.SetWindowOrigin(body.Read<PointL>()); break;
        case EmfType::kSetViewportExtEx: m_mapping.SetViewportExtent(body.Read<PointL>()); break;
        case EmfType::kSetViewportOrgEx: m_mapping.SetViewportOrigin(body.Read<PointL>()); break;
        case EmfType::kScaleViewportExtEx:
        case EmfType::kScaleWindowExtEx: {
            // Read as separate declarators, which run from left to right; as arguments of one
            // call, the reads would have no fixed order.
            const i32 xNum = body.I32(), xDenom = body.I32(), yNum = body.I32(), yDenom = body.I32();
            if (static_cast<EmfType>(type) == EmfType::kScaleWindowExtEx) {
                m_mapping.ScaleWindowExtent(xNum, xDenom, yNum, yDenom);
            } else {
                m_mapping.ScaleViewportExtent(xNum, xDenom, yNum, yDenom);
            }
            break;
        }
        case EmfType::kSetMapMode: m_mapping.SetMapMode(body.U32()); break;
        case EmfType::kSetWorldTransform: m_mapping.SetWorldTransform(body.Read<XForm>()); break;
        case EmfType::kModifyWorldTransform: {
            // Read in a statement of its own, since the mode follows it in the record and
            // arguments have no fixed order of evaluation.
            const auto form = body.Read<XForm>();
            m_mapping.ModifyWorldTransform(form, body.U32());
            break;
        }
        case EmfType::kSetPixelV: {
            const WmfPoint p = WmfOf(body.Read<PointL>());
            const u32 color = body.U32();
            // The colour goes low word first, then y before x.
            m_out.Record(WmfFunction::kSetPixel, {u16(color), u16(color >> 16), u16(p.y), u16(p.x)});
            break;
        }
        case EmfType::kSetBkMode: Mode(WmfFunction::kSetBkMode, body); break;
        case EmfType::kSetPolyFillMode: Mode(WmfFunction::kSetPolyFillMode, body); break;
        case EmfType::kSetRop2: Mode(WmfFunction::kSetRop2, body); break;
        case EmfType::kSetStretchBltMode: Mode(WmfFunction::kSetStretchBltMode, body); break;
        case EmfType::kSetTextAlign: Mode(WmfFunction::kSetTextAlign, body); break;
        case EmfType::kSetTextColor: Colour(WmfFunction::kSetTextColor, body); break;
        case EmfType::kSetBkColor: Colour(WmfFunction::kSetBkColor, body); break;
        case EmfType::kMoveToEx: MoveTo(body.Read<PointL>()); break;
        case EmfType::kLineTo: LineTo(body.Read<PointL>()); break;
        case EmfType::kExcludeClipRect: ClipRect(WmfFunction::kExcludeClipRect, body); break;
        case EmfType::kIntersectClipRect: ClipRect(WmfFunction::kIntersectClipRect, body); break;
        case EmfType::kExtSelectClipRgn: SelectClipRegion(body); break;
        case EmfType::kFillRgn: FillRegion(body, true); break;
        case EmfType::kPaintRgn: FillRegion(body, false); break;
        case EmfType::kSaveDc: SaveDc(); break;
        case EmfType::kRestoreDc: RestoreDc(body.I32()); break;
        case EmfType::kSelectObject: SelectObject(body.U32()); break;
        case EmfType::kCreatePen: CreatePen(body); break;
        case EmfType::kExtCreatePen: CreateExtPen(body); break;
        case EmfType::kCreateBrushIndirect: CreateBrush(body); break;
        case EmfType::kCreateDibPatternBrushPt: CreatePatternBrush(body, record, false); break;
        case EmfType::kCreateMonoBrush: CreatePatternBrush(body, record, true); break;
        case EmfType::kExtCreateFontIndirectW: CreateFont(body); break;
        case EmfType::kDeleteObject: DeleteObject(body.U32()); break;
        case EmfType::kAngleArc: AngleArc(body); break;
        case EmfType::kEllipse: Box(WmfFunction::kEllipse, body); break;
        case EmfType::kRectangle: Box(WmfFunction::kRectangle, body); break;
        case EmfType::kRoundRect: RoundRect(body); break;
        case EmfType::kArc: ArcFamily(WmfFunction::kArc, body); break;
        case EmfType::kChord: ArcFamily(WmfFunction::kChord, body); break;
        case EmfType::kPie: ArcFamily(WmfFunction::kPie, body); break;
        case EmfType::kArcTo: ArcTo(body); break;
        // [MS-EMF] 2.1.2 ArcDirection: AD_CLOCKWISE is 2.
        case EmfType::kSetArcDirection: m_clockwise = body.U32() == 2; break;
        case EmfType::kBeginPath:
            // Figures left from an earlier path are dropped, so that they cannot join the new one.
            m_inPath = true;
            m_path.clear();
            break;
        // The figures stay, for the fill or stroke record that follows.
        case EmfType::kEndPath: m_inPath = false; break;
        case EmfType::kCloseFigure:
            // Closes only the latest figure; with no figure yet there is nothing to mark.
            if (!m_path.empty()) m_path.back().closed = true;
            break;
        case EmfType::kAbortPath:
            m_inPath = false;
            m_path.clear();
            break;
        case EmfType::kFillPath:
        case EmfType::kStrokeAndFillPath:
        case EmfType::kStrokePath: EndPathWith(type); break;
        case EmfType::kExtTextOutA: ExtTextOut(body, record, false); break;
        case EmfType::kExtTextOutW: ExtTextOut(body, record, true); break;
        case EmfType::kStretchDiBits: StretchDiBits(body, record); break;
        case EmfType::kBitBlt: BitBlt(body, record, false); break;
        case EmfType::kStretchBlt: BitBlt(body, record, true); break;
        case EmfType::kSetDiBitsToDevice: SetDiBitsToDevice(body, record); break;
        case EmfType::kAlphaBlend: AlphaBlend(body, record); break;
        default: break;  // no equivalent in a WMF, or nothing that shows
    }
}

void EmfTranslator::Mode(WmfFunction function, ByteReader body) {
    // The EMF holds these modes in 32 bits and the WMF in 16, so only the low word is kept.
    m_out.Record(function, {static_cast<u16>(body.U32())});
}

void EmfTranslator::Colour(WmfFunction function, ByteReader body) {
    const u32 color = body.U32();
    // Low word first, so that the two words together are the colour's 32 bits in little-endian
    // order: 0x00112233 goes out as 0x2233, 0x0011.
    m_out.Record(function, {u16(color), u16(color >> 16)});
}

// The three stacks must grow together, as RestoreDc works out one index from the saved selections
// and applies it to all of them.
void EmfTranslator::SaveDc() {
    m_mapping.Save();
    m_savedSelections.push_back(m_selection);
    m_out.Record(WmfFunction::kSaveDc, {});
}

void EmfTranslator::RestoreDc(i32 which) {
    const i64 count = static_cast<i64>(m_savedSelections.size());
    // A negative number counts back from the latest state, a positive one from the first: with 3
    // saved, -1 gives index 2 and 1 gives index 0. The sum is made in 64 bits, so no value of
    // which overflows it.
    const i64 index = which < 0 ? count + which : i64{which} - 1;
    // 0 gives index -1 and is ignored, like any state that was not saved; nothing is written and
    // the stacks stay in step.
    if (index < 0 || index >= count) return;
    m_mapping.Restore(which);
    // Copied before the resize, which drops this state together with those saved after it.
    m_selection = m_savedSelections[index];
    m_savedSelections.resize(index);
    // The WMF player counts its own saved states: one step back for each that this restore drops.
    m_out.Record(WmfFunction::kRestoreDc, {static_cast<u16>(static_cast<i16>(Saturate<i16>(index - count)))});
}

// The clear makes a second call write nothing.
void EmfTranslator::Finish() {
    for (const auto& [handle, object] : m_objects) m_out.DeleteObject(object.slot);
    m_objects.clear();
}

}  // namespace pvword
