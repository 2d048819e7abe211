#pragma once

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
    // Units of plain ASCII, added at once.
    void AddAscii(std::u16string_view units) {
        if (m_high != 0) {
            for (const char16_t unit : units) Add(unit);
            return;
        }
        const size_t at = m_out.size();
        m_out.resize(at + units.size());
        for (size_t i = 0; i < units.size(); ++i) m_out[at + i] = static_cast<char>(units[i]);
    }
    // Plain ASCII, added at once.
    void AddAscii(std::string_view ascii) {
        if (m_high != 0) {
            for (const char unit : ascii) Add(static_cast<char16_t>(unit));
            return;
        }
        m_out.append(ascii);
    }
    // The text so far; the builder is then empty.
    std::string Take();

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
