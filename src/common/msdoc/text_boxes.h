#pragma once

#include "platform/base/record.h"

// The records that pair the stories of the text-box document with their shapes.
namespace pvword {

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
