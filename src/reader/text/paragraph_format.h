#pragma once

#include <optional>

#include "hostblock/format_records.h"
#include "reader/format/state.h"

namespace pvword {

constexpr size_t kHostTabStops = 14;
using HostTabs = std::array<TabStop, kHostTabStops>;

// The document's default tab stops: left stops every interval twips.
struct DefaultTabs {
    u32 interval = 0;
    HostTabs stops{};

    static DefaultTabs Every(u32 interval);
};

// What the paragraph format depends on beside the paragraph's own properties.
struct ParagraphContext {
    const DefaultTabs* defaults = nullptr;
    bool pageFieldInFrame = false;   // a page-number field takes its alignment from the frame position
    bool numbered = false;           // the paragraph's number is out
    bool numberOwnsIndent = false;   // numbering set the stop at the left indent
    bool honourAutoSpacing = true;   // automatic spacing before and after counts as none
    bool readingStyleSheet = false;  // formats of host styles: no stops of the margin or the defaults
    bool tabAtIndent = true;         // the document wants a stop at a hanging indent
    bool inTable = false;
    std::optional<u32> marginWidth;  // text width at which a right stop becomes a margin stop
    std::optional<u32> clampWidth;   // headers, footers and contents fields keep their stops within this width
    bool clampIgnoresRightIndent = false;
};

// The head of a host paragraph format (bytes up to the numbering record) from the paragraph properties; the
// numbering record is left as it is.
void BuildParagraphFormat(FI_PARAFORMAT& format, const CWPap& pap, const ParagraphContext& context);

}  // namespace pvword
