/*
 * Gathers UTF-16 units in a buffer and appends them to the document in pieces. Start comes first,
 * and a last Flush must write what the buffer still holds.
 */
#include "writer/text/text_stream.h"

#include "platform/base/arithmetic.h"

namespace pvword::fltexp {

void CFTextStream::Start() {
    Require(m_document.End() == 0, ErrorCode::kInternal);
    m_document.Zeros(kTextStart);
    m_fc = kTextStart;
}

void CFTextStream::Put(char16_t unit) {
    // Flushing before the unit goes in keeps the buffer within its reserved size.
    if (m_buffer.size() >= kBufferUnits) Flush();
    m_buffer.push_back(unit);
    // The document must stay below 4 GiB.
    m_fc = Narrow<u32>(i64{m_fc} + 2, ErrorCode::kInternal);
}

void CFTextStream::PutString(WStringView text) {
    for (const char16_t unit : text) {
        Put(unit);
        FlushIfFull();
    }
}

void CFTextStream::FlushIfFull() {
    if (m_buffer.size() >= kFlushAt) Flush();
}

void CFTextStream::Flush() {
    m_document.Append(BytesOf(WStringView(m_buffer)));
    m_buffer.clear();
}

}  // namespace pvword::fltexp
