#pragma once

#include "platform/base/record.h"

// The host's character and paragraph formats and the runs that point at them. A text block carries each of these
// records split in two: a head among its fixed tables and a tail in an optional table (text_block_records.h).
// Positions are 1-based character positions within the block's text; format indexes are 1-based, 0 meaning none.
namespace pvword {

// A character format. Its head has the layout of a 16-bit logical font.
struct FI_CHARFORMAT {
    lei16 height;  // minus the font size in twips
    lei16 width;
    lei16 escapement;
    lei16 orientation;
    le16 weight;  // kBold or kNormal
    u8 italic;
    u8 underline;  // an Underline
    u8 strikeOut;
    u8 charset;
    u8 outputPrecision;
    u8 clipPrecision;
    u8 quality;                      // kDefaultQuality
    u8 pitchAndFamily;               // the font's pitch in the low bits, its family above
    std::array<char, 32> faceName8;  // in the document's code page; filled for host style records only
    Reserved<16> reserved50;
    std::array<le16, 32> faceName;  // UTF-16, NUL-padded, at most 31 characters

    static constexpr u16 kBold = 700;
    static constexpr u16 kNormal = 400;
    static constexpr u8 kDefaultQuality = 2;
    enum Underline : u8 { kNoUnderline = 0, kSingle = 1, kDouble = 2, kWordsOnly = 5 };
};
static_assert(sizeof(FI_CHARFORMAT) == 130);
constexpr size_t kCharFormatHeadSize = offsetof(FI_CHARFORMAT, reserved50);
static_assert(kCharFormatHeadSize == 50);

// A stretch of text in one character format, possibly carrying a part record (object_records.h).
struct FI_CHARRUN {
    le16 format;
    le16 first;
    le16 count;
    lei16 baseline;  // twips, positive raises; within -960..960
    le32 color;      // COLORREF, or kAutomaticColor
    le16 recordId;   // the HostPartRecord that covers the run, 0 none
    u8 recordFlag;
    u8 recordKind;
    le32 shading;  // COLORREF, or kNoShading
    le16 styleId;  // the host style of the run's character style, else of its paragraph style
    Reserved<16> reserved22;

    static constexpr u32 kAutomaticColor = 0x40000000;
    static constexpr u32 kNoShading = 0x50000000;
};
static_assert(sizeof(FI_CHARRUN) == 38);
constexpr size_t kCharRunHeadSize = offsetof(FI_CHARRUN, styleId);
static_assert(kCharRunHeadSize == 20);

struct TabStop {
    u8 kind;  // a Kind
    le16 position;

    enum Kind : u8 { kLeft = 1, kRight = 2, kCentred = 3, kDecimal = 4, kRightMargin = 5 };
    static constexpr u16 kUnusedPosition = 32767;  // of a stop of kind kLeft that is not there
};
static_assert(sizeof(TabStop) == 3);

// How a numbered paragraph's number looks; the paragraph format's tail.
struct NumberingRecord {
    le16 style;  // a Style
    le16 level;  // the list level + 1
    u8 follow;   // kFollowTab, kFollowSpace or kFollowNothing
    le16 flags;
    le16 value;       // where the host starts counting
    le16 charBefore;  // 0 none
    le16 charAfter;
    u8 bullet;
    le16 bulletSize;    // twips, or kTextSize
    le16 textBeforeId;  // string-pool ids, 0 none
    le16 textAfterId;
    Reserved<12> reserved20;

    enum Style : u16 {
        kNone = 1,
        kBullet = 2,
        kArabic = 3,
        kLowerLetter = 4,
        kUpperLetter = 5,
        kUpperRoman = 6,
        kLowerRoman = 7
    };
    static constexpr u8 kFollowTab = 9;
    static constexpr u8 kFollowSpace = 32;
    static constexpr u8 kFollowNothing = 1;
    static constexpr u16 kRestart = 0x1;
    static constexpr u16 kContinue = 0x2;
    static constexpr u16 kStandsAlone = 0x4;
    static constexpr u16 kShowsHigherLevels = 0x8;
    static constexpr u8 kDefaultBullet = 0xB7;
    static constexpr u16 kTextSize = 0xFFFF;
};
static_assert(sizeof(NumberingRecord) == 32);

// A paragraph format. Lengths are twips.
struct FI_PARAFORMAT {
    le16 flags;
    le16 leftIndent;  // never negative
    le16 rightIndent;
    lei16 firstLineIndent;  // relative to the left indent, never below minus it
    le16 spaceBefore;
    le16 spaceAfter;
    le16 lineSpacing;  // a percentage, or twips with kLineSpacingTwips
    le16 border;
    le16 borderWidth;
    le16 borderDistance;
    std::array<TabStop, 14> tabs;
    NumberingRecord numbering;  // after each paragraph end: style kNone and zeros

    static constexpr BitField kAlignment{14, 2};
    enum Alignment : u16 { kLeft = 0, kRight = 1, kCentred = 2, kJustified = 3 };
    static constexpr u16 kKeepLines = 0x1;
    static constexpr u16 kExactSpacing = 0x2;
    static constexpr u16 kKeepWithNext = 0x8;
    static constexpr u16 kPageBreakBefore = 0x10;
    static constexpr u16 kWidowControl = 0x20;

    static constexpr u16 kLineSpacingTwips = 0x8000;  // at least, or exactly with kExactSpacing

    static constexpr u16 kBorderLeft = 0x1;
    static constexpr u16 kBorderRight = 0x2;
    static constexpr u16 kBorderTop = 0x4;
    static constexpr u16 kBorderBottom = 0x8;
    static constexpr u16 kBorderSingle = 0x20;
    static constexpr u16 kBorderDouble = 0x40;
    static constexpr u16 kBorderNoneBetween = 0x80;
};
static_assert(sizeof(FI_PARAFORMAT) == 94);
constexpr size_t kParaFormatHeadSize = offsetof(FI_PARAFORMAT, numbering);
static_assert(kParaFormatHeadSize == 62);

// A paragraph: from its first character to its end mark, inclusive.
struct FI_PARARUN {
    le16 format;
    le16 first;
    le16 last;
    le16 styleId;  // the host style, 0 when the paragraph's style lies beyond the style sheet
    Reserved<16> reserved8;
};
static_assert(sizeof(FI_PARARUN) == 24);
constexpr size_t kParaRunHeadSize = offsetof(FI_PARARUN, styleId);
static_assert(kParaRunHeadSize == 6);

// The end of a section within a main-text part: the text from the previous entry up to the break belongs to it.
struct FI_SECTIONRUN {
    le16 section;  // 1-based
    le16 first;    // one past the previous entry's position
    le16 position;
    Reserved<16> reserved6;
};
static_assert(sizeof(FI_SECTIONRUN) == 22);

}  // namespace pvword
