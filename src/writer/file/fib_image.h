#pragma once

#include "common/msdoc/fib.h"
#include "platform/base/record.h"
#include "writer/file/word_stream.h"

// [MS-DOC] 2.5.1: the File Information Block, which the step writers complete while they write and which is written
// last over the first 1024 bytes of "WordDocument".
namespace pvword::fltexp {

// [MS-DOC] 2.5.3 FibRgW97: thirteen reserved words and lidFE.
struct FibRgW97 {
    std::array<le16, 13> reserved;
    le16 lidFE;
};
static_assert(sizeof(FibRgW97) == 28);

// [MS-DOC] 2.5.4 FibRgLw97, with the names that Word 97 gave to the words now called reserved.
struct FibRgLw97 {
    le32 cbMac;
    le32 productCreated;
    le32 productRevised;
    le32 ccpText;
    le32 ccpFtn;
    le32 ccpHdd;
    le32 ccpMcr;
    le32 ccpAtn;
    le32 ccpEdn;
    le32 ccpTxbx;
    le32 ccpHdrTxbx;
    le32 pnFbpChpFirst;
    le32 pnChpFirst;
    le32 cpnBteChp;
    le32 pnFbpPapFirst;
    le32 pnPapFirst;
    le32 cpnBtePap;
    le32 pnFbpLvcFirst;
    le32 pnLvcFirst;
    le32 cpnBteLvc;
    le32 fcIslandFirst;
    le32 fcIslandLim;
};
static_assert(sizeof(FibRgLw97) == 88);

struct Fib {
    FibBase base;
    le16 csw;
    FibRgW97 rgW97;
    le16 cslw;
    FibRgLw97 rgLw97;
    le16 cbRgFcLcb;
    std::array<FcLcb, size_t(FibSlot::kCount)> rgFcLcb;
    le16 cswNew;
    le16 nFibNew;
    le16 cQuickSavesNew;
};
static_assert(sizeof(Fib) == 1024);

// The FIB being completed: zero until the step writers fill it.
class FibImage {
public:
    Fib& Fields() { return m_fib; }
    const Fib& Fields() const { return m_fib; }

    void SetSlot(FibSlot slot, u32 fc, u32 lcb) { m_fib.rgFcLcb[size_t(slot)] = {fc, lcb}; }
    const FcLcb& Slot(FibSlot slot) const { return m_fib.rgFcLcb[size_t(slot)]; }

    // The fields that only the end knows, then the whole image over the first 1024 bytes of "WordDocument".
    void WriteFib(WordStream& document, bool hasPictures);

private:
    Fib m_fib{};
};

}  // namespace pvword::fltexp
