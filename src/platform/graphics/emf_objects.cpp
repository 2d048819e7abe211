#include "platform/base/arithmetic.h"
#include "platform/graphics/dib.h"
#include "platform/graphics/emf_records.h"
#include "platform/graphics/emf_translator.h"
#include "platform/os/code_page.h"

// Pens, brushes and fonts: created in the WMF as the EMF creates them, under the EMF's handles.
namespace pvword {
namespace {

// [MS-EMF] 2.1.31 StockObject: handles with the top bit set name these.
constexpr u32 kStockObjectFlag = 0x80000000;
enum StockObject : u32 {
    kWhiteBrush = 0,
    kLightGreyBrush = 1,
    kGreyBrush = 2,
    kDarkGreyBrush = 3,
    kBlackBrush = 4,
    kNullBrush = 5,
    kWhitePen = 6,
    kBlackPen = 7,
    kNullPen = 8,
};

// [MS-WMF] 2.1.1.4 BrushStyle and 2.1.1.23 PenStyle.
constexpr u16 kBrushSolid = 0;
constexpr u16 kBrushNull = 1;
constexpr u16 kBrushDibPatternPt = 6;
constexpr u16 kPenNull = 5;
// The pen style bits that a WMF pen keeps: the line style, end cap and join.
constexpr u32 kWmfPenStyleBits = 0xFF0F;

WmfPen PenRecord(u16 style, i16 width, u32 color) { return {.style = style, .width = width, .color = color}; }

WmfLogBrush BrushRecord(u16 style, u32 color, u16 hatch) { return {.style = style, .color = color, .hatch = hatch}; }

WmfFont FontRecord(const EmfLogFont& font, i16 height, i16 width) {
    WmfFont record{.height = height,
                   .width = width,
                   .escapement = Saturate<i16>(font.escapement),
                   .orientation = Saturate<i16>(font.orientation),
                   .weight = Saturate<i16>(font.weight),
                   .italic = font.italic,
                   .underline = font.underline,
                   .strikeOut = font.strikeOut,
                   .charSet = font.charSet,
                   .outPrecision = font.outPrecision,
                   .clipPrecision = font.clipPrecision,
                   .quality = font.quality,
                   .pitchAndFamily = font.pitchAndFamily};
    WString face;
    for (const auto unit : font.faceName) {
        if (unit == 0) break;
        face.push_back(unit);
    }
    String ansi;
    os::WideToMultiByte(os::kAnsiCodePage, face, ansi);
    CopyBytes(MutableBytesOf(record.faceName).first(record.faceName.size() - 1), BytesOf(std::string_view(ansi)));
    return record;
}

}  // namespace

u16 EmfTranslator::Create(WmfFunction function, ByteSpan parameters, u32 handle, ObjectKind kind) {
    // A handle used again without a delete replaces its object.
    DeleteObject(handle);
    const u16 slot = m_out.CreateObject(function, parameters);
    m_objects[handle] = {slot, kind, 0};
    return slot;
}

void EmfTranslator::CreatePen(ByteReader body) {
    const u32 handle = body.U32();
    const auto pen = body.Read<EmfLogPen>();
    const i16 width = WmfLength(pen.width.x, m_mapping.ScaleX());
    Create(WmfFunction::kCreatePenIndirect, BytesOf(PenRecord(u16(pen.style & kWmfPenStyleBits), width, pen.color)),
           handle, ObjectKind::kPen);
}

// [MS-EMF] 2.3.7.9: the extended pen's brush style beyond solid has no WMF pen; the colour stands for it.
void EmfTranslator::CreateExtPen(ByteReader body) {
    const u32 handle = body.U32();
    body.Skip(sizeof(EmfBitmapPlace));
    const auto pen = body.Read<EmfLogPenEx>();
    const u16 style = pen.brushStyle == kBrushNull ? kPenNull : u16(pen.style & kWmfPenStyleBits);
    Create(WmfFunction::kCreatePenIndirect,
           BytesOf(PenRecord(style, WmfLength(pen.width, m_mapping.ScaleX()), pen.color)), handle, ObjectKind::kPen);
}

void EmfTranslator::CreateBrush(ByteReader body) {
    const u32 handle = body.U32();
    const auto brush = body.Read<EmfLogBrush>();
    Create(WmfFunction::kCreateBrushIndirect, BytesOf(BrushRecord(u16(brush.style), brush.color, u16(brush.hatch))),
           handle, ObjectKind::kBrush);
}

// A monochrome brush takes its two colours from its bitmap's colour table, which is read as RGB.
void EmfTranslator::CreatePatternBrush(ByteReader body, ByteSpan record, bool monochrome) {
    const auto brush = body.Read<EmfDibPatternBrush>();
    ByteReader whole(record);
    const EmfBitmapPlace& place = brush.bitmap;
    Bytes parameters;
    ByteWriter writer(parameters);
    writer.U16(kBrushDibPatternPt).U16(monochrome ? kDibRgbColors : u16(brush.usage));
    writer.Append(whole.At(place.infoOffset).Take(place.infoSize));
    writer.Append(whole.At(place.bitsOffset).Take(place.bitsSize));
    if (!ParseDib(ByteSpan(parameters).subspan(4))) return;
    writer.PadTo(2);
    Create(WmfFunction::kDibCreatePatternBrush, parameters, brush.handle, ObjectKind::kBrush);
}

void EmfTranslator::CreateFont(ByteReader body) {
    const u32 handle = body.U32();
    const auto font = body.Read<EmfLogFont>();
    const i16 height = WmfLength(font.height, m_mapping.ScaleY()), width = WmfLength(font.width, m_mapping.ScaleX());
    const WmfFont record = FontRecord(font, height, width);
    Create(WmfFunction::kCreateFontIndirect, BytesOf(record), handle, ObjectKind::kFont);
    m_objects[handle].charSet = font.charSet;
    m_objects[handle].font = record;
}

void EmfTranslator::SelectObject(u32 handle) {
    if ((handle & kStockObjectFlag) != 0) return SelectStockObject(handle & ~kStockObjectFlag);
    const auto found = m_objects.find(handle);
    if (found == m_objects.end()) return;
    const Object& object = found->second;
    m_out.Record(WmfFunction::kSelectObject, {object.slot});
    if (object.kind == ObjectKind::kPen) m_selection.pen = object.slot;
    if (object.kind == ObjectKind::kBrush) m_selection.brush = object.slot;
    if (object.kind == ObjectKind::kFont) {
        m_selection.font = object.slot;
        m_selection.fontCharSet = object.charSet;
        m_selection.fontRecord = object.font;
    }
}

// A WMF has no stock objects: the pens and brushes among them are made once when first selected. Stock fonts and
// the palette are left to the player's defaults.
void EmfTranslator::SelectStockObject(u32 index) {
    static constexpr u32 kGreys[] = {0xFFFFFF, 0xC0C0C0, 0x808080, 0x404040, 0x000000};
    const bool brush = index <= kNullBrush, pen = index >= kWhitePen && index <= kNullPen;
    if (!brush && !pen) return;
    auto [entry, made] = m_stockObjects.try_emplace(index, 0);
    if (made && brush) {
        entry->second = m_out.CreateObject(
            WmfFunction::kCreateBrushIndirect,
            BytesOf(index == kNullBrush ? BrushRecord(kBrushNull, 0, 0) : BrushRecord(kBrushSolid, kGreys[index], 0)));
    } else if (made) {
        const u32 color = index == kWhitePen ? 0xFFFFFF : 0;
        entry->second = m_out.CreateObject(WmfFunction::kCreatePenIndirect,
                                           BytesOf(PenRecord(index == kNullPen ? kPenNull : 0, 0, color)));
    }
    m_out.Record(WmfFunction::kSelectObject, {entry->second});
    (brush ? m_selection.brush : m_selection.pen) = entry->second;
}

void EmfTranslator::DeleteObject(u32 handle) {
    const auto found = m_objects.find(handle);
    if (found == m_objects.end()) return;
    m_out.DeleteObject(found->second.slot);
    if (m_selection.pen == found->second.slot) m_selection.pen.reset();
    if (m_selection.brush == found->second.slot) m_selection.brush.reset();
    if (m_selection.font == found->second.slot) {
        m_selection.font.reset();
        m_selection.fontRecord.reset();
    }
    m_objects.erase(found);
}

// Filling a path draws no outline: a null pen stands in while it is filled, and the pen before it comes back, which
// is the default black pen when the EMF selected none.
void EmfTranslator::FillWithoutOutline(std::span<const Vector<Point2>> polygons) {
    const u16 nullPen = m_out.CreateObject(WmfFunction::kCreatePenIndirect, BytesOf(PenRecord(kPenNull, 0, 0)));
    m_out.Record(WmfFunction::kSelectObject, {nullPen});
    DrawPolyPolygon(polygons);
    if (m_selection.pen) {
        m_out.Record(WmfFunction::kSelectObject, {*m_selection.pen});
    } else {
        SelectStockObject(kBlackPen);
        m_selection.pen.reset();
    }
    m_out.DeleteObject(nullPen);
}

// [MS-EMF] 2.3.5.10 EMR_FILLRGN and 2.3.5.20 EMR_PAINTRGN: the rectangles of a region, in device units, filled
// without outline with the record's brush, or the current one; the current brush is selected again after.
void EmfTranslator::FillRegion(ByteReader body, bool withBrush) {
    body.Skip(sizeof(RectL));
    const u32 size = body.U32();
    const u32 brush = withBrush ? body.U32() : 0;
    ByteReader data = body.Sub(size);
    const auto header = data.Read<EmfRegionDataHeader>();
    Vector<Vector<Point2>> boxes;
    for (const RectL& box : data.ReadArray<RectL>(header.rectangles)) {
        const double left = box.left, top = box.top, right = box.right, bottom = box.bottom;
        boxes.push_back({{left, top}, {right, top}, {right, bottom}, {left, bottom}});
    }
    const std::optional<u16> current = m_selection.brush;
    if (withBrush) SelectObject(brush);
    FillWithoutOutline(boxes);
    if (!withBrush || m_selection.brush == current) return;
    if (current) {
        m_out.Record(WmfFunction::kSelectObject, {*current});
    } else {
        SelectStockObject(kWhiteBrush);
    }
    m_selection.brush = current;
}

}  // namespace pvword
