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

size_t PrintableAsciiLength(const void* units, size_t count) {
    // Four units at a time while all four are printable: each has bit 7 and the high byte clear, and bit 5 or 6 set.
    // The masks are alike in every 16-bit lane, so they hold in either byte order.
    constexpr u64 kHighBitsOfLanes = 0xFF80FF80FF80FF80, kBit5OfLanes = 0x0020002000200020;
    const auto* bytes = static_cast<const u8*>(units);
    size_t length = 0;
    for (; length + 4 <= count; length += 4) {
        u64 four = 0;
        std::memcpy(&four, bytes + 2 * length, sizeof(four));
        if ((four & kHighBitsOfLanes) != 0 || ((four | four >> 1) & kBit5OfLanes) != kBit5OfLanes) break;
    }
    for (; length < count; ++length) {
        char16_t unit = 0;
        std::memcpy(&unit, bytes + 2 * length, sizeof(unit));
        if (!IsPrintableAscii(unit)) break;
    }
    return length;
}

}  // namespace pvword
