/*
 * Converts between UTF-8 and UTF-16 through single code points. Toward UTF-8, a builder holds back
 * a high surrogate until the next unit shows whether a pair is complete; toward UTF-16, a decoder
 * consumes one sequence per call and yields U+FFFD for one it refuses.
 */
#include "utf8.h"

#include <utility>

namespace pvtool {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

void AppendUtf8(std::string& out, char32_t code) {
    const auto put = [&out](char32_t byte) { out.push_back(static_cast<char>(byte)); };
    if (code < 0x80) {
        put(code);
    } else if (code < 0x800) {
        put(0xC0 | code >> 6);
        put(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        // U+20AC becomes E2 82 AC: the top 4 bits, then 6, then 6.
        put(0xE0 | code >> 12);
        put(0x80 | (code >> 6 & 0x3F));
        put(0x80 | (code & 0x3F));
    } else {
        put(0xF0 | code >> 18);
        put(0x80 | (code >> 12 & 0x3F));
        put(0x80 | (code >> 6 & 0x3F));
        put(0x80 | (code & 0x3F));
    }
}

void AppendUtf16(std::u16string& out, char32_t code) {
    if (code < 0x10000) {
        out.push_back(static_cast<char16_t>(code));
        return;
    }
    // U+1F600 leaves 0xF600, whose upper ten bits give D83D and lower ten DE00.
    code -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
}

// The code point that starts at `at`, which is moved past it.
char32_t DecodeUtf8(std::string_view text, size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) return lead;
    const int following = lead >= 0xF0 && lead < 0xF5 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 && lead < 0xE0 ? 1 : -1;
    if (following < 0 || text.size() - at < static_cast<size_t>(following)) return kReplacement;
    // Keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three following
    // bytes.
    char32_t code = lead & (0x3F >> following);
    for (int i = 0; i < following; ++i) {
        const auto next = static_cast<unsigned char>(text[at]);
        // The offending byte is not consumed, so E2 41 42 gives U+FFFD and then A and B.
        if ((next & 0xC0) != 0x80) return kReplacement;
        code = code << 6 | (next & 0x3F);
        ++at;
    }
    // The least value that needs each length; E0 80 AF decodes to 0x2F, below 0x800, and is
    // refused as overlong.
    constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (code < kLeast[following] || code > 0x10FFFF || IsHighSurrogate(code) || IsLowSurrogate(code))
        return kReplacement;
    return code;
}

}  // namespace

void Utf8Builder::Put(char32_t code) {
    if (code < 0x80) {
        m_out.push_back(static_cast<char>(code));
    } else {
        AppendUtf8(m_out, code);
    }
}

void Utf8Builder::AddOther(char16_t unit) {
    if (m_high != 0) {
        // Cleared first, because a unit that does not complete the pair is then treated afresh and
        // may itself be a high surrogate.
        const char32_t high = std::exchange(m_high, 0);
        if (IsLowSurrogate(unit)) return Put(0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
        Put(kReplacement);
    }
    if (IsHighSurrogate(unit)) {
        m_high = unit;
    } else {
        Put(IsLowSurrogate(unit) ? kReplacement : unit);
    }
}

std::string Utf8Builder::Take() {
    // A high surrogate still waiting at the end can no longer find its partner.
    if (std::exchange(m_high, 0) != 0) Put(kReplacement);
    return std::move(m_out);
}

std::string ToUtf8(std::u16string_view text) {
    Utf8Builder out;
    out.Reserve(text.size());
    for (const char16_t unit : text) out.Add(unit);
    return out.Take();
}

std::u16string FromUtf8(std::string_view text) {
    std::u16string out;
    // Ends because DecodeUtf8 consumes at least the lead byte each time.
    for (size_t at = 0; at < text.size();) AppendUtf16(out, DecodeUtf8(text, at));
    return out;
}

}  // namespace pvtool
