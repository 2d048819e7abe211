#pragma once

#include "platform/base/record.h"

// The records of enhanced metafiles ([MS-EMF]) that are translated into Windows metafiles.
namespace pvword {

// [MS-EMF] 2.1.1 RecordType.
enum class EmfType : u32 {
    kHeader = 1,
    kPolyBezier = 2,
    kPolygon = 3,
    kPolyline = 4,
    kPolyBezierTo = 5,
    kPolylineTo = 6,
    kPolyPolyline = 7,
    kPolyPolygon = 8,
    kSetWindowExtEx = 9,
    kSetWindowOrgEx = 10,
    kSetViewportExtEx = 11,
    kSetViewportOrgEx = 12,
    kEof = 14,
    kSetPixelV = 15,
    kSetMapMode = 17,
    kSetBkMode = 18,
    kSetPolyFillMode = 19,
    kSetRop2 = 20,
    kSetStretchBltMode = 21,
    kSetTextAlign = 22,
    kSetTextColor = 24,
    kSetBkColor = 25,
    kMoveToEx = 27,
    kExcludeClipRect = 29,
    kIntersectClipRect = 30,
    kScaleViewportExtEx = 31,
    kScaleWindowExtEx = 32,
    kSaveDc = 33,
    kRestoreDc = 34,
    kSetWorldTransform = 35,
    kModifyWorldTransform = 36,
    kSelectObject = 37,
    kCreatePen = 38,
    kCreateBrushIndirect = 39,
    kDeleteObject = 40,
    kAngleArc = 41,
    kEllipse = 42,
    kRectangle = 43,
    kRoundRect = 44,
    kArc = 45,
    kChord = 46,
    kPie = 47,
    kLineTo = 54,
    kArcTo = 55,
    kPolyDraw = 56,
    kSetArcDirection = 57,
    kBeginPath = 59,
    kEndPath = 60,
    kCloseFigure = 61,
    kFillPath = 62,
    kStrokeAndFillPath = 63,
    kStrokePath = 64,
    kAbortPath = 68,
    kFillRgn = 71,
    kPaintRgn = 74,
    kExtSelectClipRgn = 75,
    kBitBlt = 76,
    kStretchBlt = 77,
    kSetDiBitsToDevice = 80,
    kStretchDiBits = 81,
    kExtCreateFontIndirectW = 82,
    kExtTextOutA = 83,
    kExtTextOutW = 84,
    kPolyBezier16 = 85,
    kPolygon16 = 86,
    kPolyline16 = 87,
    kPolyBezierTo16 = 88,
    kPolylineTo16 = 89,
    kPolyPolyline16 = 90,
    kPolyPolygon16 = 91,
    kPolyDraw16 = 92,
    kCreateMonoBrush = 93,
    kCreateDibPatternBrushPt = 94,
    kExtCreatePen = 95,
    kAlphaBlend = 114,
};

struct EmfRecordHead {
    le32 type;
    le32 size;  // of the whole record, a multiple of 4
};
static_assert(sizeof(EmfRecordHead) == 8);

struct RectL {
    lei32 left;
    lei32 top;
    lei32 right;
    lei32 bottom;
};
static_assert(sizeof(RectL) == 16);

struct PointL {
    lei32 x;
    lei32 y;
};
static_assert(sizeof(PointL) == 8);

struct PointS {
    lei16 x;
    lei16 y;
};
static_assert(sizeof(PointS) == 4);

// [MS-EMF] 2.2.28 XForm: x' = x * m11 + y * m21 + dx, y' = x * m12 + y * m22 + dy.
struct XForm {
    Le<float> m11;
    Le<float> m12;
    Le<float> m21;
    Le<float> m22;
    Le<float> dx;
    Le<float> dy;
};
static_assert(sizeof(XForm) == 24);

// [MS-EMF] 2.3.4.2 EMR_HEADER, its fields after the record head.
struct EmfHeaderRecord {
    RectL bounds;  // device units
    RectL frame;   // hundredths of a millimetre
    le32 signature;
    le32 version;
    le32 bytes;
    le32 records;
    le16 handles;
    le16 reserved;
    le32 descriptionLength;
    le32 descriptionOffset;
    le32 paletteEntries;
    PointL devicePixels;       // the reference device's size in pixels
    PointL deviceMillimetres;  // and in millimetres

    static constexpr u32 kSignature = 0x464D4520;  // " EMF"
};
static_assert(sizeof(EmfHeaderRecord) == 80);

// [MS-EMF] 2.2.19 LogPen.
struct EmfLogPen {
    le32 style;
    PointL width;  // x only
    le32 color;
};
static_assert(sizeof(EmfLogPen) == 16);

// [MS-EMF] 2.2.20 LogPenEx, without its style entries.
struct EmfLogPenEx {
    le32 style;
    le32 width;
    le32 brushStyle;
    le32 color;
    le32 brushHatch;
    le32 styleEntries;
};
static_assert(sizeof(EmfLogPenEx) == 24);

// [MS-EMF] 2.2.12 LogBrush32.
struct EmfLogBrush {
    le32 style;
    le32 color;
    le32 hatch;
};
static_assert(sizeof(EmfLogBrush) == 12);

// [MS-EMF] 2.2.13 LogFont.
struct EmfLogFont {
    lei32 height;
    lei32 width;
    lei32 escapement;
    lei32 orientation;
    lei32 weight;
    u8 italic;
    u8 underline;
    u8 strikeOut;
    u8 charSet;
    u8 outPrecision;
    u8 clipPrecision;
    u8 quality;
    u8 pitchAndFamily;
    std::array<Le<char16_t>, 32> faceName;
};
static_assert(sizeof(EmfLogFont) == 92);

// [MS-EMF] 2.3.5.8 EMR_EXTTEXTOUTW, up to the EmrText's offset of its spacing.
struct EmfTextRecord {
    RectL bounds;
    le32 graphicsMode;
    Le<float> exScale;
    Le<float> eyScale;
    PointL reference;
    le32 chars;
    le32 stringOffset;  // from the start of the record
    le32 options;
    RectL rectangle;
    le32 dxOffset;
};
static_assert(sizeof(EmfTextRecord) == 68);

// Where a bitmap lies within its record: the info header and colour table, then the bits.
struct EmfBitmapPlace {
    le32 infoOffset;
    le32 infoSize;
    le32 bitsOffset;
    le32 bitsSize;
};
static_assert(sizeof(EmfBitmapPlace) == 16);

// [MS-EMF] 2.3.1.7 EMR_STRETCHDIBITS.
struct EmfStretchDiBits {
    RectL bounds;
    lei32 xDest;
    lei32 yDest;
    lei32 xSrc;
    lei32 ySrc;
    lei32 cxSrc;
    lei32 cySrc;
    EmfBitmapPlace bitmap;
    le32 usage;
    le32 rop;
    lei32 cxDest;
    lei32 cyDest;
};
static_assert(sizeof(EmfStretchDiBits) == 72);

// [MS-EMF] 2.3.1.2 EMR_BITBLT; EMR_STRETCHBLT adds the source's width and height.
struct EmfBitBlt {
    RectL bounds;
    lei32 xDest;
    lei32 yDest;
    lei32 cxDest;
    lei32 cyDest;
    le32 rop;
    lei32 xSrc;
    lei32 ySrc;
    XForm sourceTransform;
    le32 sourceBackground;
    le32 usage;
    EmfBitmapPlace bitmap;
};
static_assert(sizeof(EmfBitBlt) == 92);

// [MS-EMF] 2.2.3 BLENDFUNCTION, which EMR_ALPHABLEND has where EMR_STRETCHBLT has its raster operation.
struct EmfBlendFunction {
    u8 operation;  // AC_SRC_OVER 0
    u8 flags;
    u8 constantAlpha;  // 255 opaque
    u8 alphaFormat;    // AC_SRC_ALPHA 1: the bitmap's own alpha, premultiplied into its colours
};
static_assert(sizeof(EmfBlendFunction) == 4);

// [MS-EMF] 2.3.1.5 EMR_SETDIBITSTODEVICE.
struct EmfSetDiBitsToDevice {
    RectL bounds;
    lei32 xDest;
    lei32 yDest;
    lei32 xSrc;
    lei32 ySrc;
    lei32 cxSrc;
    lei32 cySrc;
    EmfBitmapPlace bitmap;
    le32 usage;
    le32 startScan;
    le32 scans;
};
static_assert(sizeof(EmfSetDiBitsToDevice) == 68);

// [MS-EMF] 2.3.2.2 EMR_EXTSELECTCLIPRGN, with the head of its RegionData ([MS-EMF] 2.2.25) when it has one.
struct EmfSelectClipRegion {
    le32 regionDataSize;
    le32 mode;  // RGN_AND 1, RGN_OR 2, RGN_XOR 3, RGN_DIFF 4, RGN_COPY 5
};
static_assert(sizeof(EmfSelectClipRegion) == 8);

struct EmfRegionDataHeader {
    le32 size;  // 32
    le32 type;  // 1, rectangles
    le32 rectangles;
    le32 regionSize;
    RectL bounds;  // device units, as every rectangle of the region
};
static_assert(sizeof(EmfRegionDataHeader) == 32);

// [MS-EMF] 2.3.7.8 EMR_CREATEDIBPATTERNBRUSHPT.
struct EmfDibPatternBrush {
    le32 handle;
    le32 usage;
    EmfBitmapPlace bitmap;
};
static_assert(sizeof(EmfDibPatternBrush) == 24);

}  // namespace pvword
