/*
 * Edits one table row in place through two parallel arrays of the CWTap: rgtc holds the cells and
 * rgdxaCenter their boundaries, one more than there are cells, so that cell i lies between
 * boundaries i and i + 1. Inserting and deleting must therefore change both arrays and itcMac
 * together. Merging, splitting and borders touch the cells alone, and a new width touches the
 * boundaries alone.
 */
#include "reader/format/table_edits.h"

#include <algorithm>

namespace pvword {

bool ApplyTSetBrc(CWTap& tap, u8 itcFirst, u8 itcLim, u8 grfbrc, const Brc& brc) {
    if (itcFirst >= itcLim) return false;
    // Cut to the array's capacity, not to itcMac, so borders can also be set on entries beyond the
    // row's present cells.
    const size_t end = std::min<size_t>(itcLim, kMaxCellsPerRow);
    for (size_t itc = itcFirst; itc < end; ++itc) {
        Tc& cell = tap.rgtc[itc];
        if (grfbrc & kSideTop) cell.brcTop = brc;
        if (grfbrc & kSideLeft) cell.brcLeft = brc;
        if (grfbrc & kSideBottom) cell.brcBottom = brc;
        if (grfbrc & kSideRight) cell.brcRight = brc;
    }
    return true;
}

bool ApplyTInsert(CWTap& tap, u8 itcInsert, u8 ctc, i16 dxaCol) {
    if (ctc == 0 || dxaCol < 0) return true;
    const size_t count = tap.itcMac;
    if (count + ctc > kMaxCellsPerRow) return false;
    size_t first = count;
    if (itcInsert < count) {
        first = itcInsert;
        // Goes from the last boundary down, since going up would overwrite boundaries still to be
        // moved. With 0, 100, 200, inserting one cell of 50 at index 1 moves 200 to 250, and the
        // loop below puts 150 after 100: 0, 100, 150, 250.
        for (size_t i = count; i > first; --i) {
            tap.rgdxaCenter[i + ctc] = static_cast<i16>(tap.rgdxaCenter[i] + ctc * dxaCol);
        }
        std::copy_backward(tap.rgtc.begin() + first, tap.rgtc.begin() + count, tap.rgtc.begin() + count + ctc);
    }
    for (size_t i = first + 1; i <= first + ctc; ++i) {
        tap.rgdxaCenter[i] = static_cast<i16>(tap.rgdxaCenter[i - 1] + dxaCol);
    }
    std::fill_n(tap.rgtc.begin() + first, ctc, Tc{});
    tap.itcMac = static_cast<u16>(count + ctc);
    return true;
}

bool ApplyTDelete(CWTap& tap, u8 itcFirst, u8 itcLim) {
    if (tap.itcMac == 0) return true;
    if (!IsCellRange(tap, itcFirst, itcLim)) return false;
    // Deleting up to the end keeps the first deleted cell's left edge as the row's right edge.
    if (itcLim < tap.itcMac) {
        // The + 1 takes the row's right edge along. Deleting cell 1 from 0, 100, 250, 400 leaves
        // 0, 250, 400.
        std::copy(tap.rgdxaCenter.begin() + itcLim, tap.rgdxaCenter.begin() + tap.itcMac + 1,
                  tap.rgdxaCenter.begin() + itcFirst);
        std::copy(tap.rgtc.begin() + itcLim, tap.rgtc.begin() + tap.itcMac, tap.rgtc.begin() + itcFirst);
    }
    tap.itcMac = static_cast<u16>(tap.itcMac - (itcLim - itcFirst));
    return true;
}

bool ApplyTMerge(CWTap& tap, u8 itcFirst, u8 itcLim) {
    if (tap.itcMac == 0) return true;
    if (!IsCellRange(tap, itcFirst, itcLim)) return false;
    for (size_t itc = itcFirst; itc < itcLim; ++itc) {
        le16& flags = tap.rgtc[itc].tcgrf;
        const bool first = itc == itcFirst;
        flags = static_cast<u16>((flags & ~(kTcFirstMerged | kTcMerged)) | (first ? kTcFirstMerged : kTcMerged));
    }
    return true;
}

bool ApplyTSplit(CWTap& tap, u8 itcFirst, u8 itcLim) {
    if (tap.itcMac == 0) return true;
    if (!IsCellRange(tap, itcFirst, itcLim)) return false;
    for (size_t itc = itcFirst; itc < itcLim; ++itc) tap.rgtc[itc].tcgrf &= ~u32{kTcFirstMerged | kTcMerged};
    return true;
}

void ApplyTDxaCol(CWTap& tap, u8 itcFirst, u8 itcLim, i16 dxaCol) {
    // Kept before the loop overwrites it. Width 150 for the first two cells of 0, 100, 200, 300
    // gives 0, 150, 300; the last edge moved by 100, so 300 becomes 400.
    const i16 oldEdge = tap.rgdxaCenter[itcLim];
    for (size_t i = itcFirst + 1u; i <= itcLim; ++i) {
        tap.rgdxaCenter[i] = static_cast<i16>(tap.rgdxaCenter[i - 1] + dxaCol);
    }
    const i32 moved = tap.rgdxaCenter[itcLim] - oldEdge;
    if (itcLim >= tap.itcMac || moved == 0) return;
    for (size_t i = itcLim + 1u; i <= tap.itcMac; ++i)
        tap.rgdxaCenter[i] = static_cast<i16>(tap.rgdxaCenter[i] + moved);
}

}  // namespace pvword
