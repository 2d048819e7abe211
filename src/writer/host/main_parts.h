#pragma once

#include "hostblock/text_block.h"

// The main-text parts of the host's document in order, with a look at the part after the current one: a paragraph,
// a link or a field may begin in one part and go on in the next.
namespace pvword::fltexp {

class CFMainParts {
public:
    // The parts begin at the start of `parts`.
    void Start(ByteSpan parts, u16 count);

    // Moves on to the next part; false when there is none. `options` are those of CFTextBlock::Parse.
    bool NextMainPart(u32 options = 0);
    const CFTextBlock& Current() const { return m_current; }
    bool HasNext() const { return m_index < m_count; }
    // The part after the current one, or null.
    const CFTextBlock* Next();

    // Whether the next part begins inside the part record with this id, which is then open at the current part's end.
    bool NextPartContinuesRecord(u16 recordId);

private:
    CFTextBlock m_current;
    CFTextBlock m_next;
    bool m_nextParsed = false;
    ByteSpan m_rest;
    u16 m_count = 0;
    u16 m_index = 0;  // parts taken so far
};

}  // namespace pvword::fltexp
