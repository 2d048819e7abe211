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

}  // namespace

std::string MainText(ByteSpan block) {
    const HostDocumentView document = ParseHostDocument(block);
    std::u16string text;
    CFTextBlock part;
    for (const ByteSpan bytes : document.parts) {
        part.Parse(bytes);
        for (const char16_t unit : part.Text())
            if (const auto shown = Shown(unit)) text.push_back(*shown);
    }
    if (!text.empty() && text.back() != u'\n') text.push_back(u'\n');
    return ToUtf8(text);
}

}  // namespace pvtool
