#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <type_traits>

#include "platform/base/types.h"

// Stored records are declared as structs of the field types below. Those need no alignment, so such a struct has no
// padding and its declaration is its layout; a static_assert on its size goes with each.
namespace pvword {

static_assert(std::endian::native == std::endian::little, "stored numbers are copied without swapping their bytes");

// A little-endian integer or enumeration.
template <class T>
class Le {
public:
    constexpr Le() = default;
    constexpr Le(T value) : m_bytes(std::bit_cast<Storage>(value)) {}
    constexpr operator T() const { return std::bit_cast<T>(m_bytes); }
    constexpr T get() const { return *this; }

    constexpr Le& operator+=(i64 value) { return *this = static_cast<T>(get() + value); }
    constexpr Le& operator-=(i64 value) { return *this = static_cast<T>(get() - value); }
    constexpr Le& operator|=(u64 bits) { return *this = static_cast<T>(get() | bits); }
    constexpr Le& operator&=(u64 bits) { return *this = static_cast<T>(get() & bits); }

private:
    using Storage = std::array<u8, sizeof(T)>;
    Storage m_bytes{};
};

using le16 = Le<u16>;
using le32 = Le<u32>;
using le64 = Le<u64>;
using lei16 = Le<i16>;
using lei32 = Le<i32>;

template <size_t kCount>
using Reserved = std::array<u8, kCount>;

template <class T>
concept Record = std::is_trivially_copyable_v<T> && alignof(T) == 1;

template <Record T>
ByteSpan BytesOf(const T& record) {
    return {reinterpret_cast<const u8*>(&record), sizeof(T)};
}

template <Record T>
MutableByteSpan MutableBytesOf(T& record) {
    return {reinterpret_cast<u8*>(&record), sizeof(T)};
}

inline ByteSpan BytesOf(WStringView text) { return {reinterpret_cast<const u8*>(text.data()), 2 * text.size()}; }
inline ByteSpan BytesOf(std::string_view text) { return {reinterpret_cast<const u8*>(text.data()), text.size()}; }

// Copies as many bytes as both spans hold and returns their number.
inline size_t CopyBytes(MutableByteSpan to, ByteSpan from) {
    const size_t count = std::min(to.size(), from.size());
    if (count != 0) std::memcpy(to.data(), from.data(), count);
    return count;
}

inline bool SameBytes(ByteSpan a, ByteSpan b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size()) == 0);
}

inline size_t HashBytes(ByteSpan bytes) {
    return std::hash<std::string_view>()({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

// A named group of bits within a flag word: `constexpr BitField kIpat{10, 6};` then `kIpat.Of(word)`.
struct BitField {
    unsigned first;
    unsigned count;

    constexpr u32 Mask() const { return static_cast<u32>(((u64{1} << count) - 1) << first); }
    constexpr u32 Of(u32 word) const { return (word & Mask()) >> first; }
    constexpr u32 Holding(u32 value) const { return (value << first) & Mask(); }
    constexpr u32 Replace(u32 word, u32 value) const { return (word & ~Mask()) | Holding(value); }
};

}  // namespace pvword
