#pragma once

#include "platform/base/containers.h"
#include "platform/base/types.h"

// The system's conversions between 8-bit code pages and UTF-16, behaving as a Windows desktop does: bytes that a code
// page leaves undefined do not stop a conversion, and every single-byte code page gives one character per byte.
namespace pvword::os {

// The desktop that the filter stands in for is Western European.
constexpr u32 kAnsiCodePage = 1252;

// What a conversion does with bytes or characters that the code page cannot express.
enum class Unmappable { kReplace, kFail };

// The character that stands for an undefined byte.
constexpr char16_t kReplacementCharacter = 0xFFFD;

// True when the system can convert text of the code page.
bool IsValidCodePage(u32 codePage);

// Appends the text converted to UTF-16. False when the code page is not valid, or when a byte is undefined and
// `unmappable` is kFail; what was appended before stays.
bool MultiByteToWide(u32 codePage, ByteSpan bytes, WString& out, Unmappable unmappable = Unmappable::kReplace);

// Appends the text converted to the code page; a character that it has no byte for becomes `defaultCharacter`, and
// `usedDefault`, when given, tells whether that happened. False when the code page is not valid.
bool WideToMultiByte(u32 codePage, WStringView text, String& out, char defaultCharacter = '?',
                     bool* usedDefault = nullptr);

}  // namespace pvword::os
