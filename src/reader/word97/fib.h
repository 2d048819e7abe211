#pragma once

#include "platform/base/containers.h"
#include "platform/base/record.h"
#include "reader/input/header_values.h"

namespace pvword {

// [MS-DOC] FibBase: the first 32 bytes of the file information block of every Word format.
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
    le32 fcMin;  // the older formats' names for the two reserved words
    le32 fcMac;
};
static_assert(sizeof(FibBase) == 32);

// Bits of FibBase.flags.
constexpr u16 kFibComplex = 0x4;
constexpr u16 kFibEncrypted = 0x100;
constexpr u16 kFibWhichTableStream = 0x200;

// FibBase.wIdent of each format.
constexpr u16 kIdentWord97 = 0xA5EC;
constexpr u16 kIdentWord6 = 0xA5DC;
constexpr u16 kIdentWinWord2 = 0xA5DB;
constexpr u16 kIdentWinWord1 = 0xA59B;
constexpr u16 kIdentPage128 = 0xBE31;

// Reads the FIB at the start of the document stream. A Word 97-2003 FIB is read whole; for the older formats only
// the kind and the FibBase values are filled, and their own header readers go on from there.
DocumentHeader ReadFib(ByteSpan documentStream);

// Reads the Dop at its place in the table stream.
DocumentProperties ReadDop(ByteSpan tableStream, FcLcb dop);

}  // namespace pvword
