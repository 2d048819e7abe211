#pragma once

#include "platform/base/types.h"

// What the host's characters become in a Word text stream.
namespace pvword::fltexp {

enum class CharacterKind : u8 {
    kPlain,         // written as it is
    kDropped,       // control characters Word has no use for, the host's paragraph ends among them
    kObject,        // 0x01: the next entry of the part's object table
    kLineBreak,     // 0x0B, which the table writer may drop
    kHyphen,        // 0x1E and 0x1F, both Word's optional hyphen
    kSpecialSpace,  // en and em spaces, which Word keeps as runs of their own
    kHighSurrogate,
    kLowSurrogate,
};

CharacterKind KindOf(char16_t unit);

// Word's optional hyphen, which both of the host's hyphens become.
constexpr char16_t kOptionalHyphen = 0x1F;

// The end of the plain characters that begin the text.
size_t PlainStretch(WStringView text);

}  // namespace pvword::fltexp
