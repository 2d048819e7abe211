#pragma once

#include "hostblock/format_records.h"
#include "platform/base/containers.h"
#include "writer/file/fib_image.h"

// [MS-DOC] 2.9.85 FFN and 2.9.283 SttbfFfn: the fonts that the document's runs, styles and list levels name.
namespace pvword::fltexp {

// A font as the host's character formats describe it.
struct FontDescription {
    WString name;  // cut to kMaxNameLength characters
    u8 pitchAndFamily = 0;
    u16 weight = 400;
    u8 charset = 0;

    // The font of a host character format; its 8-bit name counts when the block has no tails with wide names.
    static FontDescription OfFormat(const FI_CHARFORMAT& format, bool hasTail);
};

class CFFontTable {
public:
    static constexpr size_t kMaxNameLength = 31;

    // Font 1 is Times New Roman, font 2 Symbol.
    CFFontTable();

    // The 1-based index of the font, added when new; 0 for an empty name.
    u32 AddFont(const FontDescription& font);
    // The 1-based index of "Symbol", the font of bullets.
    u32 SymbolFont() const { return m_symbol; }
    size_t Count() const { return m_fonts.size(); }

    // The per-part list: the font of each character format of the host part being written, in format order.
    void SetPartFonts(Vector<u32> fonts) { m_partFonts = std::move(fonts); }
    // The font of a 1-based character format index; 0 for one outside the part.
    u32 PartFont(u32 formatIndex) const;

    // SttbfFfn at the end of "1Table"; the table is emptied.
    void WriteFontTable(WordStream& table, FibImage& fib);

private:
    u32 AddFfn(Bytes ffn);

    Vector<Bytes> m_fonts;  // each the FFN's bytes, cbFfnM1 + 1 of them
    Vector<u32> m_partFonts;
    u32 m_symbol = 0;
};

}  // namespace pvword::fltexp
