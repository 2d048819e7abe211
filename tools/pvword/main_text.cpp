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
    Utf8Builder text;
    char16_t last = 0;  // the last unit shown
    CFTextBlock part;
    for (const ByteSpan bytes : document.parts) {
        part.Parse(bytes);
        text.Reserve(part.Text().size());
        for (const char16_t unit : part.Text()) {
            if (const auto shown = Shown(unit)) {
                text.Add(*shown);
                last = *shown;
            }
        }
    }
    if (last != 0 && last != u'\n') text.Add(u'\n');
    return text.Take();
}

}  // namespace pvtool
