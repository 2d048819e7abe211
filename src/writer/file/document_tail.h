#pragma once

#include "writer/file/fib_image.h"

// The small structures that close a document: its piece table and its document properties.
namespace pvword::fltexp {

// [MS-DOC] 2.9.38 Clx: one Unicode piece holds all of the text, from fcMin on.
void WriteClx(WordStream& table, FibImage& fib, u32 lastCp);

// What the Dop says beyond Word's defaults.
struct DopSettings {
    u32 defaultTabInterval = 0;       // 0 when default tab stops are off
    bool facingPages = false;         // even-page headers or footers exist
    bool bordersAroundHeader = true;  // page borders surround the header
    bool bordersAroundFooter = true;  // page borders surround the footer
    bool pageColor = false;           // the page has a colour of its own
};

// [MS-DOC] 2.7.1 Dop: the Word 97 part and the 2000, 2002 and 2003 extensions, 612 bytes.
void WriteDop(WordStream& table, FibImage& fib, const DopSettings& settings);

}  // namespace pvword::fltexp
