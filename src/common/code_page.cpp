/*
 * Converts between code pages and UTF-16, turning exceptions into a false result. Towards UTF-16,
 * Convert tries plain UTF-16 bytes, then a built-in table, then the system's converter; the way
 * back goes straight to the system. The public functions clear `out` first and again on failure,
 * so no partial text gets out.
 */
#include "common/code_page.h"

#include <algorithm>
#include <new>

#include "common/wide_string.h"
#include "platform/base/error.h"
#include "platform/base/record.h"

namespace pvword {
namespace {

bool ConvertUtf16Bytes(WString& out, ByteSpan text) {
    out.resize(text.size() / 2);
    CopyBytes({reinterpret_cast<u8*>(out.data()), out.size() * 2}, text);
    return true;
}

// One byte gives one unit, and the table has an entry for all 256 values, so this can't fail and
// has no use for `unmappable`.
bool ConvertByTable(WString& out, ByteSpan text, const CodePageTable& table) {
    out.resize(text.size());
    std::ranges::transform(text, out.begin(), [&](u8 byte) { return table[byte]; });
    return true;
}

bool Convert(WString& out, ByteSpan text, u32 codePage, os::Unmappable unmappable) {
    if (codePage == kCodePageUtf16) return ConvertUtf16Bytes(out, text);
    // Resolving 0 before the lookup lets the ANSI code page use a built-in table if it has one.
    const u32 resolved = ResolveCodePage(codePage);
    if (const CodePageTable* table = GetBuiltinCodePageTable(static_cast<i32>(resolved))) {
        return ConvertByTable(out, text, *table);
    }
    out.reserve(text.size());
    return os::MultiByteToWide(resolved, text, out, unmappable);
}

}  // namespace

bool HasBuiltinCodePageTable(u32 codePage) { return GetBuiltinCodePageTable(static_cast<i32>(codePage)) != nullptr; }

bool IsSupportedCodePage(u32 codePage) { return HasBuiltinCodePageTable(codePage) || os::IsValidCodePage(codePage); }

bool MultiByteToWString(WString& out, ByteSpan text, u32 codePage, os::Unmappable unmappable) {
    out.clear();
    try {
        // A false return and a caught exception both arrive at the clearing below.
        if (Convert(out, text, codePage, unmappable)) return true;
    } catch (const std::bad_alloc&) {
    } catch (const CFError&) {
    }
    out.clear();
    return false;
}

bool TerminatedToWString(WString& out, const void* text, u32 codePage) {
    out.clear();
    if (codePage == kCodePageUtf16) {
        const auto* units = static_cast<const char16_t*>(text);
        // A negative length ends in false; length 0 goes on and succeeds with empty text.
        const i32 length = SafeWcsLen(units);
        return length >= 0 && MultiByteToWString(out, BytesOf(WStringView(units, length)), codePage);
    }
    const auto* bytes = static_cast<const char*>(text);
    const i32 length = SafeStrLen(bytes);
    return length >= 0 && MultiByteToWString(out, BytesOf(std::string_view(bytes, length)), codePage);
}

bool WStringToMultiByte(String& out, WStringView text, u32 codePage) {
    out.clear();
    try {
        if (os::WideToMultiByte(ResolveCodePage(codePage), text, out)) return true;
    } catch (const std::bad_alloc&) {
    } catch (const CFError&) {
    }
    out.clear();
    return false;
}

}  // namespace pvword
