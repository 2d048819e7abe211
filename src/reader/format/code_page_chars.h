#pragma once

#include <array>

#include "platform/base/types.h"

// Which of the host's code pages can write a character (CodePageRow bits); 0 for characters outside the tables.
namespace pvword {

extern const std::array<u32, 0x06FF - 0x00A0 + 1> kLatinToArabicBits;
extern const std::array<u32, 0x0E7F - 0x0E00 + 1> kThaiBits;
extern const std::array<u32, 0x20CF - 0x2000 + 1> kPunctuationBits;

constexpr u32 CodePageBitsOfChar(char16_t ch) {
    constexpr char16_t kNumero = 0x2116, kTradeMark = 0x2122;
    if (ch >= 0x00A0 && ch <= 0x06FF) return kLatinToArabicBits[ch - 0x00A0];
    if (ch >= 0x0E00 && ch <= 0x0E7F) return kThaiBits[ch - 0x0E00];
    if (ch >= 0x2000 && ch <= 0x20CF) return kPunctuationBits[ch - 0x2000];
    if (ch == kNumero) return 0x20004;
    if (ch == kTradeMark) return 0x1FF;
    return 0;
}

}  // namespace pvword
