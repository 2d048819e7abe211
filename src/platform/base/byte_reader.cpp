/*
 * Reads UTF-16 text by code units, leaving bounds checks to the reader.
 */
#include "platform/base/byte_reader.h"

namespace pvword {

WString ByteReader::Utf16(u64 count) {
    // Dividing the remainder keeps a huge count from overflowing when doubled.
    Require(count <= Remaining() / 2, m_overrun);
    WString text(count, u'\0');
    CopyBytes({reinterpret_cast<u8*>(text.data()), 2 * count}, Take(2 * count));
    return text;
}

WString ByteReader::TerminatedUtf16() {
    WString text = Utf16UpToNul(Rest());
    // The extra two bytes make a missing terminator an overrun.
    Skip(2 * text.size() + 2);
    return text;
}

WString Utf16UpToNul(ByteSpan field) {
    size_t length = 0;
    for (ByteReader units(field); units.Has(2) && units.U16() != 0;) ++length;
    return ByteReader(field).Utf16(length);
}

ByteSpan BytesUpToNul(ByteSpan field) { return {field.begin(), std::ranges::find(field, 0)}; }

}  // namespace pvword
