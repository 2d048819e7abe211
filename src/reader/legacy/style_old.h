#pragma once

#include <array>

#include "platform/base/containers.h"
#include "reader/format/handlers.h"
#include "reader/format/style_sheet.h"
#include "reader/legacy/style_old_builtin.h"

// The style sheets of WinWord 1.x and 2.0, which name styles by a one-byte style code (stc): 0 to 221 are the
// document's own styles (0 is "Normal"), 222 means no style, and 223 to 255 are built-in styles whose names and
// defaults the reader knows.
namespace pvword {

class ByteWriter;

// One style code's style, its bytes within the style sheet.
struct StcStyle {
    ByteSpan name;  // 8-bit, in the document's code page
    ByteSpan papx;  // the paragraph entry: length byte, stc, PHE, grpprl
    ByteSpan chpx;  // the character entry: length byte, character block
    bool present = false;
    u8 next = 0;  // the style of the next paragraph
    u8 base = kStcNone;
    u16 flags = 0;  // kStc*

    static constexpr u16 kBuiltinPap = 1;  // the built-in paragraph defaults are wanted
    static constexpr u16 kBuiltinChp = 2;  // the built-in character defaults are wanted
    static constexpr u16 kBuiltin = 4;     // a built-in style
    static constexpr u16 kCharacter = 8;   // a built-in character style
    static constexpr u16 kVisiting = 16;   // on the chain being checked
};

class CFOldStyleSheet final : public StyleHandler {
public:
    // The sheet selects and caches styles by code for this handler; the slots give the property list and
    // character block interpreters of the format.
    CFOldStyleSheet(CFStyleSheet& sheet, HandlerSlots& slots, CWFormatSignals& signals)
        : m_sheet(sheet), m_slots(slots), m_signals(signals) {}

    // Reads the stored style sheet. A malformed one is rejected whole and false returned: the document then has no
    // styles, and its text no style ids.
    bool Read(Bytes stsh);

    // The host style records of the present styles, "Normal" first, each followed by its name; the names are
    // decoded by the formatter. Each style is expanded into the current state, which is reset at the end. The host
    // id of every style code goes to the sheet.
    Bytes BuildHostStyles(HostStyleFormatter& formatter, CWState& current, u32& recordCount);

    // Expands style stc, bases first, with the built-in defaults where the sheet wants them.
    void ExpandStyle(CWState& target, u32 stc, u8 filter) override;
    bool HasStyle(u32 stc) const override { return stc < m_styles.size() && m_styles[stc].present; }

    // The built-in paragraph and character defaults of a style code; nothing for the codes without any.
    void SetBuiltinPap(CWState& target, u8 stc);
    void SetBuiltinChp(CWState& target, u8 stc);

    const StcStyle& Style(u8 stc) const { return m_styles[stc]; }

private:
    struct Cursor;

    bool ReadNames(Cursor& cursor);
    bool ReadEntries(Cursor& cursor, ByteSpan StcStyle::*entry, u16 defaultsFlag, u8 shortest);
    void ReadPairs(Cursor& cursor);
    void Reject();
    bool CheckChain(u8 stc);
    Vector<u8> HostOrder() const;
    void WriteHostStyle(u8 stc, HostStyleFormatter& formatter, CWState& current, ByteWriter& writer);
    WString NameOf(u8 stc, HostStyleFormatter& formatter) const;
    CWChp NormalChp();

    CFStyleSheet& m_sheet;
    HandlerSlots& m_slots;
    CWFormatSignals& m_signals;
    Bytes m_bytes;
    std::array<StcStyle, kStcCount> m_styles{};
    Vector<u16> m_hostIds;
    u32 m_depth = 0;  // of ExpandStyle
};

}  // namespace pvword
