#pragma once

#include "platform/base/record.h"

// [MS-DOC] 2.5: the File Information Block at the start of "WordDocument", as the reader finds it and the writer
// builds it.
namespace pvword {

// [MS-DOC] 2.5.2 FibBase: the first 32 bytes of the block in every Word format. fcMin and fcMac are the reserved5
// and reserved6 of the published layout, which the older formats use for the bounds of the text.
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

// Bits of FibBase.flags and FibBase.flags2.
namespace fib_flag {
constexpr u16 kComplex = 0x0004;  // fast-saved: the text lies in pieces
constexpr u16 kHasPic = 0x0008;
constexpr u16 kEncrypted = 0x0100;
constexpr u16 kWhichTblStm = 0x0200;  // the table stream is "1Table"
constexpr u16 kExtChar = 0x1000;
constexpr u8 kFlags2Reserved = 0x10;  // Word sets this bit of the byte after envr
}  // namespace fib_flag

// FibBase.wIdent of each format.
constexpr u16 kIdentWord97 = 0xA5EC;
constexpr u16 kIdentWord6 = 0xA5DC;
constexpr u16 kIdentWinWord2 = 0xA5DB;
constexpr u16 kIdentWinWord1 = 0xA59B;
constexpr u16 kIdentPage128 = 0xBE31;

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

// Where a structure lies in its stream; a length of 0 means that the document has none.
struct FcLcb {
    le32 fc;
    le32 lcb;

    bool Empty() const { return lcb == 0; }
};
static_assert(sizeof(FcLcb) == 8);

}  // namespace pvword
