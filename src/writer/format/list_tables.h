#pragma once

#include <optional>
#include <span>

#include "common/limits.h"
#include "hostblock/format_records.h"
#include "platform/base/containers.h"
#include "writer/file/fib_image.h"
#include "writer/format/property_state.h"

// [MS-DOC] 2.8.20 PlfLst, 2.8.19 PlfLfo, 2.9.150 LVL and 2.9.272 SttbListNames: the numbered and bulleted lists.
namespace pvword::fltexp {

// A numbered paragraph or paragraph style as the host gives it, with the run that gives its number a look.
struct ListInput {
    const NumberingRecord* numbering = nullptr;  // the paragraph format's tail; null without one
    FI_CHARFORMAT format{};
    u32 font = 0;  // 1-based into the font table
    u32 textColour = kAutomaticColour;
    u32 background = kAutomaticColour;
    i16 leftIndent = 0;
    i16 firstLineIndent = 0;
    bool fromStyle = false;
    u16 styleIstd = 0;
};

// One level of a list.
struct FE_LVL {
    static constexpr char16_t kDefaultBullet = 0xF0B7;  // the Symbol font's bullet

    NumberingRecord::Style type = NumberingRecord::kArabic;
    u32 level = 0;
    u32 start = 1;  // of a bullet, its character
    u32 size = 0;   // half-points; 0 the text's
    WString before;
    WString after;
    i32 leftIndent = 0;
    i32 firstLineIndent = 0;
    u32 font = 0;
    u32 textColour = kAutomaticColour;
    u32 background = kAutomaticColour;
    u16 weight = FI_CHARFORMAT::kNormal;
    bool italic = false;
    bool strike = false;
    u8 underline = 0;  // the host's kind
    u8 follow = 0;
    u32 styleIstd = 0;
    bool inUse = false;
    bool fromStyle = false;
    bool restart = false;
    bool hierarchical = false;

    // The level that a list paragraph asks for; none when the input is no list paragraph. Texts before and after
    // the number are 1-based into names, the document's name list.
    static std::optional<FE_LVL> FromInput(const ListInput& input, std::span<const WString> names);
    // Whether other, a level in use, numbers and looks like this one.
    bool SameNumbering(const FE_LVL& other) const;
    bool IsBullet() const { return type == NumberingRecord::kBullet; }

private:
    bool IndentsFit(const FE_LVL& other) const;
    void TakeLook(const ListInput& input);
    void TakeBullet(const NumberingRecord& record);
};

// How a reader of the file counts one level of a list, after the paragraphs written so far.
struct LevelCount {
    enum State : u8 { kFresh, kSkipped, kShown };
    State state = kFresh;  // kSkipped: a deeper level came first, which counts this one at its start
    u32 last = 0;          // the number last shown, with kShown
    bool used = false;     // a paragraph has been numbered here, so the level's start is settled
};

struct FE_LST {
    std::array<FE_LVL, kListLevelCount> levels;
    u32 firstLfo = 0;  // 1-based
    bool hierarchical = false;
    bool severalLevels = false;
    bool bullets = false;
    bool fromStyle = false;
    std::array<LevelCount, kListLevelCount> counts{};
    std::optional<u32> lastLevel;  // of the last paragraph numbered in the list

    // The number that a paragraph at level index gets next.
    u32 NextNumber(u32 index) const;
    // A paragraph at level index was given number.
    void Count(u32 index, u32 number);
};

struct FE_LFO {
    u32 list = 0;  // 1-based
    // One level that starts again at a number of its own with the override's first paragraph ([MS-DOC] LFOLVL).
    std::optional<std::pair<u8, u32>> startAt;
};

// The number text of a list's level, its placeholders 0 to 8 standing for the levels' numbers, and where each
// placeholder stands (1-based; [MS-DOC] LVLF rgbxchNums).
WString NumberText(const FE_LST& list, size_t index, std::array<u8, 9>& placeholders);

// Where a paragraph's number comes from.
struct ListReference {
    u32 listOverride = 0;  // 1-based ilfo, 0 no list
    u8 level = 0;
};

class CFListTables {
public:
    static constexpr size_t kMaxLists = 2046;

    explicit CFListTables(u32 symbolFont) : m_symbolFont(symbolFont) {}

    // The list and level of a list paragraph, or of a paragraph style with fromStyle; created when new.
    ListReference RegisterParagraphList(const ListInput& input, std::span<const WString> names);
    // Each story part starts its numbering afresh.
    void ResetListState() { m_states = {}; }

    void WriteListTables(WordStream& table, FibImage& fib) const;
    size_t ListCount() const { return m_lists.size(); }
    const FE_LST& List(u32 index) const { return m_lists[index - 1]; }

private:
    // Per story: the override that numbers each level and the last number given there.
    struct NumberingState {
        std::array<u32, kListLevelCount> override{};
        std::array<u32, kListLevelCount> numbered{};  // the override of the last number at each level
        // The last number at each level, of each kind of numbering: a number goes on from the last of its kind, as
        // a reader continues a sequence of its level and kind whatever other kinds come between.
        std::array<std::array<std::optional<u32>, NumberingRecord::kLowerRoman + 1>, kListLevelCount> counter{};
    };

    u32 FindOverride(const FE_LVL& level, const NumberingState& state);
    u32 NumberAs(u32 found, const FE_LVL& level);
    void TakeOverride(u32 list, u32 lfo);
    u32 CreateList(const FE_LVL& level, bool fromStyle);
    void WriteLevel(ByteWriter& out, const FE_LST& list, size_t index) const;
    void WriteStartOverride(ByteWriter& out, const FE_LFO& lfo) const;

    Vector<FE_LST> m_lists;
    Vector<FE_LFO> m_overrides;
    std::array<NumberingState, 2> m_states{};  // paragraphs, paragraph styles
    u32 m_symbolFont;
    bool m_full = false;
};

}  // namespace pvword::fltexp
