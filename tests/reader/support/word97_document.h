#pragma once

#include <optional>
#include <string>

#include "platform/base/containers.h"

namespace pvword::test {

// Character properties of the characters [first, limit).
struct CharacterRun {
    u32 first = 0;
    u32 limit = 0;
    Bytes sprms;
};

// sprmCFBold, sprmCFSpec and sprmCFRMarkDel, each set.
inline const Bytes kBold{0x35, 0x08, 1};
inline const Bytes kSpecial{0x55, 0x08, 1};
inline const Bytes kDeleted{0x00, 0x08, 1};

// A small Word 97-2003 document: its text in one piece, runs of character properties, centred paragraphs, one
// section and, when there is header text, an odd header.
struct Word97Document {
    WString text = u"Hello bold world\rSecond line\r";
    WString header;           // the header story: the odd header and its closing mark
    WString headerTextBoxes;  // the story of the headers' text boxes, after the header story
    WString secondPiece;      // more main text in a second, compressed piece elsewhere in the stream
    u16 secondPiecePrm = 0;
    Bytes pieceSprms;         // a property list in the piece table, to which a Prm1 of 1 refers
    bool compressed = false;  // the piece holds 8-bit text
    Vector<CharacterRun> runs = {{6, 10, kBold}};
    Vector<u32> centredParagraphs = {1};  // 0-based
    // More sprms of paragraphs, by their 0-based number; cell marks (U+0007) end paragraphs too.
    Vector<std::pair<u32, Bytes>> paragraphSprms;
    std::string application;  // the application name of the summary information, written when not empty
    u32 pageWidth = 11906;
    u16 fibFlags = 0x200;  // the table stream is "1Table"
    bool withTableStream = true;
    Bytes data;  // the "Data" stream, written when not empty
    // The first character that each formatted disk page names; the bin tables still give them the text from its start
    // on, as in a damaged file.
    u32 characterPageStart = 0;
    u32 paragraphPageStart = 0;
    std::optional<u32> pagesEnd;  // the pages end before the text does, as Word writes them at times
    // More structures of the table stream, each by its slot in [MS-DOC] FibRgFcLcb97 (16 PlcfFldMom, 22 PlcfBkf...).
    Vector<std::pair<size_t, Bytes>> structures;
};

// The document as a compound file.
Bytes BuildWord97(const Word97Document& document);
// The document as a compound file whose document stream lies in pieces, one for each of its 4096-byte sectors.
// Streams are padded with zeros to the mini stream's cutoff; the summary information is left out.
Bytes BuildWord97InPieces(const Word97Document& document);

}  // namespace pvword::test
