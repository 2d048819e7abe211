#pragma once

#include <optional>

#include "platform/base/byte_reader.h"
#include "platform/graphics/emf_mapping.h"
#include "platform/graphics/emf_records.h"
#include "platform/graphics/wmf_writer.h"

namespace pvword {

// Plays the records of an EMF into a Windows metafile. Coordinates go through the EMF's own mapping into the units
// of its reference device and are scaled by `scale` into the WMF's 16 bits; GDI objects are created in the WMF as
// the EMF creates them and deleted as it deletes them.
class EmfTranslator {
public:
    struct WmfBox {
        i16 left, top, right, bottom;
    };

    // `window` is the WMF's window, in its coordinates: a clip region reset in the EMF becomes one of that box.
    EmfTranslator(WmfWriter& out, const EmfMapping& mapping, double scale, WmfBox window)
        : m_out(out), m_mapping(mapping), m_scale(scale), m_window(window) {}

    // One record: its type, and all of its bytes with the head, from which its offsets count.
    void Translate(u32 type, ByteSpan record);
    // Deletes the objects that the EMF left alive.
    void Finish();

private:
    struct WmfPoint {
        i16 x;
        i16 y;
    };
    enum class ObjectKind : u8 { kPen, kBrush, kFont, kOther };
    struct Selection {
        std::optional<u16> pen;
        std::optional<u16> brush;
        std::optional<u16> font;
        u8 fontCharSet = 0;
        std::optional<WmfFont> fontRecord;
    };
    struct PathFigure {
        Vector<Point2> points;
        bool closed = false;
    };

    // Coordinates.
    WmfPoint Wmf(Point2 device) const;
    WmfPoint WmfOf(PointL logical) const { return Wmf(m_mapping.Map(logical)); }
    i16 WmfLength(double logical, double axisScale) const;
    void PutPoints(ByteWriter& writer, std::span<const Point2> points) const;

    // Lines and shapes, into the path while one is being defined.
    void Poly(u32 type, ByteReader body);
    void PolyPoly(u32 type, ByteReader body);
    void PolyDraw(ByteReader body, bool shortPoints);
    Vector<Point2> ReadPoints(ByteReader& body, u32 count, bool shortPoints) const;
    void DrawPolyline(std::span<const Point2> points);
    void DrawPolygon(std::span<const Point2> points);
    void DrawPolyPolygon(std::span<const Vector<Point2>> polygons);
    void DrawBezier(std::span<const Point2> points, bool fromCurrent);
    void MoveTo(PointL logical);
    void LineTo(PointL logical);
    void Box(WmfFunction function, ByteReader body);
    void RoundRect(ByteReader body);
    void ArcFamily(WmfFunction function, ByteReader body);
    void ArcTo(ByteReader body);
    void AngleArc(ByteReader body);
    void DrawFromCurrent(std::span<const Point2> curve);
    void ClipRect(WmfFunction function, ByteReader body);
    void SelectClipRegion(ByteReader body);
    void SelectClipBox(WmfBox box);
    void AddToPath(std::span<const Point2> points, bool startsFigure, bool closes);
    void EndPathWith(u32 type);

    // Objects.
    u16 Create(WmfFunction function, ByteSpan parameters, u32 handle, ObjectKind kind);
    void CreatePen(ByteReader body);
    void CreateExtPen(ByteReader body);
    void CreateBrush(ByteReader body);
    void CreatePatternBrush(ByteReader body, ByteSpan record, bool monochrome);
    void CreateFont(ByteReader body);
    void SelectObject(u32 handle);
    void SelectStockObject(u32 index);
    void DeleteObject(u32 handle);
    void FillWithoutOutline(std::span<const Vector<Point2>> polygons);
    void FillRegion(ByteReader body, bool withBrush);

    // Text and bitmaps.
    struct EncodedText {
        String bytes;
        Vector<i16> advances;
        bool spaced = false;
    };
    EncodedText EncodeText(const EmfTextRecord& text, const ByteReader& whole, bool wide, u8 charSet) const;
    std::optional<u16> FontForText(const EmfTextRecord& text, const ByteReader& whole, u8& charSet);
    void ExtTextOut(ByteReader body, ByteSpan record, bool wide);
    void StretchDiBits(ByteReader body, ByteSpan record);
    void BitBlt(ByteReader body, ByteSpan record, bool stretch);
    void SetDiBitsToDevice(ByteReader body, ByteSpan record);
    void AlphaBlend(ByteReader body, ByteSpan record);
    // The part of the bitmap, in its pixels, drawn over the box between the two corners.
    struct SourceRect {
        i32 x, y, width, height;
    };
    void StretchDib(ByteSpan dib, u32 rop, u16 usage, const SourceRect& source, Point2 corner1, Point2 corner2);

    // The state.
    void SaveDc();
    void RestoreDc(i32 which);
    void Mode(WmfFunction function, ByteReader body);
    void Colour(WmfFunction function, ByteReader body);

    WmfWriter& m_out;
    EmfMapping m_mapping;
    double m_scale;
    WmfBox m_window;
    struct Object {
        u16 slot;
        ObjectKind kind;
        u8 charSet;
        WmfFont font;  // of fonts
    };
    HashMap<u32, Object> m_objects;    // by EMF handle
    HashMap<u32, u16> m_stockObjects;  // by stock index
    Selection m_selection;
    Vector<Selection> m_savedSelections;
    Point2 m_position;  // the current position, mapped
    bool m_clockwise = false;
    bool m_inPath = false;
    Vector<PathFigure> m_path;
};

// The bitmap that a record holds, header and bits in one piece, padded to whole words; none when it is not a bitmap
// that can be drawn.
std::optional<Bytes> RecordDib(ByteSpan record, const EmfBitmapPlace& place);

}  // namespace pvword
