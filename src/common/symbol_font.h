#pragma once

#include "platform/base/types.h"

namespace pvword {

// The character's code in the Symbol font; 0 when the font has none.
u16 UnicodeToSymbolChar(char16_t character);

}  // namespace pvword
