#pragma once

#include <string_view>

#include "platform/base/containers.h"
#include "platform/base/error.h"

namespace pvword::test {

// "0A ff 00" as bytes; blanks are ignored.
Bytes Hex(std::string_view digits);

// The characters as bytes, without a terminator.
Bytes Ascii(std::string_view text);

// The code of the CFError that the action throws, or kNone.
template <class Action>
ErrorCode ErrorOf(Action&& action) {
    try {
        action();
    } catch (const CFError& error) {
        return error.code;
    }
    return ErrorCode::kNone;
}

}  // namespace pvword::test
