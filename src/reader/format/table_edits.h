#pragma once

#include "platform/base/types.h"
#include "reader/format/state.h"

// Edits of a table row's cells that the property lists of Word 97 and Word 6/95 share. Each returns false when the
// edit is refused; the property list then ends after it.
namespace pvword {

// [MS-DOC] TCGRF: the bits of a cell's tcgrf.
constexpr u16 kTcFirstMerged = 0x1;
constexpr u16 kTcMerged = 0x2;
constexpr BitField kTcTextFlow{2, 3};
constexpr BitField kTcVertMerge{5, 2};
constexpr BitField kTcVertAlign{7, 2};

// The sides of a cell, as the bits of grfbrc.
enum CellSide : u8 { kSideTop = 1, kSideLeft = 2, kSideBottom = 4, kSideRight = 8 };

bool ApplyTSetBrc(CWTap& tap, u8 itcFirst, u8 itcLim, u8 grfbrc, const Brc& brc);
bool ApplyTInsert(CWTap& tap, u8 itcInsert, u8 ctc, i16 dxaCol);
bool ApplyTDelete(CWTap& tap, u8 itcFirst, u8 itcLim);
bool ApplyTMerge(CWTap& tap, u8 itcFirst, u8 itcLim);
bool ApplyTSplit(CWTap& tap, u8 itcFirst, u8 itcLim);
// Gives the cells itcFirst to itcLim - 1 the width dxaCol; the boundaries after a range that ends inside the row move
// with its last one. The caller has checked that itcLim is at most the row's last possible boundary.
void ApplyTDxaCol(CWTap& tap, u8 itcFirst, u8 itcLim, i16 dxaCol);

// itcFirst < itcLim <= itcMac.
inline bool IsCellRange(const CWTap& tap, u32 itcFirst, u32 itcLim) {
    return itcFirst < itcLim && itcLim <= tap.itcMac;
}

}  // namespace pvword
