/*
 * Overwrites part of a stream in place, so the stream's length and every later offset stay as they
 * were.
 */
#include "writer/file/word_stream.h"

namespace pvword::fltexp {

void WordStream::PatchAt(u32 offset, ByteSpan bytes) {
    Require(offset <= m_bytes.size() && bytes.size() <= m_bytes.size() - offset, ErrorCode::kInternal);
    CopyBytes(MutableByteSpan(m_bytes).subspan(offset), bytes);
}

}  // namespace pvword::fltexp
