#pragma once

#include "reader/format/style_sheet.h"
#include "reader/story/part_assembler.h"

namespace pvword {

// Gives the host style records of the style sheet the formats that text in each style would get.
class CFHostStyleFormatter final : public HostStyleFormatter {
public:
    CFHostStyleFormatter(FormatServices format, const DefaultTabs& tabs, u32 codePage)
        : m_format(format), m_tabs(tabs), m_codePage(codePage) {}

    void FormatStyle(bool characterStyle, HostStyleRecord& record) override;
    WString DecodeName(ByteSpan name) override;

private:
    FormatServices m_format;
    const DefaultTabs& m_tabs;
    u32 m_codePage;
};

}  // namespace pvword
