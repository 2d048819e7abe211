/*
 * Walks the main-text parts in order, holding the current one and at most one parsed ahead. Next
 * looks without moving, and NextMainPart moves on, using the look-ahead when it can.
 */
#include "writer/host/main_parts.h"

#include <utility>

namespace pvword::fltexp {

void CFMainParts::Start(ByteSpan parts, u16 count) {
    m_rest = parts;
    m_count = count;
    m_index = 0;
    m_nextParsed = false;
}

bool CFMainParts::NextMainPart(u32 options) {
    if (m_index >= m_count) return false;
    // The look-ahead is parsed without names; a part whose names are wanted is parsed again.
    if (m_nextParsed && !(options & CFTextBlock::kCollectNames)) {
        std::swap(m_current, m_next);
    } else {
        m_current.Parse(m_rest, options);
    }
    m_nextParsed = false;
    // The position moves only here, so a part already looked at can be parsed again from its
    // start.
    m_rest = m_current.Rest();
    ++m_index;
    return true;
}

const CFTextBlock* CFMainParts::Next() {
    if (!HasNext()) return nullptr;
    if (!m_nextParsed) {
        m_next.Parse(m_rest);
        m_nextParsed = true;
    }
    return &m_next;
}

bool CFMainParts::NextPartContinuesRecord(u16 recordId) {
    // An id of 0 means no record, so two such parts never join.
    if (recordId == 0) return false;
    const CFTextBlock* next = Next();
    return next && next->CharRun(0).recordId == recordId;
}

}  // namespace pvword::fltexp
