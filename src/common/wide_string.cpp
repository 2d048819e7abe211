#include "common/wide_string.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/os/memory_probe.h"

namespace pvword {

bool WcsNICmp(WStringView a, WStringView b, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        const char16_t left = i < a.size() ? a[i] : u'\0';
        const char16_t right = i < b.size() ? b[i] : u'\0';
        if (ToLowerAscii(left) != ToLowerAscii(right)) return false;
        if (left == u'\0') return true;
    }
    return true;
}

void WStrReplaceChar(WString& text, char16_t from, char16_t to) { std::ranges::replace(text, from, to); }

bool WStrToUpperAscii(WString& text) {
    bool changed = false;
    for (char16_t& unit : text) {
        changed |= unit != ToUpperAscii(unit);
        unit = ToUpperAscii(unit);
    }
    return changed;
}

void TrimSpaces(WString& text) {
    const size_t first = text.find_first_not_of(u' ');
    if (first == WString::npos) return text.clear();
    text.erase(text.find_last_not_of(u' ') + 1);
    text.erase(0, first);
}

namespace {

// Host memory is scanned only as far as the address space holds readable bytes, so that a string without its
// terminator, or a stale pointer, gives -1 rather than a fault.
template <class Unit>
i32 BoundedLength(const Unit* text) {
    if (text == nullptr) return -1;
    constexpr size_t kLongest = std::numeric_limits<i32>::max();
    const size_t readable = std::min<u64>(os::ReadableBytesAt(text) / sizeof(Unit), kLongest);
    size_t length = 0;
    while (length < readable && text[length] != Unit{0}) ++length;
    return length < readable ? static_cast<i32>(length) : -1;
}

}  // namespace

i32 SafeWcsLen(const char16_t* text) { return BoundedLength(text); }
i32 SafeStrLen(const char* text) { return BoundedLength(text); }

}  // namespace pvword
