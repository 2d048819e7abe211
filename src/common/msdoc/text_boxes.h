#pragma once

#include "platform/base/record.h"

// The records that anchor shapes in the text and pair the stories of the text-box document with their shapes.
namespace pvword {

// [MS-DOC] 2.9.253 Spa: where a shape stands and how the text flows around it.
struct Fspa {
    le32 spid;
    lei32 xaLeft;
    lei32 yaTop;
    lei32 xaRight;
    lei32 yaBottom;
    le16 flags;
    lei32 cTxbx;  // 0

    static constexpr u16 kHeader = 0x0001;
    static constexpr BitField kBx{1, 2};  // horizontal reference: 0 margin, 1 page, 2 column
    static constexpr BitField kBy{3, 2};  // vertical reference: 0 margin, 1 page, 2 paragraph
    static constexpr BitField kWr{5, 4};  // wrapping
    static constexpr u16 kRcaSimple = 0x2000;
    static constexpr u16 kBelowText = 0x4000;
    static constexpr u16 kAnchorLock = 0x8000;
};
static_assert(sizeof(Fspa) == 26);

// [MS-DOC] 2.9.97 FTXBXS: the text box's place in a chain of linked text boxes and its shape.
struct Ftxbxs {
    lei32 cTxbxOrNextReuse;  // 1 for a box of its own; -1 in the entry after the last box
    lei32 cReusable;
    le16 fReusable;
    lei32 itxbxsDest;  // -1: no box to reuse
    le32 lid;          // the spid of the shape
    le32 txidUndo;
};
static_assert(sizeof(Ftxbxs) == 22);

// [MS-DOC] 2.9.304 Tbkd: a break of the text-box story.
struct Tbkd {
    lei16 itxbxs;  // the box's index in PlcftxbxTxt; -1 after the last
    lei16 dcpDepend;
    le16 flags;

    static constexpr u16 kTextBoxBreak = 0x0800;  // as a break that ends a box of its own is written
};
static_assert(sizeof(Tbkd) == 6);

}  // namespace pvword
