#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace pvtool {

// Builds UTF-8 from UTF-16 one unit at a time, so that a caller can filter text on the way without first gathering
// it. A lone surrogate becomes U+FFFD, so that the result is always valid UTF-8.
class Utf8Builder {
public:
    // Room for `units` more UTF-16 units, most of which take one byte.
    void Reserve(size_t units) { m_out.reserve(m_out.size() + units + units / 2); }
    void Add(char16_t unit) {
        if (unit < 0x80 && m_high == 0) {
            m_out.push_back(static_cast<char>(unit));  // most text is ASCII
        } else {
            AddOther(unit);
        }
    }
    // `count` characters of plain ASCII, the i-th of which `ascii(i)` gives, added at once.
    template <class Ascii>
    void AddAscii(size_t count, Ascii ascii) {
        if (m_high != 0) {
            for (size_t i = 0; i < count; ++i) Add(static_cast<char16_t>(ascii(i)));
            return;
        }
        const size_t at = m_out.size();
        m_out.resize(at + count);
        char* const out = m_out.data() + at;
        for (size_t i = 0; i < count; ++i) out[i] = ascii(i);
    }
    // The text so far; the builder is then empty.
    std::string Take();
    // Writes the text so far and keeps a high surrogate that waits for its low one.
    void WriteCompleteTo(std::ostream& out) {
        out.write(m_out.data(), static_cast<std::streamsize>(m_out.size()));
        m_out.clear();
    }

private:
    void AddOther(char16_t unit);
    void Put(char32_t code);

    std::string m_out;
    char16_t m_high = 0;  // a high surrogate waiting for its low one
};

std::string ToUtf8(std::u16string_view text);

// Bytes that are not UTF-8 become U+FFFD.
std::u16string FromUtf8(std::string_view text);

}  // namespace pvtool
