#pragma once

#include <array>

#include "reader/format/numbering.h"
#include "reader/legacy/sprm6.h"

// The numbering of the older formats: a paragraph's ANLD ([MS-DOC] Anld80) and its level nLvlAnm, the outline levels
// taken from the section's OLST. The number's value comes from per-level counters kept here; its look goes into the
// paragraph's numbering record.
namespace pvword {

class CFAnldNumbering {
public:
    // Levels 1 to 9 are outline levels, 10 a numbered and 11 a bulleted paragraph, 12 continues the last.
    static constexpr u32 kLevelCount = 13;

    CFAnldNumbering(CFParagraphNumbering& numbering, LegacyCodePages& codePages)
        : m_numbering(numbering), m_codePages(codePages) {}

    // Numbers the paragraph of the state, whose nLvlAnm is not 0. The texts around the number are 8-bit in the
    // code page of the number's font, or UTF-16 in Word 97 files. True when the record got a number style.
    bool Apply(CWState& state, NumberingSink& sink, bool wideText);
    // At every paragraph end.
    void EndParagraph();
    // Since the paragraph's number is out.
    bool Started() const { return m_started; }

    // The ANLD of an outline level: its descriptor and texts from the OLST.
    static void AnldFromOlst(const CWSep& sep, u32 level, std::array<u8, 84>& anld);

private:
    struct LevelCount {
        u32 nfc = 0;
        u16 next = 0;
        bool restart = false;
    };

    bool NumberParagraph(CWState& state, NumberingSink& sink, bool wideText);
    void Emphasis(CWChp& chp, const std::array<u8, 84>& anld, NumberingSink& sink);
    void Count(u32 level, u8 nfc, u16 startAt);
    WString Text(const std::array<u8, 84>& anld, u32 first, u32 count, bool wideText) const;
    void TakeTextBefore(const WString& text, u8 nfc, NumberingSink& sink, u16 hps);

    CFParagraphNumbering& m_numbering;
    LegacyCodePages& m_codePages;
    u32 m_level = 0;
    u32 m_previous = 0;
    u32 m_format = 0;
    std::array<LevelCount, kLevelCount> m_levels{};
    bool m_started = false;
};

}  // namespace pvword
