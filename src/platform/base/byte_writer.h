#pragma once

#include "platform/base/containers.h"
#include "platform/base/error.h"
#include "platform/base/record.h"

namespace pvword {

// Writes little-endian data, either at the end of a growing vector or into memory that was sized beforehand.
class ByteWriter {
public:
    explicit ByteWriter(Bytes& growing) : m_growing(&growing) {}
    // Writing more than the room holds is an internal error.
    explicit ByteWriter(MutableByteSpan room) : m_room(room) {}

    size_t Position() const { return m_growing ? m_growing->size() : m_used; }

    // The next bytes, for the caller to fill; valid until the next write.
    MutableByteSpan Claim(size_t count) {
        if (m_growing) {
            m_growing->resize(m_growing->size() + count);
            return MutableByteSpan(*m_growing).last(count);
        }
        Require(count <= m_room.size() - m_used, ErrorCode::kInternal);
        m_used += count;
        return m_room.subspan(m_used - count, count);
    }

    ByteWriter& Append(ByteSpan bytes) {
        CopyBytes(Claim(bytes.size()), bytes);
        return *this;
    }

    template <Record T>
    ByteWriter& Write(const T& record) {
        return Append(BytesOf(record));
    }

    template <Record T>
    ByteWriter& WriteArray(const Vector<T>& records) {
        return Append({reinterpret_cast<const u8*>(records.data()), records.size() * sizeof(T)});
    }

    // Overwrites what was written earlier, such as a length that was not known then.
    template <Record T>
    void Patch(size_t position, const T& record) {
        Require(position <= Position() && sizeof(T) <= Position() - position, ErrorCode::kInternal);
        CopyBytes((m_growing ? MutableByteSpan(*m_growing) : m_room).subspan(position), BytesOf(record));
    }

    ByteWriter& U8(u8 value) { return Write(value); }
    ByteWriter& U16(u16 value) { return Write(le16(value)); }
    ByteWriter& U32(u32 value) { return Write(le32(value)); }
    ByteWriter& U64(u64 value) { return Write(le64(value)); }
    ByteWriter& I16(i16 value) { return Write(lei16(value)); }
    ByteWriter& I32(i32 value) { return Write(lei32(value)); }
    ByteWriter& Utf16(WStringView text) { return Append(BytesOf(text)); }
    ByteWriter& TerminatedUtf16(WStringView text) { return Utf16(text).U16(0); }

    ByteWriter& Zeros(size_t count) {
        std::ranges::fill(Claim(count), u8{0});
        return *this;
    }

    ByteWriter& PadTo(size_t multiple) { return Zeros((multiple - Position() % multiple) % multiple); }

private:
    Bytes* m_growing = nullptr;
    MutableByteSpan m_room;
    size_t m_used = 0;
};

}  // namespace pvword
