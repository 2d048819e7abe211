#pragma once

#include "platform/base/containers.h"
#include "platform/base/error.h"
#include "platform/base/record.h"

namespace pvword {

// The one way to read untrusted bytes. Reading or seeking past the end throws the error code given at construction;
// where running out is no error, ask Has() first.
class ByteReader {
public:
    explicit ByteReader(ByteSpan bytes, ErrorCode overrun = ErrorCode::kDamaged) : m_bytes(bytes), m_overrun(overrun) {}

    size_t Position() const { return m_position; }
    size_t Remaining() const { return m_bytes.size() - m_position; }
    bool Has(u64 count) const { return count <= Remaining(); }
    bool AtEnd() const { return Remaining() == 0; }
    ByteSpan Rest() const { return m_bytes.subspan(m_position); }

    ByteReader& Seek(u64 position) {
        Require(position <= m_bytes.size(), m_overrun);
        m_position = position;
        return *this;
    }

    ByteReader& Skip(u64 count) {
        Take(count);
        return *this;
    }

    ByteSpan Take(u64 count) {
        Require(Has(count), m_overrun);
        m_position += count;
        return m_bytes.subspan(m_position - count, count);
    }

    ByteSpan TakeAtMost(u64 count) { return Take(std::min<u64>(count, Remaining())); }

    // A reader confined to the next bytes, which this one steps over.
    ByteReader Sub(u64 count) { return ByteReader(Take(count), m_overrun); }

    // A reader of the same bytes that stands at another position.
    ByteReader At(u64 position) const { return ByteReader(*this).Seek(position); }

    template <Record T>
    T Read() {
        T record{};
        CopyBytes(MutableBytesOf(record), Take(sizeof(T)));
        return record;
    }

    template <Record T>
    T Peek() const {
        return ByteReader(*this).Read<T>();
    }

    // A record of which only the first bytes are stored; its other fields keep their defaults.
    template <Record T>
    T ReadPrefix(u64 storedSize) {
        T record{};
        CopyBytes(MutableBytesOf(record), Take(storedSize));
        return record;
    }

    // The count is checked against the bytes before memory is allocated for it.
    template <Record T>
    Vector<T> ReadArray(u64 count) {
        Require(count <= Remaining() / sizeof(T), m_overrun);
        Vector<T> records(count);
        CopyBytes({reinterpret_cast<u8*>(records.data()), count * sizeof(T)}, Take(count * sizeof(T)));
        return records;
    }

    u8 U8() { return Take(1)[0]; }
    u16 U16() { return Read<le16>(); }
    u32 U32() { return Read<le32>(); }
    u64 U64() { return Read<le64>(); }
    i8 I8() { return static_cast<i8>(U8()); }
    i16 I16() { return Read<lei16>(); }
    i32 I32() { return Read<lei32>(); }
    u32 U32BigEndian() { return __builtin_bswap32(U32()); }

    // Exactly so many UTF-16 code units, NULs included.
    WString Utf16(u64 count);

    // UTF-16 text up to its terminator, which must be there and is stepped over.
    WString TerminatedUtf16();

private:
    ByteSpan m_bytes;
    size_t m_position = 0;
    ErrorCode m_overrun;
};

// The text in a field of fixed size: up to its first NUL, or all of it.
WString Utf16UpToNul(ByteSpan field);
ByteSpan BytesUpToNul(ByteSpan field);

}  // namespace pvword
