#pragma once

#include "platform/base/record.h"

// [MS-DOC] 2.9.255 Sed: one section's entry in PlcfSed, which the reader follows and the writer fills.
namespace pvword {

struct Sed {
    le16 fn;
    le32 fcSepx;  // where the section's Sepx lies in "WordDocument", or kNoSepx
    le16 fnMpr;
    le32 fcMpr;

    static constexpr u32 kNoSepx = 0xFFFFFFFF;
};
static_assert(sizeof(Sed) == 12);

}  // namespace pvword
