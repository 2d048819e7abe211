#pragma once

#include "writer/file/word_stream.h"

// The document's text: UTF-16 in one piece from offset 1024 of "WordDocument", so that FC = 1024 + 2 x CP.
namespace pvword::fltexp {

class CFTextStream {
public:
    static constexpr u32 kTextStart = 1024;
    static constexpr size_t kBufferUnits = 10000;
    static constexpr size_t kFlushAt = 9900;

    explicit CFTextStream(WordStream& document) : m_document(document) { m_buffer.reserve(kBufferUnits); }

    // Leaves room for the FIB at the start of "WordDocument".
    void Start();

    // The FC of the next character; characters still in the buffer count.
    u32 Fc() const { return m_fc; }
    u32 Cp() const { return (m_fc - kTextStart) / 2; }

    void Put(char16_t unit);
    void PutString(WStringView text);
    // Writes the buffer once it holds kFlushAt units.
    void FlushIfFull();
    void Flush();

private:
    WordStream& m_document;
    WString m_buffer;
    u32 m_fc = kTextStart;
};

}  // namespace pvword::fltexp
