#pragma once

#include "platform/base/containers.h"
#include "reader/input/header_values.h"

// The file headers of Word 6/95 and of WinWord 1.x and 2.0: where their structures lie, and the code pages in which
// their 8-bit text and names are stored.
namespace pvword {

// What the older formats' headers decide beside the structure locations.
struct LegacyHeader {
    u32 codePage = 1252;                   // of the document's 8-bit text, names and tables
    u32 systemCodePage = 1252;             // replaced by a right-to-left one for Arabic and Hebrew documents
    u8 defaultCharset = 0;                 // 178 or 177 with such a system code page
    u32 macCodePage = 2;                   // the Macintosh code page, once the document uses one that the system has
    u32 bytesPerChar = 1;                  // 2 for the 16-bit text of Far-East Word 6/95 files
    bool macCharset = false;               // a Macintosh character set is in use
    bool macText = false;                  // the text is in the Macintosh character set
    bool checkCodePageAfterFonts = false;  // the font table has the last word on the code page
    bool mayChooseChinese = false;         // the font table may still choose between 936 and 950
    bool oldFormat = false;                // WinWord 1.x/2.0: style codes, short section and bookmark entries
};

// Reads the rest of a Word 6/95, WinWord 1.x or 2.0 header behind its first 32 bytes, which ReadFib has kept.
// Throws kNotADocument, kDamaged, kUnsupported or kEncrypted as the header asks, kRead for a short one.
LegacyHeader ReadLegacyFib(ByteSpan documentStream, DocumentHeader& header);

// The title that WinWord 1.x and 2.0 keep as the third of their associated strings ([MS-DOC] SttbfAssoc); empty when
// there is none or the table is unusable. Never throws for damage.
WString ReadAssocTitle(ByteSpan documentStream, FcLcb sttbfAssoc, u32 codePage);

// The code page that a Western document of the system code page is read in: a multi-byte system code page gives
// way to 1252.
u32 WesternCodePage(u32 systemCodePage);

}  // namespace pvword
