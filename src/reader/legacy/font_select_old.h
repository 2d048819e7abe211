#pragma once

#include "reader/format/code_pages.h"
#include "reader/format/font_table.h"
#include "reader/format/state.h"

// The font and code page of each character of the older formats, whose 8-bit text takes its code page from the
// font that shows it rather than from the character.
namespace pvword {

struct OldFontContext {
    const CFFontTable& fonts;
    const DocumentDefaults& standard;  // the style sheet's standard fonts
    CFCodePages& codePages;
    u8 defaultCharset = 0;  // of a right-to-left system code page
};

// The selection for a stored character code: 0 is a symbol, 1..255 a byte of the first or the third font slot, a
// code with a lead byte of 0x80 or more (or 0x20) the Far-East slot's; other codes keep the font in force.
CFFontSelection SelectOldFont(char16_t code, const CWChp& chp, const CFFontSelection& previous,
                              const OldFontContext& context);

// Whether the character properties put the text in the Macintosh character set ([MS-DOC] chse 256).
bool InMacintoshCharset(const CWChp& chp);

// Whether the run in hand must be closed before the selection changes: always for text in the Macintosh character
// set, whose pending bytes are decoded character by character.
bool OldFontClosesRun(const CFFontSelection& previous, const CFFontSelection& next, bool macintosh);

}  // namespace pvword
