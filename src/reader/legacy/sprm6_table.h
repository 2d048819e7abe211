/*
 * Builds at compile time an array indexed by sprm code, from which a list walker learns how far to
 * step and whether the sprm concerns it. Entries start as unknown and Fill overwrites ranges of
 * codes, so a code that no range names ends a list. The walk in sprm6_walk.cpp tests the size
 * first and the group afterwards: a sprm of an unwanted group is still measured and stepped over.
 * A wrong size therefore misreads the sprms that follow, even when the sprm itself is not applied.
 */
#pragma once

#include <array>
#include <initializer_list>

#include "platform/base/types.h"
#include "reader/format/state.h"

// The one-byte sprm codes of Word 6/95 ([MS-DOC] 2.6.1 lists their Word 97 successors): for each code its group
// (a StatePart bit) and the size of its operand.
namespace pvword {

// Operand sizes that are not a number of bytes.
constexpr i8 kSprmLengthByte = -1;     // a length byte precedes the operand
constexpr i8 kSprmSpecialLength = -2;  // the sprm measures its own operand
constexpr i8 kSprmUnknown = -3;        // no such sprm: the list ends

struct Sprm6Entry {
    u8 group = 0;
    // Zero and above count bytes; below zero it is one of the three constants above.
    i8 size = kSprmUnknown;
};

// One more than the highest code in the table, 207. The walk has to test for the fillers first,
// because they lie beyond this bound.
constexpr size_t kSprm6Count = 208;
// One-byte fillers between sprms.
constexpr u8 kSprm6FillerLow = 254, kSprm6FillerHigh = 255;

namespace detail {

struct Sprm6Range {
    u8 first, last;
};

// Ranges include both ends, and a later call overwrites an earlier one. A code past the table
// stops compilation, since the array is built in a constant expression.
constexpr void Fill(std::array<Sprm6Entry, kSprm6Count>& table, u8 group, i8 size,
                    std::initializer_list<Sprm6Range> ranges) {
    for (const Sprm6Range range : ranges) {
        for (u32 code = range.first; code <= range.last; ++code) table[code] = {group, size};
    }
}

constexpr std::array<Sprm6Entry, kSprm6Count> BuildSprm6Table() {
    std::array<Sprm6Entry, kSprm6Count> t{};
    // Code 0 gets a known size of zero and no group, so the walk passes over that one byte; left
    // at the default it would end the list.
    t[0] = {0, 0};
    constexpr u8 P = kParagraphPart, C = kCharacterPart, I = kPicturePart, S = kSectionPart, T = kTableRowPart;
    Fill(t, P, 1, {{4, 11}, {13, 14}, {24, 25}, {29, 29}, {37, 37}, {44, 44}, {50, 51}, {53, 55}, {57, 58}});
    Fill(t, P, 2, {{2, 2}, {16, 19}, {21, 22}, {26, 28}, {30, 36}, {38, 43}, {45, 49}, {59, 59}});
    Fill(t, P, 4, {{20, 20}});
    Fill(t, P, kSprmLengthByte, {{3, 3}, {12, 12}, {15, 15}, {63, 64}});
    Fill(t, P, kSprmSpecialLength, {{23, 23}});
    Fill(t, P, kSprmUnknown, {{52, 52}});
    Fill(t, C, 1,
         {{65, 67}, {71, 71}, {75, 75}, {85, 92}, {94, 94}, {98, 98}, {100, 100}, {102, 102}, {104, 104}, {117, 118}});
    Fill(t, C, 2,
         {{69, 69},
          {72, 72},
          {77, 77},
          {80, 80},
          {84, 84},
          {93, 93},
          {96, 97},
          {99, 99},
          {101, 101},
          {107, 107},
          {109, 113},
          {115, 115}});
    Fill(t, C, 0, {{83, 83}});
    Fill(t, C, 3, {{73, 73}, {95, 95}});
    Fill(t, C, 4, {{70, 70}});
    Fill(t, C, kSprmLengthByte,
         {{68, 68}, {74, 74}, {79, 79}, {81, 82}, {103, 103}, {105, 106}, {108, 108}, {116, 116}});
    Fill(t, I, 1, {{119, 119}});
    Fill(t, I, 2, {{121, 124}});
    Fill(t, I, kSprmLengthByte, {{120, 120}});
    Fill(t, S, 1, {{131, 132}, {138, 139}, {142, 143}, {146, 147}, {150, 153}, {158, 159}, {162, 162}});
    Fill(t, S, 2, {{140, 141}, {144, 145}, {148, 149}, {154, 157}, {160, 161}, {164, 171}});
    Fill(t, S, 3, {{136, 137}});
    Fill(t, S, kSprmLengthByte, {{133, 133}, {179, 179}, {181, 181}});
    Fill(t, S, kSprmUnknown, {{163, 163}});
    Fill(t, T, 1, {{185, 186}});
    Fill(t, T, 2, {{182, 184}, {189, 189}, {195, 195}, {197, 198}});
    Fill(t, T, 4, {{192, 192}, {194, 194}, {196, 196}, {200, 200}});
    Fill(t, T, 5, {{193, 193}, {199, 199}});
    Fill(t, T, 12, {{187, 187}});
    Fill(t, T, kSprmLengthByte, {{191, 191}, {207, 207}});
    Fill(t, T, kSprmSpecialLength, {{188, 188}, {190, 190}});
    return t;
}

}  // namespace detail

constexpr std::array<Sprm6Entry, kSprm6Count> Sprm6Table = detail::BuildSprm6Table();

static_assert(Sprm6Table[1].size == kSprmUnknown && Sprm6Table[56].group == 0 && Sprm6Table[206].group == 0);
static_assert(Sprm6Table[15].size == kSprmLengthByte && Sprm6Table[83].size == 0 && Sprm6Table[187].size == 12);

}  // namespace pvword
