#include "main_text.h"

#include <bit>
#include <optional>

#include "common/wide_string.h"
#include "hostblock/document_block.h"
#include "hostblock/text_block_records.h"
#include "platform/base/byte_reader.h"
#include "utf8.h"

namespace pvtool {

using namespace pvword;

namespace {

// Line and column breaks start a new line, a page break a new page; other marks and controls have no text.
std::optional<char16_t> Shown(char16_t unit) {
    switch (unit) {
        case u'\t':
        case u'\n': return unit;
        case 0x0B:
        case 0x0E: return u'\n';
        case 0x0C: return u'\f';
        default: return unit >= 0x20 ? std::optional<char16_t>(unit) : std::nullopt;
    }
}

char16_t StoredUnit(ByteSpan stored, size_t at) {
    return static_cast<char16_t>(stored[2 * at] | stored[2 * at + 1] << 8);
}

// How many units from `at` on are printable ASCII, in UTF-16 stored little-endian.
size_t StoredAsciiLength(ByteSpan stored, size_t at) {
    const size_t count = stored.size() / 2;
    if constexpr (std::endian::native == std::endian::little) return PrintableAsciiLength(&stored[2 * at], count - at);
    size_t end = at;
    while (end < count && IsPrintableAscii(StoredUnit(stored, end))) ++end;
    return end - at;
}

// Shows text as UTF-8 on a stream, written out part by part.
class TextShower {
public:
    explicit TextShower(std::ostream& out) : m_out(out) {}

    // Runs of printable ASCII, which most text is made of, are added at once; every other unit on its own.
    void ShowUnits(std::u16string_view units) {
        for (size_t at = 0; at < units.size();) {
            const size_t plain = PrintableAsciiLength(units.data() + at, units.size() - at);
            if (plain == 0) {
                Show(units[at++]);
                continue;
            }
            m_text.AddAscii(plain, [&](size_t i) { return static_cast<char>(units[at + i]); });
            m_last = units[at + plain - 1];
            at += plain;
        }
    }

    // UTF-16 as the block stores it, little-endian.
    void ShowStored(ByteSpan stored) {
        for (size_t at = 0; at < stored.size() / 2;) {
            const size_t plain = StoredAsciiLength(stored, at);
            if (plain == 0) {
                Show(StoredUnit(stored, at++));
                continue;
            }
            m_text.AddAscii(plain, [&](size_t i) { return static_cast<char>(stored[2 * (at + i)]); });
            m_last = stored[2 * (at + plain - 1)];
            at += plain;
        }
    }

    // What is complete so far goes out; a high surrogate waits for the next part's first unit.
    void Write() { m_text.WriteCompleteTo(m_out); }

    // The text ends with a line end.
    void Finish() {
        if (m_last != 0 && m_last != u'\n') m_text.Add(u'\n');
        m_out << m_text.Take();
    }

private:
    void Show(char16_t unit) {
        if (const auto shown = Shown(unit)) {
            m_text.Add(*shown);
            m_last = *shown;
        }
    }

    std::ostream& m_out;
    Utf8Builder m_text;
    char16_t m_last = 0;  // the last unit shown
};

// The stored text of a part in UTF-16, which ParseHostDocument has checked; none for 8-bit text, which the parser
// widens in the part's code page.
std::optional<ByteSpan> StoredUtf16Text(ByteSpan part) {
    ByteReader reader(part);
    const u32 lengthWord = reader.U32();
    if (kTextWidth.Of(lengthWord) != kUtf16Text) return std::nullopt;
    return reader.Take(u64{kTextLength.Of(lengthWord)} * 2);
}

}  // namespace

void WriteMainText(ByteSpan block, std::ostream& out) {
    const HostDocumentView document = ParseHostDocument(block);
    TextShower text(out);
    CFTextBlock part;
    for (const ByteSpan bytes : document.parts) {
        if (const std::optional<ByteSpan> stored = StoredUtf16Text(bytes)) {
            text.ShowStored(*stored);
        } else {
            part.Parse(bytes);
            text.ShowUnits(part.Text());
        }
        text.Write();
    }
    text.Finish();
}

}  // namespace pvtool
