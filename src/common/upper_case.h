#pragma once

#include "platform/base/types.h"

namespace pvword {

// The capital of a letter, from tables of the filter's own, so that the process's locale plays no part; every other
// character comes back unchanged.
char16_t WCharUpper(char16_t character);

// The capital of a byte of the ANSI code page; the byte itself when its capital has no byte there (0xFF, whose
// capital U+0178 is 0x9F, has one; 0xB5, whose capital is Greek, has none).
u8 CharUpperAnsi(u8 byte);

// The capital of a byte of a single-byte code page, the letters of the upper half too; the byte itself when the
// capital has no byte of its own there, or when the byte is not a whole character.
u8 CharUpperInCodePage(u8 byte, u32 codePage);

}  // namespace pvword
