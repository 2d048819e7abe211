#pragma once

#include <array>

#include "platform/base/record.h"

// The font that stands in where a document names none: font 0 of every font table that the writer makes, and the
// name that the font readers fall back on.
namespace pvword {

// [MS-DOC] FFN, up to the font's name: what a font table stores of each font before its names.
struct FfnHead {
    u8 cbFfnM1;  // the size of the whole record, names included, less one
    u8 bits;     // kFfnPitch, kFfnTrueType, kFfnFamily
    le16 wWeight;
    u8 chs;        // the character set
    u8 ixchSzAlt;  // where the alternative name begins in xszFfn, in characters; 0 for none
    std::array<u8, 10> panose;
    std::array<u8, 24> fs;  // FONTSIGNATURE
};
static_assert(sizeof(FfnHead) == 40);

constexpr BitField kFfnPitch{0, 2};     // prq: 0 default, 1 fixed, 2 variable
constexpr BitField kFfnTrueType{2, 1};  // fTrueType
constexpr BitField kFfnFamily{4, 3};    // ff: 1 roman, 2 swiss, 3 modern, 4 script, 5 decorative

constexpr u8 kVariablePitch = 2;
constexpr u8 kRomanFamily = 1;
constexpr u16 kNormalWeight = 400;

// The FFN of Times New Roman, its name's terminator included.
struct DefaultFfnRecord {
    FfnHead head;
    std::array<le16, 16> xszFfn;
};
static_assert(sizeof(DefaultFfnRecord) == 72);

constexpr DefaultFfnRecord MakeDefaultFfn() {
    constexpr std::u16string_view kName = u"Times New Roman";
    DefaultFfnRecord record{};
    record.head.cbFfnM1 = sizeof(DefaultFfnRecord) - 1;
    record.head.bits = static_cast<u8>(kFfnPitch.Holding(kVariablePitch) | kFfnFamily.Holding(kRomanFamily));
    record.head.wWeight = kNormalWeight;
    static_assert(kName.size() < std::tuple_size_v<decltype(record.xszFfn)>);
    for (size_t i = 0; i < kName.size(); ++i) record.xszFfn[i] = kName[i];
    return record;
}

inline constexpr DefaultFfnRecord DefaultFfn = MakeDefaultFfn();

}  // namespace pvword
