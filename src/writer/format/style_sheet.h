#pragma once

#include <span>

#include "writer/format/font_table.h"
#include "writer/format/list_tables.h"
#include "writer/format/property_lists.h"
#include "writer/host/styles.h"

// [MS-DOC] 2.9.271 STSH: the style sheet, a template of Word's built-in styles into which the host's styles go.
namespace pvword::fltexp {

class CFStyleSheet {
public:
    static constexpr u16 kUserSti = 4094;
    static constexpr u16 kFixedIstds = 16;  // the template's slots; later istds are the host's own
    static constexpr u16 kNoBase = 0x0FFF;
    static constexpr u16 kDefaultParagraphFont = 10;
    static constexpr u16 kMaxIstd = 4095;

    CFStyleSheet(CFPropertyLists& lists, DefaultTabs& defaultTabs, CFFontTable& fonts, CFListTables& listTables);

    // The template with the document's language; istd, kind and sti of every style in formats (by entry).
    // Returns the next free istd.
    u16 PrepareStyleTemplate(std::span<const FE_STYLE> styles, std::span<FE_FORMAT> formats);
    // The whole style sheet, and in formats what each style's paragraphs and runs are compared with. On any
    // failure the bare template remains and false is returned: the host's styles are then not to be used.
    bool BuildStyleSheet(std::span<const FE_STYLE> styles, std::span<const WString> names, Vector<FE_FORMAT>& formats);
    // fcStshf and fcStshfOrig.
    void WriteStyleSheet(WordStream& table, FibImage& fib) const;

    ByteSpan Contents() const { return m_stsh; }

private:
    enum class BuildState : u8 { kWaiting, kBuilding, kBuilt };

    void UseTemplate();
    bool TakeBuiltInSlot(const HostStyleRecord& record, FE_FORMAT& format, std::array<bool, kFixedIstds>& taken);
    void BuildStyles(std::span<const FE_STYLE> styles, std::span<const WString> names, std::span<FE_FORMAT> formats);
    void BuildStyle(std::span<const FE_STYLE> styles, size_t index, std::span<const WString> names,
                    std::span<FE_FORMAT> formats, std::span<const BuildState> states);
    void BuildParagraphStyle(const FE_STYLE& style, size_t index, std::span<const WString> names, FE_FORMAT& format,
                             const FE_FORMAT& reference, bool ownBase);
    void BuildCharacterStyle(const FE_STYLE& style, FE_FORMAT& format, FE_FORMAT& reference) const;
    Bytes StyleUpxs(bool paragraph);
    void Place(u16 istd, Bytes std);
    void SetCount(u16 cstd);

    CFPropertyLists& m_lists;
    DefaultTabs& m_defaultTabs;
    CFFontTable& m_fonts;
    CFListTables& m_listTables;
    Bytes m_stsh;
    Vector<Bytes> m_userStds;                    // the STDs from istd 16 on, written after the template in istd order
    std::array<u32, kFixedIstds + 1> m_slots{};  // where each fixed slot's cbStd lies, and the template's end
    bool m_builtInsClosed = false;               // a clash: no later style counts as built-in
};

}  // namespace pvword::fltexp
