#pragma once

#include "platform/base/types.h"
#include "reader/format/code_pages.h"
#include "reader/format/font_table.h"

// The font tables of the older formats, read into the reader's font table so that a document's font number (ftc)
// indexes it directly. Each table starts with its own length in bytes (a u16); its entries are [MS-DOC]-like FFNs
// with 8-bit names.
namespace pvword {

// The three fonts that WinWord 1.x and 2.0 know without a table: 0 "Tms Rmn", 1 "Symbol", 2 "Helv".
void AddDefaultFonts(CFFontTable& fonts);

// WinWord 1.x: the three built-in fonts, then the file's from number 3 on. A bad table leaves the built-in ones.
void ReadFontsWord1(CFFontTable& fonts, ByteSpan table);

// WinWord 2.0: the file's fonts, or the built-in ones when the table is missing (shorter than 3 bytes). Throws
// kDamaged for a table whose length word is below 3 or that yields no font.
void ReadFontsWord2(CFFontTable& fonts, ByteSpan table, CFCodePages& codePages);

// What the Word 6/95 font table decides about the document's code page.
struct Word6FontCodePage {
    u32 documentCodePage = 1252;
    bool farEast = false;           // a Far-East file, 16-bit text
    bool mayChooseChinese = false;  // the first GB2312 or Big5 font chooses between 936 and 950
    bool checkAfterFonts = false;   // the code page, chosen at last, must be installed
};

// Word 6/95. Throws kDamaged for a missing or short table, one without a good entry, and a Chinese document whose
// code page the system lacks.
void ReadFontTable6(CFFontTable& fonts, ByteSpan table, CFCodePages& codePages, Word6FontCodePage& codePage);

}  // namespace pvword
