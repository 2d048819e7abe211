#pragma once

#include <span>
#include <utility>

#include "hostblock/text_block.h"
#include "writer/format/default_tabs.h"
#include "writer/format/font_table.h"
#include "writer/format/host_formats.h"
#include "writer/format/property_state.h"
#include "writer/host/styles.h"

// The properties of the paragraph and the run being written, loaded from the host's runs and formats and from the
// styles they name, as the property lists compare them.
namespace pvword::fltexp {

class CFRunFormats {
public:
    CFRunFormats(const DefaultTabs& defaultTabs, const CFFontTable& fonts);

    // The host's styles, the formats that the style sheet made of them (by entry) and the map of the part's ids.
    void SetStyles(const CFHostStyles* styles, std::span<const FE_FORMAT> formats, const StyleIdMap* idMap);
    // The map of the parts written from here on, which bring their own ids (a text box's); returns the one before.
    const StyleIdMap* SetIdMap(const StyleIdMap* idMap) { return std::exchange(m_idMap, idMap); }

    // Plain paragraph and run, no style.
    void ResetFormats();
    void LoadParagraphRun(const CFTextBlock& part, u32 index);
    void LoadCharacterRun(const CFTextBlock& part, u32 index);

    FE_PAP& Pap() { return m_pap; }
    FE_CHP& Chp() { return m_chp; }
    // What every run loaded from here on carries besides its own formats: the open field's hidden code and
    // no-proofing.
    RunFlags& BaseFlags() { return m_baseFlags; }
    const FE_FORMAT& ParagraphStyle() const { return m_paragraphStyle; }
    const FE_FORMAT& CharacterStyle() const { return m_characterStyle; }
    const FI_CHARRUN& CharRun() const { return m_run; }

    // The formats of the main text's last paragraph, which the document's final mark takes again.
    void Save();
    void Restore();

private:
    const FE_FORMAT* StyleFormat(u32 hostId) const;
    FE_FORMAT PlainFormat() const;

    const DefaultTabs& m_defaultTabs;
    const CFFontTable& m_fonts;
    const CFHostStyles* m_styles = nullptr;
    std::span<const FE_FORMAT> m_styleFormats;
    const StyleIdMap* m_idMap = nullptr;

    FE_PAP m_pap;
    FE_CHP m_chp;
    RunFlags m_baseFlags;
    FI_CHARRUN m_run{};
    FE_FORMAT m_paragraphStyle;
    FE_FORMAT m_characterStyle;
    struct Saved {
        FE_PAP pap;
        FE_CHP chp;
        FE_FORMAT paragraphStyle;
        FE_FORMAT characterStyle;
    } m_saved;
};

}  // namespace pvword::fltexp
