#pragma once

#include <string_view>

#include "platform/base/types.h"

// The built-in styles of WinWord 1.x and 2.0 (style codes 223 to 255), with the Word 97 sti of each.
namespace pvword {

constexpr u32 kStcCount = 256;
constexpr u8 kStcNone = 222;
constexpr u8 kFirstBuiltinStc = 223;

struct BuiltinStc {
    std::string_view name;
    u16 sti;
    bool character;
};

// For a code from 223 on.
const BuiltinStc& BuiltinStyle(u8 stc);

}  // namespace pvword
