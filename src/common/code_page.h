#pragma once

#include <array>

#include "platform/base/containers.h"
#include "platform/base/types.h"
#include "platform/os/code_page.h"

// 8-bit text of the documents' code pages turned into the host's UTF-16, and back.
namespace pvword {

// Code page numbers with a meaning of their own.
constexpr u32 kCodePageAnsi = 0;  // the system's ANSI code page
constexpr u32 kCodePageWestern = 1252;
constexpr u32 kCodePageUtf16 = 1200;  // text that is already UTF-16
constexpr u32 kCodePageSymbol = 42;   // symbol fonts: each byte is its own character

// The UTF-16 code unit of each byte of a code page.
using CodePageTable = std::array<char16_t, 256>;

// Windows-1252, which readers of Western text map bytes through directly. Its five unassigned bytes stand for the
// C1 controls of the same value.
extern const CodePageTable kCodePage1252;

// 437, 720, 850 and 1252 have a table; every other code page gives null.
const CodePageTable* GetBuiltinCodePageTable(i32 codePage);
bool HasBuiltinCodePageTable(u32 codePage);

// True for a code page with a table of the filter's own or one that the system converts.
bool IsSupportedCodePage(u32 codePage);

// The code page that 0 stands for, or the code page itself.
constexpr u32 ResolveCodePage(u32 codePage) { return codePage == kCodePageAnsi ? os::kAnsiCodePage : codePage; }

// Replaces `out` by the text converted from the code page (1200: the bytes are UTF-16, a last odd byte is dropped).
// Undefined bytes become U+FFFD unless `unmappable` asks to fail. False, with `out` empty, when the code page is
// unknown, a byte is undefined under kFail, or memory runs out.
bool MultiByteToWString(WString& out, ByteSpan text, u32 codePage,
                        os::Unmappable unmappable = os::Unmappable::kReplace);

// The same for a terminated string given by the host: UTF-16 with code page 1200, else bytes. A null pointer gives
// false; an empty string gives true and an empty `out`.
bool TerminatedToWString(WString& out, const void* text, u32 codePage);

// Replaces `out` by the text in the code page; characters that it lacks become '?'. False, with `out` empty, when the
// code page is unknown or memory runs out.
bool WStringToMultiByte(String& out, WStringView text, u32 codePage);

}  // namespace pvword
