#pragma once

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/base/error.h"
#include "platform/base/types.h"

namespace pvword {

// The value as a T; one that does not fit is an error, never wrapped round.
template <class T>
T Narrow(i64 value, ErrorCode code = ErrorCode::kInternal) {
    Require(std::in_range<T>(value), code);
    return static_cast<T>(value);
}

// A byte read as a two's-complement number, which is how one-byte signed operands are stored.
constexpr i16 SignedByte(u8 byte) { return static_cast<i16>(byte < 0x80 ? byte : byte - 0x100); }

// The T nearest to the value.
template <class T>
constexpr T Saturate(i64 value) {
    return static_cast<T>(std::clamp<i64>(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

// a * b / divisor, rounded half away from zero; -1 when the divisor is 0 or the result does not fit.
constexpr i32 MulDiv(i32 a, i32 b, i32 divisor) {
    if (divisor == 0) return -1;
    const i64 product = divisor < 0 ? -i64{a} * b : i64{a} * b;
    const i64 magnitude = divisor < 0 ? -i64{divisor} : i64{divisor};
    const i64 result = (product + (product < 0 ? -magnitude : magnitude) / 2) / magnitude;
    return std::in_range<i32>(result) ? static_cast<i32>(result) : -1;
}

constexpr size_t RoundUp(size_t value, size_t multiple) { return (value + multiple - 1) / multiple * multiple; }

}  // namespace pvword
