#pragma once

#include "platform/base/containers.h"

namespace pvword {

// [MS-OLEPS] 2.15 property types; kVector is combined with the type of the elements.
enum class VarType : u16 {
    kEmpty = 0,
    kNull = 1,
    kI2 = 2,
    kI4 = 3,
    kR4 = 4,
    kR8 = 5,
    kCurrency = 6,
    kDate = 7,
    kBstr = 8,
    kError = 10,
    kBool = 11,
    kVariant = 12,
    kI1 = 16,
    kUI1 = 17,
    kUI2 = 18,
    kUI4 = 19,
    kI8 = 20,
    kUI8 = 21,
    kInt = 22,
    kUInt = 23,
    kLpstr = 30,
    kLpwstr = 31,
    kFiletime = 64,
    kBlob = 65,
    kClipboard = 71,
    kClsid = 72,
    kVector = 0x1000,
};

inline constexpr u32 kCodePageProperty = 1;
inline constexpr u16 kCodePageUtf16 = 1200;

// One value. Numbers (VT_BOOL as 0 or 1, floating-point and currency types by their bits) are in `number`; VT_LPSTR
// and VT_BSTR text in `bytes` as stored in the set's code page, without terminator; VT_LPWSTR in `text`; VT_BLOB,
// VT_CF and VT_CLSID in `bytes`; the elements of a vector in `elements`.
struct PropertyValue {
    VarType type = VarType::kEmpty;
    u64 number = 0;
    Bytes bytes;
    WString text;
    Vector<PropertyValue> elements;

    static PropertyValue Integer(VarType type, u64 value);
    static PropertyValue Boolean(bool value);
    static PropertyValue Narrow(ByteSpan text);   // VT_LPSTR
    static PropertyValue Wide(WStringView text);  // VT_LPWSTR
    static PropertyValue Blob(ByteSpan data);
};

}  // namespace pvword
