#pragma once

#include "platform/base/containers.h"

namespace pvword::test {

// A small Word 97-2003 document: its text in one piece, runs of bold text, centred paragraphs and one section.
struct Word97Document {
    WString text = u"Hello bold world\rSecond line\r";
    bool compressed = false;                           // the piece holds 8-bit text
    Vector<std::pair<u32, u32>> boldRuns = {{6, 10}};  // character ranges [first, limit)
    Vector<u32> centredParagraphs = {1};               // 0-based
    u32 pageWidth = 11906;
    u16 fibFlags = 0x200;  // the table stream is "1Table"
    bool withTableStream = true;
};

// The document as a compound file.
Bytes BuildWord97(const Word97Document& document);

}  // namespace pvword::test
