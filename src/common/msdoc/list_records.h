#pragma once

#include "common/limits.h"
#include "platform/base/record.h"

// The fixed records of a document's list tables, as reader and writer both see them.
namespace pvword {

// [MS-DOC] 2.9.147 LSTF: a list, with the styles of its levels.
struct Lstf {
    le32 lsid;
    le32 tplc;
    std::array<le16, kListLevelCount> rgistdPara;
    u8 flags;
    u8 grfhic;

    static constexpr u8 kSimpleList = 0x1;
    static constexpr u16 kNoStyle = 0x0FFF;
};
static_assert(sizeof(Lstf) == 28);

// [MS-DOC] 2.9.151 LVLF: a level's number, followed by its property lists and number text.
struct Lvlf {
    lei32 iStartAt;
    u8 nfc;
    u8 flags;
    std::array<u8, kListLevelCount> rgbxchNums;
    u8 ixchFollow;
    lei32 dxaIndentSav;
    le32 unused;
    u8 cbGrpprlChpx;
    u8 cbGrpprlPapx;
    u8 ilvlRestartLim;
    u8 grfhic;

    static constexpr BitField kJc{0, 2};
    static constexpr u8 kLegal = 0x4;
    static constexpr u8 kNoRestart = 0x8;
    static constexpr u8 kWord6Converted = 0x40;
    static constexpr u8 kBulletNfc = 23;
    static constexpr u8 kNoNumberNfc = 255;
};
static_assert(sizeof(Lvlf) == 28);

// [MS-DOC] 2.9.131 LFO: which list a paragraph's ilfo names, and how many of its levels are overridden.
struct Lfo {
    le32 lsid;
    le32 unused;
    le32 unused2;
    u8 clfolvl;
    u8 ibstFltAutoNum;
    u8 grfhic;
    u8 unused3;
};
static_assert(sizeof(Lfo) == 16);

// [MS-DOC] 2.9.130 LFOLVL without the LVL that follows it with kFormatting.
struct LfoLvlRecord {
    lei32 iStartAt;
    le32 flags;

    static constexpr BitField kIlvl{0, 4};
    static constexpr u32 kStartAt = 0x10;
    static constexpr u32 kFormatting = 0x20;
};
static_assert(sizeof(LfoLvlRecord) == 8);

}  // namespace pvword
