#pragma once

#include "platform/base/byte_reader.h"
#include "platform/base/record.h"

// The fixed start of an [MS-DOC] STD (its StdfBase), read from a style's bytes; what the bytes lack reads as zero.
namespace pvword {

struct StdView {
    ByteSpan bytes;

    static constexpr u16 kNoStyle = 4095;
    static constexpr u16 kUserStyle = 0xFFE;
    static constexpr u16 kParagraphStyle = 1;
    static constexpr u16 kCharacterStyle = 2;

    u16 Word(size_t offset) const {
        const ByteReader reader(bytes);
        return reader.Has(offset + 2) ? reader.At(offset).U16() : u16{0};
    }
    u16 Sti() const { return Word(0) & 0xFFF; }
    u16 Sgc() const { return Word(2) & 0xF; }
    u16 IstdBase() const { return Word(2) >> 4; }
    u16 Cupx() const { return Word(4) & 0xF; }
    u16 IstdNext() const { return Word(4) >> 4; }
};

}  // namespace pvword
