#pragma once

#include "platform/base/record.h"

// What a text block carries beside its formats: object items and part records.
namespace pvword {

enum class HostItemType : u16 {
    kPicture = 0x8000,
    kOleObject = 0x8001,
    kNestedDocument = 0x8007,  // a whole HostDocumentBlock: the parts of a text box
};

// The head of an item in the object table, which follows the order of the 0x01 characters of the text.
struct HostObjectItem {
    Le<HostItemType> type;
    Reserved<2> reserved2;
    le16 flags;   // kOleFlag for an OLE object
    le16 scaleX;  // percent
    le16 scaleY;
    le16 width;  // twips
    le16 height;
    le16 scale;  // 0; else a scale for both directions
    le32 payloadLength;

    static constexpr u16 kOleFlag = 0x4000;
};
static_assert(sizeof(HostObjectItem) == 20);

// The head of an item in the list of floating objects. Lengths are twips.
struct HostFloatingItem {
    Reserved<4> reserved0;
    Le<HostItemType> type;
    le16 wrapping;  // a Wrapping
    le16 anchor;    // the position in the part's text
    lei32 x;        // less the left wrap distance
    lei32 y;        // less the top wrap distance
    le32 width;
    le32 height;
    le16 scaleX;  // percent
    le16 scaleY;
    le16 flags;
    le16 wrapLeft;
    le16 wrapTop;
    le16 wrapRight;
    le16 wrapBottom;
    Reserved<4> reserved40;
    le16 nameId;        // in the part's name list, 0 none
    lei32 zOrder;       // negative behind the text without wrapping, then 1, 2, ... upward
    le16 transparency;  // 0 opaque to 255
    Reserved<4> reserved52;
    le32 payloadLength;

    enum Wrapping : u16 { kNoWrapping = 1, kTopAndBottom = 2, kAround = 3 };
    static constexpr u16 kAlignLeft = 0x2;
    static constexpr u16 kAlignRight = 0x4;
    static constexpr u16 kCentred = 0x8;
    static constexpr u16 kOleFlag = HostObjectItem::kOleFlag;
};
static_assert(sizeof(HostFloatingItem) == 60);

// Begins the payload of a picture; the name field and the picture's data follow.
struct HostPictureHeader {
    Reserved<2> reserved0;
    le16 marker;  // kMarker
    le32 payloadLength;
    le16 scaleX;  // percent
    le16 scaleY;
    Reserved<4> reserved12;
    le32 nameLength;           // of the 8-bit name after this header, which ends with two zero bytes; 0 none
    std::array<char, 4> kind;  // "emf", "wmf", "pct", "jpg", "png" or "bmp"; NULs for a named picture

    static constexpr u16 kMarker = 220;
};
static_assert(sizeof(HostPictureHeader) == 24);

// In place of the data of a picture that has only a name (a linked file): this, the name, 12 zero bytes.
struct HostPictureLink {
    le32 one;         // 1
    le32 nameLength;  // bytes of the UTF-16 name with its terminator
    Reserved<4> reserved8;
};
static_assert(sizeof(HostPictureLink) == 12);

// Begins the payload of an OLE object; the object's compound file and a HostOleTrailer follow.
struct HostOleHeader {
    le32 following;  // the bytes of the payload after this field
    le16 marker;     // 0xFFFF
    Reserved<2> reserved6;
    le16 classNameLength;            // 10
    std::array<char, 10> className;  // "CPvobjItem"
    le16 version;                    // 0x0100
    Reserved<2> reserved22;
    le32 serial;  // counts the OLE payloads of a call from 1
    le32 one28;
    Reserved<2> reserved32;
    le16 one34;
    Reserved<2> reserved36;
    le32 storageSize;

    static constexpr std::string_view kClassName = "CPvobjItem";
};
static_assert(sizeof(HostOleHeader) == 42);

struct HostOleTrailer {
    Reserved<8> reserved0;
    le32 width;  // screen pixels
    le32 height;
};
static_assert(sizeof(HostOleTrailer) == 16);

// One for each item of the object table, in its order.
struct HostObjectExtension {
    Reserved<8> reserved0;
    le16 nameId;        // in the part's name list, 0 none
    le16 transparency;  // of inline text boxes, 0 to 255
    Reserved<30> reserved12;
};
static_assert(sizeof(HostObjectExtension) == 42);

enum class HostPartKind : u8 {
    kHyperlink = 1,     // data: the target, terminated UTF-16
    kLocationLink = 2,  // data: a place in the document, terminated UTF-16
    kPageNumber = 3,    // value: kNumberFormat and the section's first page number
    kBookmark = 4,      // data: the name, terminated UTF-16
    kField = 7,         // data: the field's tokens
    kFieldText = 8,     // data: a field's instruction as text, UTF-16 or in the ANSI code page
    kPageCount = 9,     // value: kNumberFormat
};

// Something that belongs to a stretch of text; the character runs that it covers carry its id. Its data follows.
struct HostPartRecord {
    le16 id;
    Le<HostPartKind> kind;
    Reserved<3> reserved3;
    le32 value;
    le32 dataLength;

    static constexpr BitField kNumberFormat{16, 16};
    static constexpr BitField kFirstPage{0, 16};
};
static_assert(sizeof(HostPartRecord) == 14);

}  // namespace pvword
