#pragma once

#include "hostblock/format_records.h"

// A HostDocumentBlock, the whole document in one block of global memory. In this order, packed:
//   HostDocumentHeader;
//   the main-text parts, one HostTextBlock each, in text order;
//   u32 0;
//   the document record: u32 size of what follows it (0: nothing follows), HostObjectRecord, the title, the
//     location, the sub-records (each with its own u32 length first; the document's HostStyleRecords), and the
//     trailing strings (the names of the styles);
//   u16 section count, then that many HostSectionRecords; or u16 0.
namespace pvword {

constexpr u16 kHostInterfaceVersion = 1800;

struct HostDocumentHeader {
    le16 version;       // the host interface version of the call
    le16 partCount;     // main-text parts
    le32 headerLength;  // kLength
    // 0 from the reader. A host may give here a count of list records (HostListRecord) and the block offset at
    // which they stand before the document record.
    le16 listCount;
    le32 listOffset;

    static constexpr u32 kLength = 14;
};
static_assert(sizeof(HostDocumentHeader) == 14);

// The header of a host object record; its strings are UTF-16 and their lengths count their terminators.
struct HostObjectRecord {
    le16 headerLength;  // at least kLength
    Reserved<2> reserved2;
    // The page setup of the document record, in twips.
    le32 pageWidth;
    le32 pageHeight;
    le16 leftMargin;
    le16 topMargin;
    le16 rightMargin;
    le16 bottomMargin;
    le32 pageColor;  // COLORREF, or kNoPageColor
    Reserved<4> reserved24;
    le16 titleLength;     // bytes; 0 no title
    le16 locationLength;  // bytes; 0 no location
    le16 subRecordCount;
    le16 lineWidth;  // of a text box's record: its border in twips, 0 none
    le16 stringCount;
    le32 trailingLength;  // bytes of the trailing strings
    Reserved<6> reserved42;

    static constexpr u16 kLength = 48;
    static constexpr u32 kNoPageColor = 0x80000000;
};
static_assert(sizeof(HostObjectRecord) == 48);

// One style of the document, a sub-record of the document record; its name follows.
struct HostStyleRecord {
    le32 length;   // kLength + nameLength
    le16 kind;     // a Kind
    le16 builtIn;  // 1 for a built-in style
    le16 baseId;   // host id of the base style, 0 none
    FI_CHARFORMAT charFormat;
    lei16 baseline;  // of the style's character run
    le32 color;
    le32 shading;
    FI_PARAFORMAT paraFormat;
    le16 nextId;          // paragraph styles, 0 when the style itself follows
    le16 nameLength;      // bytes, terminator included
    le32 changedChpMask;  // character styles: the properties that the expansion set
    Reserved<4> reserved252;
    le16 sti;  // of a built-in style
    Reserved<16> reserved258;

    enum Kind : u16 { kParagraphStyle = 1, kCharacterStyle = 2 };
    static constexpr u32 kLength = 274;
};
static_assert(sizeof(HostStyleRecord) == 274);
static_assert(offsetof(HostStyleRecord, paraFormat) == 150);

}  // namespace pvword
