#pragma once

#include "reader/content/bookmarks.h"
#include "reader/input/header_values.h"

// The bookmarks of Word 6/95 and WinWord 1.x/2.0: their starts in a PlcfBkf whose entries are shorter than Word 97's,
// and their names in a table of 8-bit strings, or of 16-bit codes in Far-East files. Their ends are not read.
namespace pvword {

struct OldBookmarkFormat {
    bool oldFormat = false;  // WinWord 1.x/2.0: 12-byte entries behind the CPs, else 8
    u32 bytesPerChar = 1;
    u32 codePage = 1252;
};

// The bookmarks with their start CPs and names; empty for a missing or unusable table. A name table that ends early
// leaves the later bookmarks unnamed. Never throws for damage.
Vector<FI_BOOKMARK> ReadOldBookmarks(ByteSpan stream, const StructureLocations& at, const OldBookmarkFormat& format);

// Text of 16-bit character codes of the Far-East files: a code with a lead byte of 0x80 or more is a double-byte
// character and one with a lead byte of 0x20 a single byte, both in the code page; a code below 256 or with the lead
// byte 0x10 is a character of code page 1252; other codes are dropped.
WString ConvertCharCodes(std::span<const u16> codes, u32 codePage);

}  // namespace pvword
