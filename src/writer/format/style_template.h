#pragma once

#include "platform/base/byte_writer.h"

// The pieces of [MS-DOC] 2.9.260 STD that the style sheet writes: its base and its name.
namespace pvword::fltexp {

struct StdfBase {
    le16 sti;     // and its flags
    le16 stk;     // and istdBase
    le16 cupx;    // and istdNext
    le16 bchUpe;  // the STD's size
    le16 grfstd;
};
static_assert(sizeof(StdfBase) == 10);

constexpr BitField kStdSti{0, 12};
constexpr u16 kStdInvalHeight = 0x2000;
constexpr u16 kStdHasUpe = 0x4000;
constexpr BitField kStdKind{0, 4};
constexpr BitField kStdIstdBase{4, 12};
constexpr BitField kStdUpxCount{0, 4};
constexpr BitField kStdIstdNext{4, 12};

struct StdHead {
    u16 sti;
    u16 flags;
    u8 kind;  // stk: 1 paragraph, 2 character
    u16 istdBase;
    u8 upxCount;
    u16 istdNext;
};

// An STD without its cbStd: the base, the name (cch, the characters, a terminator), then the UPXs as given.
Bytes MakeStd(const StdHead& head, WStringView name, ByteSpan upxs);

// The Stsh of the two styles that every document has, "Standard" (istd 0) and the default paragraph font (istd 10),
// for the document's language; istds 1 to 9 and 11 to 15 are empty.
Bytes StyleTemplate(u16 language);

// Where the cbStd of each of the template's 16 slots lies, and its end.
std::array<u32, 17> TemplateSlots(ByteSpan stsh);

}  // namespace pvword::fltexp
