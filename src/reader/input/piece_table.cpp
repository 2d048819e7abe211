#include "reader/input/piece_table.h"

#include <algorithm>

#include "platform/base/byte_reader.h"

namespace pvword {
namespace {

constexpr u8 kClxtPrc = 1;
constexpr u8 kClxtPcdt = 2;
constexpr u32 kCompressedBit = 0x40000000;

// Steps over one Prc, whose clxt has been read, and notes where its grpprl lies; left counts the clxt too.
PropertyListPlace ReadPrc(ByteReader& clx, u32 base, u64& left) {
    Require(left >= 3, ErrorCode::kDamaged);
    const u16 cbGrpprl = clx.U16();
    Require(cbGrpprl <= left - 3, ErrorCode::kDamaged);
    const PropertyListPlace place{static_cast<u32>(base + clx.Position()), cbGrpprl};
    clx.Skip(cbGrpprl);
    left -= 3 + u64{cbGrpprl};
    Require(left != 0, ErrorCode::kDamaged);  // a Clx ends with its Pcdt
    return place;
}

// [MS-DOC] 2.2.5 Prm0: the sprm that each isprm stands for, of those that reading applies.
struct Prm0Entry {
    u8 isprm;
    u16 sprm;
};
constexpr Prm0Entry kPrm0Sprms[] = {
    {0x04, 0x2602},  // sprmPIncLvl
    {0x05, 0x2403},  // sprmPJc80
    {0x07, 0x2405},  // sprmPFKeep
    {0x08, 0x2406},  // sprmPFKeepFollow
    {0x09, 0x2407},  // sprmPFPageBreakBefore
    {0x0C, 0x260A},  // sprmPIlvl
    {0x0E, 0x240C},  // sprmPFNoLineNumb
    {0x18, 0x2416},  // sprmPFInTable
    {0x19, 0x2417},  // sprmPFTtp
    {0x1D, 0x261B},  // sprmPPc
    {0x25, 0x2423},  // sprmPWr
    {0x2C, 0x242A},  // sprmPFNoAutoHyph
    {0x32, 0x2430},  // sprmPFLocked
    {0x33, 0x2431},  // sprmPFWidowControl
    {0x35, 0x2433},  // sprmPFKinsoku
    {0x36, 0x2434},  // sprmPFWordWrap
    {0x37, 0x2435},  // sprmPFOverflowPunct
    {0x38, 0x2436},  // sprmPFTopLinePunct
    {0x39, 0x2437},  // sprmPFAutoSpaceDE
    {0x3A, 0x2438},  // sprmPFAutoSpaceDN
    {0x41, 0x0800},  // sprmCFRMarkDel
    {0x42, 0x0801},  // sprmCFRMarkIns
    {0x43, 0x0802},  // sprmCFFldVanish
    {0x47, 0x0806},  // sprmCFData
    {0x4B, 0x080A},  // sprmCFOle2
    {0x4D, 0x2A0C},  // sprmCHighlight
    {0x4E, 0x0858},  // sprmCFEmboss
    {0x4F, 0x2859},  // sprmCSfxText
    {0x53, 0x2A33},  // sprmCPlain
    {0x55, 0x0835},  // sprmCFBold
    {0x56, 0x0836},  // sprmCFItalic
    {0x57, 0x0837},  // sprmCFStrike
    {0x58, 0x0838},  // sprmCFOutline
    {0x59, 0x0839},  // sprmCFShadow
    {0x5A, 0x083A},  // sprmCFSmallCaps
    {0x5B, 0x083B},  // sprmCFCaps
    {0x5C, 0x083C},  // sprmCFVanish
    {0x5E, 0x2A3E},  // sprmCKul
    {0x62, 0x2A42},  // sprmCIco
    {0x68, 0x2A48},  // sprmCIss
    {0x73, 0x2A53},  // sprmCFDStrike
    {0x74, 0x0854},  // sprmCFImprint
    {0x75, 0x0855},  // sprmCFSpec
    {0x76, 0x0856},  // sprmCFObj
    {0x78, 0x2640},  // sprmPOutLvl
    {0x7E, 0x2443},  // sprmPFNumRMIns
};
static_assert(std::ranges::is_sorted(kPrm0Sprms, {}, &Prm0Entry::isprm));

u16 Prm0Sprm(u8 isprm) {
    const auto* entry = std::ranges::lower_bound(kPrm0Sprms, isprm, {}, &Prm0Entry::isprm);
    return entry != std::end(kPrm0Sprms) && entry->isprm == isprm ? entry->sprm : 0;
}

}  // namespace

PieceTable PieceTable::Read(ByteSpan stream, FcLcb clx, bool shortPcdtLength) {
    Require(clx.lcb != 0, ErrorCode::kDamaged);
    ByteReader reader(ByteReader(stream, ErrorCode::kRead).Seek(clx.fc).Rest(), ErrorCode::kRead);
    PieceTable table;
    u64 left = clx.lcb;
    for (u8 clxt = reader.U8(); clxt != kClxtPcdt; clxt = reader.U8()) {
        Require(clxt == kClxtPrc, ErrorCode::kDamaged);
        table.m_propertyLists.push_back(ReadPrc(reader, clx.fc, left));
    }
    Require(shortPcdtLength ? left >= 4 : left > 5, ErrorCode::kDamaged);
    const u32 lcb = shortPcdtLength ? reader.U16() : reader.U32();
    left -= shortPcdtLength ? 3 : 5;
    Require(lcb >= 4 && lcb <= left, ErrorCode::kDamaged);
    const u32 count = (lcb - 4) / 12;
    Require(count != 0, ErrorCode::kDamaged);
    ByteReader plc = reader.Sub(lcb);
    for (const le32 cp : plc.ReadArray<le32>(count + 1)) table.m_cps.push_back(cp);
    table.m_pcds = plc.ReadArray<Pcd>(count);
    return table;
}

Piece PieceTable::At(u32 index) const {
    const Pcd& pcd = m_pcds[index];
    const u32 fc = pcd.fc;
    const bool compressed = (fc & kCompressedBit) != 0;
    return {m_cps[index], m_cps[index + 1], compressed ? (fc & ~kCompressedBit) / 2 : fc, compressed, pcd.prm};
}

std::optional<u32> PieceTable::FindEndingAtOrAfter(u32 cp) const {
    for (u32 i = 0; i < Count(); ++i) {
        if (m_cps[i + 1] >= cp) return i;
    }
    return std::nullopt;
}

Bytes PiecePropertyList(const PieceTable& pieces, ByteSpan tableStream, u16 prm) {
    if ((prm & 1) != 0) {
        const u32 index = prm >> 1;
        if (index >= pieces.PropertyListCount()) return {};
        const PropertyListPlace place = pieces.PropertyList(index);
        const ByteSpan grpprl = ByteReader(tableStream, ErrorCode::kRead).Seek(place.offset).Take(place.length);
        return Bytes(grpprl.begin(), grpprl.end());
    }
    const u16 sprm = Prm0Sprm(static_cast<u8>((prm >> 1) & 0x7F));
    if (sprm == 0) return {};
    return Bytes{static_cast<u8>(sprm), static_cast<u8>(sprm >> 8), static_cast<u8>(prm >> 8)};
}

}  // namespace pvword
