#pragma once

#include "platform/base/record.h"

// A HostSectionRecord: one section with its header and footer stories. In this order, packed:
//   the header (its own headerLength; the reader writes all of HostSectionRecord);
//   the text blocks of story slots 0 to 3 that the flag word names;
//   the record lists of slots 0 to 3 that the flag word names: u16 count, then HostListRecords with their data;
//   HostColumnBlock, when 28 bytes of the record remain;
//   u32 column widths (kColumnWidths), u32 spacings between columns (kColumnSpacings), HostBorderBlock (kBorders);
//   for slot 4 and then slot 5: u16 story id, and when it is 0 the slot's text block;
//   the record lists of slots 4 and 5.
namespace pvword {

constexpr size_t kStorySlotCount = 6;

// The stories in the order of their slots.
enum StorySlot : u8 {
    kOddHeader = 0,
    kFirstHeader = 1,
    kOddFooter = 2,
    kFirstFooter = 3,
    kEvenHeader = 4,
    kEvenFooter = 5,
};

struct HostSectionRecord {
    le32 size;          // of the whole record
    le32 headerLength;  // where the stories begin
    le16 flags;
    Reserved<4> reserved10;
    le16 headerDistance;  // twips; kNotSet
    le16 headerDistance2;
    le16 footerDistance;
    le16 footerDistance2;
    le32 pageWidth;  // twips
    le32 pageHeight;
    le16 leftMargin;  // twips; kNotSet
    le16 topMargin;
    le16 rightMargin;
    le16 bottomMargin;
    le32 pageOptions;
    std::array<le16, 4> storyIds;  // of slots 0 to 3: 0 own story, else the 1-based section whose story applies

    static constexpr u16 kNotSet = 0xFFFF;

    // The stories present, by slot, and their record lists.
    static constexpr std::array<u16, kStorySlotCount> kStoryBits{0x0001, 0x0002, 0x0004, 0x0008, 0x0080, 0x8000};
    static constexpr std::array<u16, kStorySlotCount> kListBits{0x0100, 0x0200, 0x0400, 0x0800, 0x0010, 0x0020};
    static constexpr u16 kColumnWidths = 0x1000;
    static constexpr u16 kColumnSpacings = 0x2000;
    static constexpr u16 kBorders = 0x4000;

    static constexpr u32 kContinuousStart = 0x100;  // or in a new column
    static constexpr u32 kPageStart = 0x200;        // on a new, even or odd page
    static constexpr u32 kEvenColumns = 0x20;       // or a single column
    static constexpr u32 kRestartNumbering = 0x400;
    static constexpr u32 kContinueNumbering = 0x800;
    static constexpr BitField kInheritedStories{16, 6};  // by slot: the story is the previous section's
    static constexpr u32 kLandscape = 0x40000000;
    static constexpr u32 kPortrait = 0x80000000;
};
static_assert(sizeof(HostSectionRecord) == 50);

// The head of a record in a slot's record list; its data follows.
struct HostListRecord {
    Reserved<22> reserved0;
    le32 dataLength;
    Reserved<10> reserved26;
};
static_assert(sizeof(HostListRecord) == 36);

struct HostColumnBlock {
    le16 count;
    le16 lineBetween;  // kLine when a line is drawn between the columns
    Reserved<4> reserved4;
    le32 spacing;  // twips, between evenly spaced columns
    Reserved<16> reserved12;

    static constexpr u16 kLine = 15;
};
static_assert(sizeof(HostColumnBlock) == 28);

// Page borders; the arrays are by HostSide (table_records.h).
struct HostBorderBlock {
    le16 length;                   // 44
    std::array<le16, 4> width;     // twips
    std::array<le16, 4> distance;  // from the text, twips
    std::array<le32, 4> color;     // COLORREF, or 0x40000000 automatic
    le32 flags;
    Reserved<6> reserved38;
};
static_assert(sizeof(HostBorderBlock) == 44);

}  // namespace pvword
