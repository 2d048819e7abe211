#pragma once

#include "platform/base/containers.h"
#include "platform/base/types.h"

// Small operations on UTF-16 strings that the readers and the writer share. Only the ASCII letters have a case here;
// `WCharUpper` knows the others.
namespace pvword {

constexpr char16_t ToLowerAscii(char16_t unit) { return unit >= u'A' && unit <= u'Z' ? unit + (u'a' - u'A') : unit; }
constexpr char16_t ToUpperAscii(char16_t unit) { return unit >= u'a' && unit <= u'z' ? unit - (u'a' - u'A') : unit; }
constexpr bool IsAsciiLetter(char16_t unit) { return ToLowerAscii(unit) >= u'a' && ToLowerAscii(unit) <= u'z'; }
constexpr bool IsAsciiDigit(char16_t unit) { return unit >= u'0' && unit <= u'9'; }
// Printable ASCII, of which most text is made: 0x20 to 0x7F.
constexpr bool IsPrintableAscii(char16_t unit) { return unit >= 0x20 && unit < 0x80; }

// How many of the units from the first on are printable ASCII. `units` holds UTF-16 in the machine's byte order and
// need not be aligned.
size_t PrintableAsciiLength(const void* units, size_t count);

// True when the first n units are equal, ASCII letters compared without case. The end of a view, or a NUL in it,
// counts as a terminator: both ending at the same place is equality, one ending early is not.
bool WcsNICmp(WStringView a, WStringView b, size_t n);

void WStrReplaceChar(WString& text, char16_t from, char16_t to);

// Upper-cases a-z in place; true when anything changed.
bool WStrToUpperAscii(WString& text);

// Removes leading and trailing U+0020, and no other white space.
void TrimSpaces(WString& text);

// The length of a terminated string that the host handed over; -1 for a null pointer, for memory that cannot be read
// before the terminator, or for a length beyond an i32.
i32 SafeWcsLen(const char16_t* text);
i32 SafeStrLen(const char* text);

}  // namespace pvword
