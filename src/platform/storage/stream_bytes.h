#pragma once

#include "platform/base/containers.h"
#include "platform/storage/storage_stream.h"

namespace pvword {

// The bytes of one stream, read at offsets without a copy of the whole stream. A stream of a compound file may lie
// in several pieces of the file: a stretch inside one piece is handed out in place, and one that runs across pieces
// is gathered into a buffer that the caller owns and keeps for as long as it uses the bytes. Over plain bytes (a file
// that is not compound, or a stream that has been copied) every stretch is in place.
class StreamBytes {
public:
    StreamBytes() = default;
    explicit StreamBytes(ByteSpan bytes);
    // kRead when the file lacks part of the stream, as it is for a copy of the whole stream.
    explicit StreamBytes(StreamHandle stream);

    u64 Size() const { return m_size; }
    bool Has(u64 offset, u64 count) const { return offset <= m_size && count <= m_size - offset; }

    // The `count` bytes from `offset` on, in place or in `scratch`; kRead when they run past the end.
    ByteSpan Read(u64 offset, u64 count, Bytes& scratch) const;

private:
    StreamHandle m_stream;  // none over plain bytes; it keeps the file that the bytes in place lie in alive
    ByteSpan m_whole;       // all of the bytes, when they lie in one piece
    bool m_inOnePiece = true;
    u64 m_size = 0;
};

}  // namespace pvword
