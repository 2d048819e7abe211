/*
 * Parses decimal text in one shared pass and leaves each public function to decide what overflow
 * and sign mean, then does the reverse for any radix from 2 to 36.
 */
#include "common/numbers.h"

#include <algorithm>
#include <limits>

#include "common/wide_string.h"
#include "platform/base/error.h"

namespace pvword {
namespace {

struct Decimal {
    bool negative = false;
    bool overflow = false;
    u32 magnitude = 0;
};

// Sign and magnitude stay apart so that callers can either wrap or clamp. On overflow the sign is
// still valid, but the magnitude holds only the digits before the one that did not fit.
Decimal ParseDecimal(WStringView text) {
    Decimal number;
    size_t at = 0;
    while (at < text.size() && (text[at] == u' ' || text[at] == u'\t')) ++at;
    if (at < text.size() && (text[at] == u'-' || text[at] == u'+')) number.negative = text[at++] == u'-';
    for (; at < text.size() && IsAsciiDigit(text[at]); ++at) {
        const u64 next = u64{number.magnitude} * 10 + (text[at] - u'0');
        if (next > std::numeric_limits<u32>::max()) {
            number.overflow = true;
            return number;
        }
        number.magnitude = static_cast<u32>(next);
    }
    return number;
}

i32 Wrapped(const Decimal& number) {
    // Unsigned negation is defined for every magnitude: "-5" gives -5, and "3000000000" wraps to
    // -1294967296.
    const u32 bits = number.negative ? 0u - number.magnitude : number.magnitude;
    return static_cast<i32>(bits);
}

}  // namespace

i32 WStrToInt(WStringView text) {
    const Decimal number = ParseDecimal(text);
    return number.overflow ? -1 : Wrapped(number);
}

i32 WStrToIntSat(WStringView text, bool saturate) {
    const Decimal number = ParseDecimal(text);
    if (!saturate) return number.overflow ? -1 : Wrapped(number);
    constexpr i64 kMin = std::numeric_limits<i32>::min(), kMax = std::numeric_limits<i32>::max();
    if (number.overflow) return static_cast<i32>(number.negative ? kMin : kMax);
    // Widened to 64 bits because a magnitude up to 4294967295 must be negated and compared without
    // wrapping.
    const i64 value = number.negative ? -i64{number.magnitude} : i64{number.magnitude};
    return static_cast<i32>(std::clamp(value, kMin, kMax));
}

WString IntToWStr(u32 value, u32 radix, bool negative) {
    Require(radix >= 2 && radix <= 36, ErrorCode::kInternal);
    u32 magnitude = negative ? 0u - value : value;
    WString digits;
    // The body runs once even for 0, which gives "0". Digits come out lowest first, so the sign is
    // added last and the whole is reversed.
    do {
        const u32 digit = magnitude % radix;
        digits.push_back(static_cast<char16_t>(digit < 10 ? u'0' + digit : u'a' + digit - 10));
        magnitude /= radix;
    } while (magnitude != 0);
    if (negative) digits.push_back(u'-');
    std::ranges::reverse(digits);
    return digits;
}

}  // namespace pvword
