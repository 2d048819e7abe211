#pragma once

#include <span>

#include "writer/format/font_table.h"
#include "writer/format/property_lists.h"

// [MS-DOC] 2.9.271 STSH: the style sheet, a template of Word's built-in styles into which the host's styles go.
namespace pvword::fltexp {

// One host style, as its record tells it.
struct StyleSource {
    u16 hostKind = 0;      // 1 paragraph, 2 character
    bool builtIn = false;  // sti names a built-in style
    u16 sti = 0;
    u16 baseId = 0;  // 1-based host ids, 0 none
    u16 nextId = 0;
    WString name;
    ParagraphFormat paragraph;  // as the host gives it, before the writer's flag rules
    FE_CHP character;           // as a run of the style would have it
    FontDescription font;
    u16 propertyMask = 0;  // character styles
};

// What the style sheet made of one host style.
struct StyleSlot {
    u16 istd = 0;
    StyleKind kind = StyleKind::kNone;
    u16 sti = 0;
};

class CFStyleSheet {
public:
    static constexpr u16 kUserSti = 4094;
    static constexpr u16 kFirstUserIstd = 16;
    static constexpr u16 kNoBase = 0x0FFF;
    static constexpr u16 kDefaultParagraphFont = 10;

    CFStyleSheet(CFPropertyLists& lists, DefaultTabs& defaultTabs, CFFontTable& fonts);

    // The template with its language set, the istds assigned; returns the next free istd.
    u16 PrepareStyleTemplate(std::span<const StyleSource> styles, std::span<StyleSlot> slots);
    // The whole style sheet; formats receives each style's formats as the text will compare with them. On any
    // failure the bare template remains and false is returned: the text then refers to istd 0 only.
    bool BuildStyleSheet(std::span<const StyleSource> styles, std::span<StyleSlot> slots, std::span<FE_FORMAT> formats);
    // fcStshf and fcStshfOrig.
    void WriteStyleSheet(WordStream& table, FibImage& fib) const;

    ByteSpan Contents() const { return m_stsh; }

private:
    void UseTemplate();
    Bytes BuildStd(const StyleSource& style, const StyleSlot& slot, u16 istdBase, u16 istdNext,
                   std::span<const u8> papx, std::span<const u8> chpx) const;
    void Place(u16 istd, const Bytes& std);

    CFPropertyLists& m_lists;
    DefaultTabs& m_defaultTabs;
    CFFontTable& m_fonts;
    Bytes m_stsh;
    std::array<u32, kFirstUserIstd + 1> m_slotOffsets{};  // where each fixed slot's cbStd lies, and the end
    std::array<u16, kFirstUserIstd> m_slotTaken{};
};

}  // namespace pvword::fltexp
