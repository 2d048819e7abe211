#pragma once

#include "platform/base/record.h"
#include "writer/file/word_stream.h"

// [MS-DOC] 2.5.1: the File Information Block, which the step writers complete while they write and which is written
// last over the first 1024 bytes of "WordDocument".
namespace pvword::fltexp {

// [MS-DOC] 2.5.2 FibBase. fcMin and fcMac are the reserved5 and reserved6 of the published layout: the text's bounds.
struct FibBase {
    le16 wIdent;
    le16 nFib;
    le16 unused;
    le16 lid;
    le16 pnNext;
    le16 flags;
    le16 nFibBack;
    le32 lKey;
    u8 envr;
    u8 flags2;
    le16 reserved3;
    le16 reserved4;
    le32 fcMin;
    le32 fcMac;
};
static_assert(sizeof(FibBase) == 32);

namespace fib_flag {
constexpr u16 kHasPic = 0x0008;
constexpr u16 kWhichTblStm = 0x0200;  // the table stream is "1Table"
constexpr u16 kExtChar = 0x1000;
constexpr u8 kFlags2Reserved = 0x10;  // Word sets this bit of the byte after envr
}  // namespace fib_flag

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

// [MS-DOC] 2.5.6 and 2.5.7: the slots of FibRgFcLcb97 and FibRgFcLcb2000, in their order.
enum class FibSlot : u8 {
    kStshfOrig,
    kStshf,
    kPlcffndRef,
    kPlcffndTxt,
    kPlcfandRef,
    kPlcfandTxt,
    kPlcfSed,
    kPlcPad,
    kPlcfPhe,
    kSttbfGlsy,
    kPlcfGlsy,
    kPlcfHdd,
    kPlcfBteChpx,
    kPlcfBtePapx,
    kPlcfSea,
    kSttbfFfn,
    kPlcfFldMom,
    kPlcfFldHdr,
    kPlcfFldFtn,
    kPlcfFldAtn,
    kPlcfFldMcr,
    kSttbfBkmk,
    kPlcfBkf,
    kPlcfBkl,
    kCmds,
    kUnused1,
    kSttbfMcr,
    kPrDrvr,
    kPrEnvPort,
    kPrEnvLand,
    kWss,
    kDop,
    kSttbfAssoc,
    kClx,
    kPlcfPgdFtn,
    kAutosaveSource,
    kGrpXstAtnOwners,
    kSttbfAtnBkmk,
    kUnused2,
    kUnused3,
    kPlcSpaMom,
    kPlcSpaHdr,
    kPlcfAtnBkf,
    kPlcfAtnBkl,
    kPms,
    kFormFldSttbs,
    kPlcfendRef,
    kPlcfendTxt,
    kPlcfFldEdn,
    kUnused4,
    kDggInfo,
    kSttbfRMark,
    kSttbfCaption,
    kSttbfAutoCaption,
    kPlcfWkb,
    kPlcfSpl,
    kPlcftxbxTxt,
    kPlcfFldTxbx,
    kPlcfHdrtxbxTxt,
    kPlcffldHdrTxbx,
    kStwUser,
    kSttbTtmbd,
    kCookieData,
    kPgdMotherOldOld,
    kBkdMotherOldOld,
    kPgdFtnOldOld,
    kBkdFtnOldOld,
    kPgdEdnOldOld,
    kBkdEdnOldOld,
    kSttbfIntlFld,
    kRouteSlip,
    kSttbSavedBy,
    kSttbFnm,
    kPlfLst,
    kPlfLfo,
    kPlcfTxbxBkd,
    kPlcfTxbxHdrBkd,
    kDocUndoWord9,
    kRgbUse,
    kUsp,
    kUskf,
    kPlcupcRgbUse,
    kPlcupcUsp,
    kSttbGlsyStyle,
    kPlgosl,
    kPlcocx,
    kPlcfBteLvc,
    kFileTime,
    kPlcfLvcPre10,
    kPlcfAsumy,
    kPlcfGram,
    kSttbListNames,
    kSttbfUssr,
    kPlcfTch,
    kRmdThreading,
    kMid,
    kSttbRgtplc,
    kMsoEnvelope,
    kPlcfLad,
    kRgDofr,
    kPlcosl,
    kPlcfCookieOld,
    kPgdMotherOld,
    kBkdMotherOld,
    kPgdFtnOld,
    kBkdFtnOld,
    kPgdEdnOld,
    kBkdEdnOld,
    kCount
};
static_assert(size_t(FibSlot::kSttbfUssr) == 92 && size_t(FibSlot::kCount) == 108);

struct FcLcb {
    le32 fc;
    le32 lcb;
};
static_assert(sizeof(FcLcb) == 8);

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
