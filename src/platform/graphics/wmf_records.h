#pragma once

#include "platform/base/record.h"

// The records of Windows metafiles ([MS-WMF]) that the filter reads and writes.
namespace pvword {

// [MS-WMF] 2.1.1.1 RecordType: the function word of each record.
enum class WmfFunction : u16 {
    kEof = 0x0000,
    kRealizePalette = 0x0035,
    kSaveDc = 0x001E,
    kCreatePalette = 0x00F7,
    kSetBkMode = 0x0102,
    kSetMapMode = 0x0103,
    kSetRop2 = 0x0104,
    kSetPolyFillMode = 0x0106,
    kSetStretchBltMode = 0x0107,
    kRestoreDc = 0x0127,
    kSelectClipRegion = 0x012C,
    kSelectObject = 0x012D,
    kSetTextAlign = 0x012E,
    kDibCreatePatternBrush = 0x0142,
    kDeleteObject = 0x01F0,
    kSetBkColor = 0x0201,
    kSetTextColor = 0x0209,
    kSetWindowOrg = 0x020B,
    kSetWindowExt = 0x020C,
    kLineTo = 0x0213,
    kMoveTo = 0x0214,
    kSelectPalette = 0x0234,
    kCreatePenIndirect = 0x02FA,
    kCreateFontIndirect = 0x02FB,
    kCreateBrushIndirect = 0x02FC,
    kPolygon = 0x0324,
    kPolyline = 0x0325,
    kExcludeClipRect = 0x0415,
    kIntersectClipRect = 0x0416,
    kEllipse = 0x0418,
    kRectangle = 0x041B,
    kSetPixel = 0x041F,
    kPolyPolygon = 0x0538,
    kRoundRect = 0x061C,
    kPatBlt = 0x061D,
    kEscape = 0x0626,
    kArc = 0x0817,
    kPie = 0x081A,
    kChord = 0x0830,
    kCreateRegion = 0x06FF,
    kExtTextOut = 0x0A32,
    kStretchDib = 0x0F43,
};

// [MS-WMF] 2.3.2.2 META_HEADER, of a metafile in memory.
struct WmfHeader {
    le16 type = 1;
    le16 headerWords = 9;
    le16 version = 0x0300;
    le32 sizeWords;
    le16 objectCount;  // the most objects that are alive at once
    le32 largestRecordWords;
    le16 parameterCount = 0;
};
static_assert(sizeof(WmfHeader) == 18);

// [MS-WMF] 2.3.2.3 META_PLACEABLE: what a metafile file starts with; the metafile's own header follows.
struct WmfPlaceableHeader {
    le32 key = kKey;
    le16 handle = 0;
    lei16 left;
    lei16 top;
    lei16 right;
    lei16 bottom;
    le16 unitsPerInch;
    le32 reserved = 0;
    le16 checksum;  // the XOR of the ten words before it

    static constexpr u32 kKey = 0x9AC6CDD7;
};
static_assert(sizeof(WmfPlaceableHeader) == 22);

// [MS-WMF] 2.2.1.4 Pen, the parameters of META_CREATEPENINDIRECT.
struct WmfPen {
    le16 style;
    lei16 width;
    lei16 widthY = 0;  // not used
    le32 color;
};
static_assert(sizeof(WmfPen) == 10);

// [MS-WMF] 2.2.2.10 LogBrush, the parameters of META_CREATEBRUSHINDIRECT.
struct WmfLogBrush {
    le16 style;
    le32 color;
    le16 hatch;
};
static_assert(sizeof(WmfLogBrush) == 8);

// [MS-WMF] 2.2.1.2 Font, the parameters of META_CREATEFONTINDIRECT: the face name in 8-bit characters, at most 31 of
// them and a NUL.
struct WmfFont {
    lei16 height;
    lei16 width;
    lei16 escapement;
    lei16 orientation;
    lei16 weight;
    u8 italic;
    u8 underline;
    u8 strikeOut;
    u8 charSet;
    u8 outPrecision;
    u8 clipPrecision;
    u8 quality;
    u8 pitchAndFamily;
    std::array<char, 32> faceName{};
};
static_assert(sizeof(WmfFont) == 50);

// The checksum of a placeable header, computed over its other fields.
u16 PlaceableChecksum(const WmfPlaceableHeader& header);

// [MS-WMF] 2.1.1.17 MetafileEscapes.
constexpr u16 kEscapeMfComment = 0x000F;

// [MS-WMF] 2.1.1.20 StretchMode COLORONCOLOR; 2.1.1.31 TernaryRasterOperation SRCCOPY; 2.1.1.3 DIB_RGB_COLORS.
constexpr u16 kStretchColorOnColor = 3;
constexpr u32 kRopSourceCopy = 0x00CC0020;
constexpr u16 kDibRgbColors = 0;

// [MS-WMF] 2.1.1.16 MapMode.
constexpr u16 kMapModeAnisotropic = 8;

}  // namespace pvword
