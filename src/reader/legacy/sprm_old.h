#pragma once

#include <array>

#include "reader/legacy/sprm6.h"
#include "reader/legacy/sprm6_table.h"

// The property lists of WinWord 1.x and 2.0: their sprm codes are an older numbering of the Word 6 ones, into which
// they are translated before the Word 6 interpreter applies them.
namespace pvword {

struct OldSprmEntry {
    u8 sprm6 = 0;  // the Word 6 code; 0 for none
    i8 size = kSprmUnknown;
};

constexpr size_t kOldSprmCount = 165;

namespace detail {

constexpr void Map(std::array<OldSprmEntry, kOldSprmCount>& table, u8 first, u8 last, u8 firstSprm6,
                   std::initializer_list<i8> sizes) {
    for (u32 code = first; code <= last; ++code) {
        const size_t i = code - first;
        const i8 size = sizes.size() == 0   ? Sprm6Table[firstSprm6 + i].size
                        : sizes.size() == 1 ? *sizes.begin()
                                            : sizes.begin()[i];
        table[code] = {static_cast<u8>(firstSprm6 == 0 ? 0 : firstSprm6 + i), size};
    }
}

constexpr std::array<OldSprmEntry, kOldSprmCount> BuildOldSprmTable() {
    std::array<OldSprmEntry, kOldSprmCount> t{};
    t[0] = {0, 0};
    Map(t, 2, 11, 2, {});
    Map(t, 14, 49, 14, {});
    Map(t, 51, 51, 51, {});
    t[2].size = t[46].size = 1;
    t[20].size = 2;
    for (const u8 code : {12, 13, 50, 80, 81, 84, 85, 86, 87, 112, 114, 138, 149}) t[code] = {0, 1};
    for (const u8 code : {82, 83, 115, 116}) t[code] = {0, 2};
    Map(t, 53, 55, 65, {1});
    t[57] = {82, 1};
    t[58] = {83, 0};
    Map(t, 60, 67, 85, {1});
    Map(t, 68, 70, 93, {2, 1, 3});
    Map(t, 71, 77, 96, {1, 2, 1, 1, 1, 1, 1});
    t[78] = {0, kSprmLengthByte};  // the old majority
    Map(t, 94, 99, 119, {1, 13, 2, 2, 2, 2});
    Map(t, 117, 137, 142, {});
    Map(t, 139, 145, 164, {2});
    Map(t, 146, 148, 182, {2});
    Map(t, 152, 155, 188, {kSprmSpecialLength, 2, kSprmSpecialLength, kSprmLengthByte});
    Map(t, 157, 164, 193, {5, 4, 2, 4, 2, 2, 5, 4});
    return t;
}

}  // namespace detail

constexpr std::array<OldSprmEntry, kOldSprmCount> OldSprmTable = detail::BuildOldSprmTable();

static_assert(OldSprmTable[1].size == kSprmUnknown && OldSprmTable[79].size == kSprmUnknown);
static_assert(OldSprmTable[20].sprm6 == 20 && OldSprmTable[20].size == 2 && OldSprmTable[137].sprm6 == 162);
static_assert(OldSprmTable[164].sprm6 == 200 && OldSprmTable[95].size == 13 && OldSprmTable[12].sprm6 == 0);

class CFOldSprmConverter final : public GrpprlHandler {
public:
    // The majority sprm compares with the style state of the style sheet.
    CFOldSprmConverter(CFSprm6Interpreter& word6, const CFStyleSheet& styles);

    // Translates the list into Word 6 sprms and applies them; what cannot be translated ends the list quietly.
    void ApplyGrpprl(CWState& target, ByteSpan grpprl, u8 filter) override;

private:
    void ApplyMajority(CWState& target, ByteSpan operand) const;

    CFSprm6Interpreter& m_word6;
    const CFStyleSheet& m_styles;
};

// The character blocks of WinWord 2.0 (18 bytes) and 1.x (12 bytes): fixed layouts of toggles and values, each
// value given only when its presence bit is set. Toggles invert the style's value.
class CFChpBlockReader final : public ChpBlockHandler {
public:
    CFChpBlockReader(const CFStyleSheet& styles, CWFormatSignals& signals, LegacyKind kind)
        : m_styles(styles), m_signals(signals), m_kind(kind) {}

    void SetKind(LegacyKind kind) { m_kind = kind; }
    void ApplyChpBlock(CWState& target, ByteSpan block) override;

private:
    const CFStyleSheet& m_styles;
    CWFormatSignals& m_signals;
    LegacyKind m_kind;
};

// The old majority sprm: each property of the target that equals the block's value takes the style's value.
void ApplyCMajorityWord2(CWChp& target, ByteSpan operand, const CWChp& style);
void ApplyCMajorityWord1(CWChp& target, ByteSpan operand, const CWChp& style);

}  // namespace pvword
