#pragma once

#include "platform/base/record.h"

namespace pvword {

// A GUID as compound files and property sets store it: three little-endian fields, then eight bytes as they stand.
struct ClassId {
    le32 data1;
    le16 data2;
    le16 data3;
    std::array<u8, 8> data4{};

    friend constexpr bool operator==(const ClassId&, const ClassId&) = default;

    // {d1-d2-d3-d4[0]d4[1]-d4[2..7]}, as GUIDs are written.
    static constexpr ClassId Of(u32 d1, u16 d2, u16 d3, std::array<u8, 8> d4) {
        ClassId id;
        id.data1 = d1;
        id.data2 = d2;
        id.data3 = d3;
        id.data4 = d4;
        return id;
    }

    constexpr bool IsNull() const { return *this == ClassId{}; }

    // The same id with the bytes of its first three fields reversed, as some old writers stored them.
    constexpr ClassId ByteSwapped() const {
        return Of(__builtin_bswap32(data1), __builtin_bswap16(data2), __builtin_bswap16(data3), data4);
    }
};
static_assert(sizeof(ClassId) == 16);

// Property sets are named by the same kind of id.
using FormatId = ClassId;

}  // namespace pvword
