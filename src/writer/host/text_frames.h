#pragma once

#include <optional>

#include "hostblock/document_records.h"
#include "writer/host/styles.h"

// A text box as the host gives it: an item whose payload is a whole document block of its own, with the box's text
// parts and a document record that tells the box's margins, fill and border.
namespace pvword::fltexp {

// How the box looks, from its document record.
struct FrameLook {
    std::array<i16, 4> margins{144, 72, 144, 72};  // twips: left, top, right, bottom
    u32 fillColor = HostObjectRecord::kNoPageColor;
    u16 lineWidth = 0;  // twips; 0 no border
};

struct TextFrame {
    ByteSpan parts;  // from the first part to the end of the payload
    u16 partCount = 0;
    FrameLook look;
    Vector<FE_STYLE> styles;  // the box's own copy of the host's styles, by host id - 1
};

// None for a payload that is no document block with at least one part. A block whose parts contradict themselves
// is kInternal, as in the main text; a document record that contradicts its lengths leaves the default look.
std::optional<TextFrame> ReadTextFrame(ByteSpan payload);

// The style map of a box: its host ids to the entries of the document's styles that are the same style; a style
// that the document lacks falls back to the document's first entry, and the box's text keeps its own formats.
StyleIdMap MapFrameStyles(const TextFrame& frame, const CFHostStyles& styles);

}  // namespace pvword::fltexp
