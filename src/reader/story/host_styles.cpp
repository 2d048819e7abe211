/*
 * Fills host style records by running the style's current properties through the same run and
 * paragraph formatting that document text uses.
 */
#include "reader/story/host_styles.h"

#include "common/code_page.h"
#include "reader/format/font_table.h"

namespace pvword {

void CFHostStyleFormatter::FormatStyle(bool characterStyle, HostStyleRecord& record) {
    const CWState& state = m_format.current;
    // A style has no text of its own, so the font is chosen as for a paragraph mark. Without a
    // font table the face stays zeroed.
    char16_t mark = u'\r';
    const CFFontSelection font =
        m_format.fonts.Count() == 0 ? CFFontSelection{}
                                    : m_format.fonts.Select(mark, state.chp, m_format.standard, {}, m_format.codePages);
    FI_CHARFORMAT face{};
    if (font.font < m_format.fonts.Count()) face = m_format.fonts.Font(font.font);
    const RunLook look = DescribeRun(state.chp, face, font.charset, 0, RunSettings{0, false});
    record.charFormat = look.format;
    String name8;
    if (WStringToMultiByte(name8, FontName(face), m_codePage)) {
        // Stops one short of the array, so a longer name is cut and the last element is not
        // written here.
        for (size_t i = 0; i + 1 < record.charFormat.faceName8.size() && i < name8.size(); ++i) {
            record.charFormat.faceName8[i] = name8[i];
        }
    }
    record.baseline = look.run.baseline;
    record.color = look.run.color;
    record.shading = look.run.shading;
    // Character styles have no paragraph format, so that part of the record is left alone.
    if (characterStyle) return;
    ParagraphContext context;
    context.defaults = &m_tabs;
    context.readingStyleSheet = true;
    BuildParagraphFormat(record.paraFormat, state.pap, context);
    // Set after the build, so that the style record carries no number.
    record.paraFormat.numbering.style = NumberingRecord::kNone;
}

WString CFHostStyleFormatter::DecodeName(ByteSpan name) {
    WString text;
    MultiByteToWString(text, name, m_codePage);
    return text;
}

}  // namespace pvword
