#pragma once

#include "platform/base/types.h"

namespace pvword {

// The capital of a letter, from tables of the filter's own, so that the process's locale plays no part; every other
// character comes back unchanged.
char16_t WCharUpper(char16_t character);

}  // namespace pvword
