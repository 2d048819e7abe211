#pragma once

#include <optional>

#include "platform/base/containers.h"
#include "writer/file/fib_image.h"
#include "writer/format/property_state.h"

// [MS-DOC] 2.8.20 PlfLst, 2.8.19 PlfLfo, 2.9.150 LVL and 2.9.272 SttbListNames: the numbered and bulleted lists.
namespace pvword::fltexp {

// A host numbering record, read field by field, with the paragraph and run that carry it.
struct ListInput {
    u16 type = 0;   // 1 text only, 2 bullet, 3 arabic, 4 lower letters, 5 upper letters, 6 upper roman, 7 lower roman
    u16 level = 0;  // level + 1, 0 for the first level too
    u8 follow = 0;  // 9 tab, 32 space
    u16 options = 0;
    u16 number = 0;
    u16 charBefore = 0;
    u16 charAfter = 0;
    u8 bullet = 0;
    i16 bulletSize = 0;  // twips
    u16 textBefore = 0;  // 1-based into the document's name list
    u16 textAfter = 0;
    // The run that gives the number its look.
    FE_CHP run;
    u16 weight = 400;
    i16 leftIndent = 0;
    i16 firstLineIndent = 0;
    bool fromStyle = false;
    u16 styleIstd = 0;
};

namespace list_option {
constexpr u16 kRestart = 0x1;
constexpr u16 kStandAlone = 0x4;
constexpr u16 kHierarchical = 0x8;
}  // namespace list_option

namespace fltexp {

enum class NumberType : u32 { kText = 1, kBullet = 2, kArabic = 3 };

// One level of a list.
struct FE_LVL {
    u32 textColour = kAutomaticColour;
    u32 background = kAutomaticColour;
    i32 position = 0;
    u32 type = 0;
    u32 level = 0;
    u32 start = 0;  // or the bullet character
    u32 size = 0;   // half-points, 0 unset
    WString before;
    WString after;
    i32 leftIndent = 0;
    i32 firstLineIndent = 0;
    u32 styleIstd = 0;
    bool inUse = false;
    bool fromStyle = false;
    bool standAlone = false;
    bool hierarchical = false;
    u32 font = 0;
    u16 weight = 400;
    bool italic = false;
    bool strike = false;
    u8 underline = 0;
    u16 follow = 0;

    // The level that a list paragraph asks for; none when the input is no list paragraph.
    static std::optional<FE_LVL> FromInput(const ListInput& input, std::span<const WString> names);
    // Whether other, a level in use, numbers like this one.
    bool SameNumbering(const FE_LVL& other) const;
    bool IsBullet() const { return type == u32(NumberType::kBullet); }
};

struct FE_LST {
    std::array<FE_LVL, 9> levels;
    u32 firstLfo = 0;
    u32 lastLfo = 0;
    bool hierarchical = false;
    bool severalLevels = false;
    bool bullets = false;
    bool fromStyle = false;
};

struct FE_LFO {
    u32 list = 0;  // 1-based
    u32 overrideCount = 0;
    std::array<FE_LVL, 9> overrides;
};

}  // namespace fltexp

// Where a paragraph's number comes from.
struct ListReference {
    u32 listOverride = 0;  // 1-based ilfo, 0 no list
    u8 level = 0;
};

class CFListTables {
public:
    static constexpr size_t kMaxLists = 2046;

    explicit CFListTables(u32 symbolFont) : m_symbolFont(symbolFont) {}

    // The list and level of a list paragraph (of a paragraph style with fromStyle), created when new.
    ListReference RegisterParagraphList(const ListInput& input, std::span<const WString> names);
    // Each story part starts its numbering afresh.
    void ResetListState();

    void WriteListTables(WordStream& table, FibImage& fib) const;
    size_t ListCount() const { return m_lists.size(); }

private:
    struct NumberingState {
        std::array<u32, 9> override{};
        std::array<u32, 9> counter{};
        std::array<bool, 9> counted{};
    };

    u32 FindOverride(const fltexp::FE_LVL& level, const NumberingState& state, bool restarted);
    u32 CreateList(const fltexp::FE_LVL& level, bool fromStyle);

    Vector<fltexp::FE_LST> m_lists;
    Vector<fltexp::FE_LFO> m_overrides;
    std::array<NumberingState, 2> m_states{};  // paragraphs, style lists
    u32 m_styleList = 0;
    u32 m_symbolFont;
    bool m_full = false;
};

}  // namespace pvword::fltexp
