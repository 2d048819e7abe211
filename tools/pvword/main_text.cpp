#include "main_text.h"

#include <optional>

#include "hostblock/document_block.h"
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

}  // namespace

std::string MainText(ByteSpan block) {
    const HostDocumentView document = ParseHostDocument(block);
    Utf8Builder text;
    char16_t last = 0;  // the last unit shown
    // Room for all of the text at once: the filter writes it in UTF-16, two bytes of a part for each unit.
    size_t most = 0;
    for (const ByteSpan bytes : document.parts) most += bytes.size() / 2;
    text.Reserve(most);
    CFTextBlock part;
    for (const ByteSpan bytes : document.parts) {
        part.Parse(bytes);
        const std::u16string_view units = part.Text();
        for (size_t at = 0; at < units.size();) {
            size_t end = at;
            while (end < units.size() && IsPlainAscii(units[end])) ++end;
            if (end > at) {
                text.AddAscii(units.substr(at, end - at));
                last = units[end - 1];
                at = end;
            } else if (const auto shown = Shown(units[at++])) {
                text.Add(*shown);
                last = *shown;
            }
        }
    }
    if (last != 0 && last != u'\n') text.Add(u'\n');
    return text.Take();
}

}  // namespace pvtool
