#pragma once

#include <array>

#include "platform/base/types.h"

// The writer's paragraph and character state: what the host said about a paragraph or a run, in the units of Word,
// before it becomes a property list. States are compared whole, so that equal states share one property list.
namespace pvword::fltexp {

// The host's tab kinds; unused stops are a left stop at kNoTabPosition.
enum class TabKind : u8 { kLeft = 1, kRight = 2, kCentre = 3, kDecimal = 4, kRightMargin = 5 };
constexpr u16 kNoTabPosition = 32767;
constexpr size_t kHostTabStops = 14;

struct TabSetting {
    u8 kind = u8(TabKind::kLeft);
    u16 position = kNoTabPosition;

    bool IsUnused() const { return position >= kNoTabPosition; }
    friend bool operator==(const TabSetting&, const TabSetting&) = default;
};
using TabSettings = std::array<TabSetting, kHostTabStops>;

// The host's paragraph flag word: alignment in the top two bits, the rest one bit each.
namespace para_flag {
constexpr u16 kKeepLines = 0x0001;
constexpr u16 kExactSpacing = 0x0002;
constexpr u16 kKeepWithNext = 0x0008;
constexpr u16 kPageBreakBefore = 0x0010;
constexpr u16 kWidowControl = 0x00E0;  // any of the three bits means widow control; all three are kept together
constexpr u16 kAlignment = 0xC000;
constexpr u16 kAlignRight = 0x4000;
constexpr u16 kAlignCentre = 0x8000;
constexpr u16 kAlignJustify = 0xC000;
constexpr u16 kKept = 0xC0FB;  // the bits that the writer passes on
}  // namespace para_flag

// Line spacing: a percentage, or twips when this bit is set (at least, or exactly with kExactSpacing).
constexpr u16 kLineSpacingInTwips = 0x8000;
constexpr u16 kSingleSpacing = 100;

// The host's paragraph border word: sides, line kind and whether the box goes on into the next paragraph.
namespace border_flag {
constexpr u16 kLeft = 0x01;
constexpr u16 kRight = 0x02;
constexpr u16 kTop = 0x04;
constexpr u16 kBottom = 0x08;
constexpr u16 kSides = 0x0F;
constexpr u16 kSingle = 0x20;
constexpr u16 kDouble = 0x40;
constexpr u16 kLineKind = 0x60;
constexpr u16 kJoinsNext = 0x80;
}  // namespace border_flag

// The host's paragraph format, field by field. Word's plain paragraph keeps its widows and orphans.
struct ParagraphFormat {
    u16 flags = para_flag::kWidowControl;
    i16 leftIndent = 0;
    i16 rightIndent = 0;
    i16 firstLineIndent = 0;
    u16 spaceBefore = 0;
    u16 spaceAfter = 0;
    u16 lineSpacing = kSingleSpacing;
    u16 borderFlags = border_flag::kSingle;
    u16 borderWidth = 0;
    u16 borderSpacing = 0;
    TabSettings tabs{};

    friend bool operator==(const ParagraphFormat&, const ParagraphFormat&) = default;
};

// A paragraph as it goes into a paragraph property list.
struct FE_PAP {
    ParagraphFormat format;
    u32 tableDepth = 0;
    u32 hugePapxOffset = 0;  // where the last list that did not fit a page went in "Data"
    u32 listOverride = 0;    // 1-based ilfo, 0 none
    u8 listLevel = 0;
    u16 istd = 0;
    // Set for one paragraph by the table and border writers, cleared when it is entered into a page.
    bool tableRowEnd = false;
    bool innerTableCell = false;
    bool innerTableRowEnd = false;
    bool betweenBorderWanted = false;
    bool nilBetweenBorderWanted = false;
    bool onlyStyle = false;  // no paragraph properties, only the istd

    bool IsRowEnd() const { return tableRowEnd || innerTableRowEnd; }
    friend bool operator==(const FE_PAP&, const FE_PAP&) = default;
};

// What a run is besides its formatting; each asks for a sprm of its own.
struct RunFlags {
    bool picture = false;          // sprmCPicLocation
    bool special = false;          // sprmCFSpec
    bool embeddedObject = false;   // sprmCFOle2 and sprmCFObj
    bool hiddenFieldCode = false;  // sprmCFFldVanish
    bool data = false;             // sprmCFData
    bool languageFromDocument = false;
    bool languageFixed = false;

    friend bool operator==(const RunFlags&, const RunFlags&) = default;
};

constexpr u32 kAutomaticColour = 0xFF000000;

// A shading as both generations of Word store it.
struct ShadingGroup {
    u16 shd80 = 0;
    u32 foreground = kAutomaticColour;
    u32 background = kAutomaticColour;

    friend bool operator==(const ShadingGroup&, const ShadingGroup&) = default;
};

// The host's underline kinds, as bits of its underline byte.
namespace underline_bit {
constexpr u8 kDouble = 0x2;
constexpr u8 kWords = 0x4;
constexpr u8 kMask = 0x7;
}  // namespace underline_bit

constexpr u32 kDefaultHalfPoints = 20;

// A run as it goes into a character property list.
struct FE_CHP {
    u32 font = 0;      // 1-based into the font table, 0 none
    i32 position = 0;  // half-points, positive raises
    u32 size = kDefaultHalfPoints;
    bool bold = false;
    bool italic = false;
    bool strike = false;
    u8 underline = 0;
    u32 picturePosition = 0;  // in "Data"
    RunFlags flags;
    u32 textColour = kAutomaticColour;
    u8 textIco = 0;
    ShadingGroup shading;
    u16 charIstd = 0;
    u16 paraIstd = 0;

    friend bool operator==(const FE_CHP&, const FE_CHP&) = default;
};

// The character properties that a character style sets; the others come from the paragraph's style.
namespace char_property {
constexpr u16 kFont = 0x001;
constexpr u16 kSize = 0x002;
constexpr u16 kBold = 0x004;
constexpr u16 kItalic = 0x008;
constexpr u16 kUnderline = 0x010;
constexpr u16 kStrike = 0x020;
constexpr u16 kPosition = 0x040;
constexpr u16 kColour = 0x080;
constexpr u16 kBackground = 0x100;
constexpr u16 kAll = 0x1FF;
}  // namespace char_property

enum class StyleKind : u8 { kNone = 0, kParagraph = 1, kCharacter = 2 };

// A style's formats: what its paragraphs and runs are compared with.
struct FE_FORMAT {
    ParagraphFormat paragraph;
    FE_CHP character;
    u8 tabCount = 0;  // explicit tab stops of a paragraph style
    u16 istd = 0;
    StyleKind kind = StyleKind::kNone;
    u16 sti = 0;
    u16 propertyMask = 0;  // character styles: the char_property bits they set
    u32 listOverride = 0;  // paragraph styles with a number
    u8 listLevel = 0;

    friend bool operator==(const FE_FORMAT&, const FE_FORMAT&) = default;
};

}  // namespace pvword::fltexp
