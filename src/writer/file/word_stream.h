#pragma once

#include "platform/base/byte_writer.h"

namespace pvword::fltexp {

// One stream of the document being written, held whole in memory until the compound file is made from it. Step
// writers append at its end and now and then patch what they wrote earlier.
class WordStream {
public:
    u32 End() const { return static_cast<u32>(m_bytes.size()); }
    ByteWriter Appender() { return ByteWriter(m_bytes); }
    void Append(ByteSpan bytes) { Appender().Append(bytes); }
    void Zeros(size_t count) { Appender().Zeros(count); }

    // Overwrites bytes written earlier; reaching past the end is an internal error.
    void PatchAt(u32 offset, ByteSpan bytes);

    ByteSpan Contents() const { return m_bytes; }
    bool Exists() const { return m_created; }
    void Create() { m_created = true; }

private:
    Bytes m_bytes;
    bool m_created = false;
};

// The streams of a Word 97-2003 document that the writer fills.
struct WordStreams {
    WordStream document;  // "WordDocument"
    WordStream table;     // "1Table"
    WordStream data;      // "Data", made on first use
};

}  // namespace pvword::fltexp
