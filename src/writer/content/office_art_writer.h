#pragma once

#include "writer/content/drawing_objects.h"
#include "writer/file/fib_image.h"
#include "writer/file/word_stream.h"

// The document's drawing ([MS-DOC] OfficeArtContent): the BLIPs at the end of "WordDocument", the drawing group and
// one drawing per story group in "1Table", and the shapes' anchors ([MS-DOC] PlcSpaMom, PlcSpaHdr).
namespace pvword::fltexp {

struct DrawingStoryLengths {
    u32 ccpText = 0;
    u32 ccpHdd = 0;
    u32 ccpTxbx = 0;
    u32 ccpHdrTxbx = 0;
};

// [MS-DOC] PlcftxbxTxt and PlcfTxbxBkd, and the headers' PlcfHdrtxbxTxt and PlcfTxbxHdrBkd: where the story of
// each text box and embedded object begins, and which shape it belongs to.
void WriteTextboxPlcs(const CFDrawingObjects& drawings, WordStream& table, FibImage& fib);

// A document without floating objects gets a drawing only for its page colour; kNoPageColor is none.
void WriteOfficeArt(CFDrawingObjects& drawings, WordStreams& streams, FibImage& fib, u32 pageColor,
                    DrawingStoryLengths lengths);

// The OfficeArtContent of a document whose only shape is the page's background in this colour.
Bytes PageColorDrawing(u32 color);

}  // namespace pvword::fltexp
