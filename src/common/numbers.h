#pragma once

#include "platform/base/containers.h"
#include "platform/base/types.h"

// Decimal numbers in field switches, form-field descriptions and entity references.
namespace pvword {

// Leading blanks and tabs, an optional sign, then decimal digits up to the first other character, taken as an
// unsigned 32-bit value and negated after '-'. 0 when there are no digits; -1 when the digits do not fit 32 bits.
i32 WStrToInt(WStringView text);

// As WStrToInt; with `saturate`, values beyond the i32 range, and digits that do not fit, give the nearest limit.
i32 WStrToIntSat(WStringView text, bool saturate);

// The digits of the value in the radix (2 to 36; letters from 'a' for the digits from 10 on); with `negative`, a
// minus sign and the digits of the value's two's-complement negation.
WString IntToWStr(u32 value, u32 radix, bool negative = false);

}  // namespace pvword
