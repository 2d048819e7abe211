/*
 * Serves checked reads from one contiguous span or, for a stream in several pieces, through the
 * stream itself, gathering into the caller's buffer when needed.
 */
#include "platform/storage/stream_bytes.h"

#include "platform/base/error.h"

namespace pvword {

StreamBytes::StreamBytes(ByteSpan bytes) : m_whole(bytes), m_size(bytes.size()) {}

// m_stream is declared before m_size, so it is already set when Size() is called.
StreamBytes::StreamBytes(StreamHandle stream) : m_stream(std::move(stream)), m_size(m_stream->Size()) {
    if (const std::optional<ByteSpan> whole = m_stream->View(0, m_size)) {
        m_whole = *whole;
        return;
    }
    Require(m_stream->Complete(), ErrorCode::kRead);
    m_inOnePiece = false;
}

ByteSpan StreamBytes::Read(u64 offset, u64 count, Bytes& scratch) const {
    Require(Has(offset, count), ErrorCode::kRead);
    if (m_inOnePiece) return m_whole.subspan(offset, count);
    if (const std::optional<ByteSpan> inPlace = m_stream->View(offset, count)) return *inPlace;
    scratch.resize(count);
    m_stream->ReadAt(offset, scratch);
    return scratch;
}

}  // namespace pvword
