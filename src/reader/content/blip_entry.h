#pragma once

#include "common/msdoc/picture_records.h"
#include "platform/base/containers.h"

namespace pvword {

// How a picture's data is stored, in the order of the type tags of the host's picture items.
enum class PictureKind : u32 {
    kNone = 0,
    kEmf = 2,
    kWmf = 3,   // without a placeable header
    kPict = 4,  // the data length counts room for the 512-byte PICT file header
    kJpeg = 5,
    kPng = 6,
    kDib = 7,  // a packed DIB; the 14-byte file header is built when the item is written
};

// The placeable metafile header ([MS-WMF] 2.3.2.3 META_PLACEABLE) that goes before a WMF in the host's item.
struct PlaceableHeader {
    le32 key = kKey;
    le16 handle;
    lei16 left;
    lei16 top;
    lei16 right;
    lei16 bottom;
    le16 unitsPerInch;
    le32 reserved;
    le16 checksum;

    static constexpr u32 kKey = 0x9AC6CDD7;
};
static_assert(sizeof(PlaceableHeader) == 22);

// One picture read from the document, with what the host's item needs of it.
struct CFBlipEntry {
    static constexpr u32 kFilled = 0x4;
    static constexpr u32 kUnknownFormat = 0x20;  // the name is the placeholder kUnknownFormatName
    static constexpr u32 kDrop = 0x40;
    static constexpr u32 kNameFromShapeFile = 0x100;
    static constexpr u32 kNoFill = 0xFF000000;
    static constexpr char16_t kUnknownFormatName[] = u"Unknown Format";

    Picf picf{};
    PictureKind kind = PictureKind::kNone;
    PlaceableHeader placeable{};
    WString name;        // of a linked picture, or the placeholder
    WString objectName;  // what the picture's own drawing records call it
    Bytes data;
    // A PICF bitmap keeps its rows as stored; the item pads them to this stride.
    u32 rowStride = 0;
    u32 bitmapHeaderSize = 0;  // bytes before the bits of a DIB: file header, info header and colour table
    bool picfBitmap = false;
    u32 shapeType = 0;
    u32 fillType = 0;
    u32 fillColor = kNoFill;
    u32 flags = 0;

    bool HasData() const { return kind != PictureKind::kNone && !data.empty(); }
    // Folds scales into the goals where the host cannot take them and makes the picture a frame placeholder.
    void NormalizeScale(bool force);
    // The placeable bounds are kept when they are sound; else the metafile's own extent.
    void SetDefaultBounds();
    void SetBounds(i32 left, i32 top, i32 right, i32 bottom, u32 unitsPerInch);
    void MarkUnknownFormat();
};

}  // namespace pvword
