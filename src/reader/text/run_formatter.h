#pragma once

#include "reader/format/state.h"
#include "reader/text/part_builder.h"

namespace pvword {

// What a run's look depends on beside its character properties.
struct RunSettings {
    u32 windowTextColor = 0;  // of the host's window, the foreground of automatic shading
    bool whiteOnDark = true;  // automatic text on dark shading is shown white; not for host styles
};

// The host format and run values of text with these character properties in this font; the charset is the font
// selection's where the font has none.
RunLook DescribeRun(const CWChp& chp, const FI_CHARFORMAT& font, u8 selectionCharset, u16 styleId,
                    const RunSettings& settings);

}  // namespace pvword
