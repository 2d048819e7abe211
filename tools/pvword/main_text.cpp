#include "main_text.h"

#include "hostblock/document_block.h"
#include "utf8.h"

namespace pvtool {

using namespace pvword;

namespace {

bool IsShown(char16_t unit) { return unit >= 0x20 || unit == u'\t' || unit == u'\n'; }

}  // namespace

std::string MainText(ByteSpan block) {
    const HostDocumentView document = ParseHostDocument(block);
    std::u16string text;
    CFTextBlock part;
    for (const ByteSpan bytes : document.parts) {
        part.Parse(bytes);
        for (const char16_t unit : part.Text())
            if (IsShown(unit)) text.push_back(unit);
    }
    if (!text.empty() && text.back() != u'\n') text.push_back(u'\n');
    return ToUtf8(text);
}

}  // namespace pvtool
