#include "main_text.h"

#include <optional>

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

// Printable ASCII, which most text is made of, is shown unit for unit.
bool IsPlainAscii(char16_t unit) { return unit >= 0x20 && unit < 0x80; }

class TextShower {
public:
    static constexpr size_t kBatch = 256;

    explicit TextShower(size_t units) { m_text.Reserve(units); }

    void Show(char16_t unit) {
        if (IsPlainAscii(unit)) {
            m_text.Add(unit);
            m_last = unit;
        } else if (const auto shown = Shown(unit)) {
            m_text.Add(*shown);
            m_last = *shown;
        }
    }

    // UTF-16 as the block stores it, little-endian; plain ASCII is gathered and added in batches.
    void ShowStored(ByteSpan units) {
        const auto unitAt = [units](size_t at) { return static_cast<char16_t>(units[at] | units[at + 1] << 8); };
        for (size_t at = 0; at + 1 < units.size();) {
            char plain[kBatch];
            size_t count = 0;
            for (; count < kBatch && at + 1 < units.size() && IsPlainAscii(unitAt(at)); at += 2) {
                plain[count++] = static_cast<char>(units[at]);
            }
            if (count != 0) {
                m_text.AddAscii(std::string_view(plain, count));
                m_last = static_cast<char16_t>(plain[count - 1]);
            } else {
                Show(unitAt(at));
                at += 2;
            }
        }
    }

    std::string Take() {
        if (m_last != 0 && m_last != u'\n') m_text.Add(u'\n');
        return m_text.Take();
    }

private:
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

std::string MainText(ByteSpan block) {
    const HostDocumentView document = ParseHostDocument(block);
    // Room for all of the text at once: the filter writes it in UTF-16, two bytes of a part for each unit.
    size_t most = 0;
    for (const ByteSpan bytes : document.parts) most += bytes.size() / 2;
    TextShower text(most);
    CFTextBlock part;
    for (const ByteSpan bytes : document.parts) {
        if (const std::optional<ByteSpan> stored = StoredUtf16Text(bytes)) {
            text.ShowStored(*stored);
            continue;
        }
        part.Parse(bytes);
        for (const char16_t unit : part.Text()) text.Show(unit);
    }
    return text.Take();
}

}  // namespace pvtool
