#pragma once

#include "platform/base/types.h"

namespace pvword {

// The language identifier that stands for the user's default language.
constexpr u16 kNeutralLanguage = 0x0400;

// The Windows language identifier for a telephone country code; kNeutralLanguage for a code that is not known.
u16 CountryCodeToLcid(u32 countryCode);

}  // namespace pvword
