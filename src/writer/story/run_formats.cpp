/*
 * Turns the host's paragraph and character runs into the current properties, along with the style
 * formats that the property lists compare them with. Both loaders look the run's style up through
 * the id map and take its direct formats from the part's tables. A character style is overlaid on
 * the current paragraph style, so the two loaders depend on each other's state. The saved copy
 * lets the document's last mark reuse formats that later stories have replaced.
 */
#include "writer/story/run_formats.h"

namespace pvword::fltexp {
namespace {

// The properties of a character style that it sets itself replace the paragraph style's.
FE_CHP OverlayCharacterStyle(FE_CHP base, const FE_CHP& own, u16 mask) {
    using namespace char_property;
    if (mask & kFont) base.font = own.font;
    if (mask & kSize) base.size = own.size;
    if (mask & kBold) base.bold = own.bold;
    if (mask & kItalic) base.italic = own.italic;
    if (mask & kUnderline) base.underline = own.underline;
    if (mask & kStrike) base.strike = own.strike;
    if (mask & kPosition) base.position = own.position;
    // The two colour fields share one mask bit and move together, so they always come from the
    // same style.
    if (mask & kColour) {
        base.textColour = own.textColour;
        base.textIco = own.textIco;
    }
    if (mask & kBackground) base.shading = own.shading;
    return base;
}

}  // namespace

CFRunFormats::CFRunFormats(const DefaultTabs& defaultTabs, const CFFontTable& fonts)
    : m_defaultTabs(defaultTabs), m_fonts(fonts) {
    ResetFormats();
}

void CFRunFormats::SetStyles(const CFHostStyles* styles, std::span<const FE_FORMAT> formats, const StyleIdMap* idMap) {
    m_styles = styles;
    m_styleFormats = formats;
    m_idMap = idMap;
}

FE_FORMAT CFRunFormats::PlainFormat() const {
    FE_FORMAT format;
    format.paragraph.tabs = m_defaultTabs.Stops();
    return format;
}

void CFRunFormats::ResetFormats() {
    m_paragraphStyle = m_characterStyle = PlainFormat();
    m_pap = FE_PAP{};
    m_pap.format.tabs = m_defaultTabs.Stops();
    m_chp = FE_CHP{};
}

// Entries count from 1 and 0 means no style: entry 3 reads index 2, and an entry past the end
// gives null.
const FE_FORMAT* CFRunFormats::StyleFormat(u32 hostId) const {
    if (!m_styles || !m_idMap) return nullptr;
    const u32 entry = m_styles->EntryForId(*m_idMap, hostId);
    if (entry == 0 || entry > m_styleFormats.size()) return nullptr;
    return &m_styleFormats[entry - 1];
}

void CFRunFormats::LoadParagraphRun(const CFTextBlock& part, u32 index) {
    const FI_PARARUN run = part.ParaRun(index);
    const FE_FORMAT* style = StyleFormat(run.styleId);
    const FE_FORMAT paragraphStyle = style ? *style : PlainFormat();
    const bool changed = paragraphStyle != m_paragraphStyle;
    m_paragraphStyle = paragraphStyle;
    // WritePart loads a part's first character run before its first paragraph. A run without a
    // character style is compared with the paragraph style, so it has to follow the change here
    // without being loaded again.
    if (changed && m_chp.charIstd == 0) {
        m_characterStyle = m_paragraphStyle;
        m_chp.paraIstd = m_paragraphStyle.istd;
    }
    m_pap = FE_PAP{};
    m_pap.istd = m_paragraphStyle.istd;
    if (run.format >= 1 && run.format <= part.Count(BlockTable::kParaFormats)) {
        m_pap.format = ParagraphFormatOf(part.ParaFormat(run.format - 1));
    }
}

void CFRunFormats::LoadCharacterRun(const CFTextBlock& part, u32 index) {
    m_run = part.CharRun(index);
    const FE_FORMAT* style = StyleFormat(m_run.styleId);
    FI_CHARFORMAT format{};
    if (m_run.format >= 1 && m_run.format <= part.Count(BlockTable::kCharFormats)) {
        format = part.CharFormat(m_run.format - 1);
    }
    // PartFont takes the number counted from 1, while CharFormat above takes an index from 0.
    m_chp = CharacterOf(format, m_run.baseline, m_run.color, m_run.shading, m_fonts.PartFont(m_run.format));
    m_chp.paraIstd = m_paragraphStyle.istd;
    // This follows the assignment of m_chp, which would wipe the flags; the OR can add a base flag
    // but never clear the run's own.
    m_chp.flags.hiddenFieldCode |= m_baseFlags.hiddenFieldCode;
    m_chp.flags.languageFixed |= m_baseFlags.languageFixed;
    // A style of another kind counts as none, leaving charIstd 0.
    if (style && style->kind == StyleKind::kCharacter) {
        m_chp.charIstd = style->istd;
        m_characterStyle = m_paragraphStyle;
        m_characterStyle.character =
            OverlayCharacterStyle(m_paragraphStyle.character, style->character, style->propertyMask);
        m_characterStyle.istd = style->istd;
        m_characterStyle.kind = StyleKind::kCharacter;
    } else {
        m_chp.charIstd = 0;
        m_characterStyle = m_paragraphStyle;
    }
}

void CFRunFormats::Save() { m_saved = {m_pap, m_chp, m_paragraphStyle, m_characterStyle}; }

// The saved copy stays intact; the current run and base flags are not part of it.
void CFRunFormats::Restore() {
    m_pap = m_saved.pap;
    m_chp = m_saved.chp;
    m_paragraphStyle = m_saved.paragraphStyle;
    m_characterStyle = m_saved.characterStyle;
}

}  // namespace pvword::fltexp
