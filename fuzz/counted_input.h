#pragma once

#include <algorithm>

#include "platform/base/types.h"

// Splits a fuzz input into parts: each part is taken after its length in four little-endian bytes, and a length that
// runs past the end takes what is left.
namespace pvword::fuzz {

inline ByteSpan TakeCounted(ByteSpan& input) {
    if (input.size() < 4) return {};
    const u32 length = input[0] | input[1] << 8 | input[2] << 16 | static_cast<u32>(input[3]) << 24;
    const ByteSpan part = input.subspan(4, std::min<size_t>(length, input.size() - 4));
    input = input.subspan(4 + part.size());
    return part;
}

}  // namespace pvword::fuzz
