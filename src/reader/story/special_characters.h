#pragma once

#include "platform/base/types.h"

namespace pvword {

// [MS-DOC] special characters of the text, the same in every Word format that the walkers read.
enum SpecialCharacter : char16_t {
    kPageNumber = 0x00,
    kPicture = 0x01,
    kCellMark = 0x07,
    kDrawnObject = 0x08,
    kTab = 0x09,
    kLineFeed = 0x0A,  // ends a paragraph of WinWord 1.x/2.0 text that does not follow its carriage return
    kLineBreak = 0x0B,
    kPageBreak = 0x0C,
    kParagraphMark = 0x0D,
    kColumnBreak = 0x0E,
    kFieldBegin = 0x13,
    kFieldSeparator = 0x14,
    kFieldEnd = 0x15,
    kNonBreakingHyphen = 0x1E,
    kOptionalHyphen = 0x1F,
};

// Line and page breaks cut a part that has grown this long, sooner when no record is open in the main text.
constexpr u32 kBreakSplitLength = 15000;
constexpr u32 kBreakSplitLimit = 50000;
// The private area to which symbol fonts map their bytes.
constexpr char16_t kSymbolAreaFirst = 0xF020, kSymbolAreaLast = 0xF0FF;

}  // namespace pvword
