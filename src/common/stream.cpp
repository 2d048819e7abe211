/*
 * Routes reads and seeks to the first source that is set, testing the memory block by its pointer,
 * so an empty block with an address still counts as a source. Compound-file streams and files keep
 * their own position, while memory relies on m_memoryPosition, which stays between 0 and the
 * block's size. Writing goes to the compound-file stream alone. The OLE adapter and the two free
 * functions sit on top of the same storage and file layers.
 */
#include "common/stream.h"

#include <cstring>

#include "platform/base/error.h"
#include "platform/storage/cfb_format.h"

namespace pvword {

namespace {

// Below this a file cannot hold a compound file's header and one sector.
constexpr u32 kLeastCompoundFile = 513;
constexpr u32 kZeroPiece = 128;

}  // namespace

// The position returns to 0 because the old one could lie past the end of the new block.
void CFStream::SetMemory(ByteSpan memory) {
    m_memory = memory;
    m_memoryPosition = 0;
}

bool CFStream::Open(const Storage* storage, WStringView name, u32 options) {
    if (HasSource()) return true;
    if (storage) m_stream = storage->OpenStream(name);
    if (m_stream) return true;
    Require(options & open_stream::kOptional, ErrorCode::kNotADocument);
    return false;
}

bool CFStream::TryCreate(WriterStorage* storage, WStringView name) {
    // The held stream is let go first, so a failed creation leaves none rather than the old one.
    m_stream.reset();
    if (storage) m_stream = storage->CreateStream(name);
    return m_stream != nullptr;
}

void CFStream::Create(WriterStorage* storage, WStringView name) {
    if (!m_stream) Require(TryCreate(storage, name), ErrorCode::kWrite);
}

// A memory source clamps the target to its bounds; the other sources refuse a target before the start.
u64 CFStream::Seek(i64 offset, u32 origin) {
    if (m_stream) {
        const auto position = m_stream->Seek(offset, static_cast<SeekOrigin>(origin));
        Require(position.has_value(), ErrorCode::kInternal);
        return *position;
    }
    if (m_memory.data() != nullptr) {
        Require(origin <= static_cast<u32>(SeekOrigin::kEnd), ErrorCode::kInternal);
        const i64 bases[] = {0, static_cast<i64>(m_memoryPosition), static_cast<i64>(m_memory.size())};
        i64 target = 0;
        // A sum that overflows is replaced by the limit on the offset's side, which the clamp
        // below then brings to an end of the block. With 10 bytes, an offset of -3 from the end
        // gives 7, and 50 from the start gives 10.
        if (__builtin_add_overflow(bases[origin], offset, &target)) target = offset < 0 ? 0 : INT64_MAX;
        m_memoryPosition = std::clamp<i64>(target, 0, static_cast<i64>(m_memory.size()));
        return m_memoryPosition;
    }
    Require(m_file != kNoFile && origin <= static_cast<u32>(SeekOrigin::kEnd), ErrorCode::kInternal);
    const auto position = os::Seek(m_file, offset, static_cast<SeekOrigin>(origin));
    Require(position.has_value(), ErrorCode::kInternal);
    return *position;
}

// Memory answers from its own counter. The other sources are asked through a seek of 0 bytes from
// the current position, so a stream without a source raises the error of Seek.
u64 CFStream::Tell() {
    if (m_memory.data() != nullptr && !m_stream) return m_memoryPosition;
    return Seek(0, static_cast<u32>(SeekOrigin::kCurrent));
}

u64 CFStream::Size() const { return m_stream ? m_stream->Size() : 0; }

u32 CFStream::Read(void* buffer, u32 n) {
    if (n == 0) return 0;
    const MutableByteSpan into(static_cast<u8*>(buffer), n);
    if (m_stream) return static_cast<u32>(m_stream->Read(into));
    if (m_memory.data() != nullptr) {
        // The subspan is valid because the position never exceeds the size; at the end it is empty
        // and the read returns 0.
        const u32 count = static_cast<u32>(CopyBytes(into, m_memory.subspan(m_memoryPosition)));
        m_memoryPosition += count;
        return count;
    }
    if (m_file == kNoFile) return 0;
    const auto count = os::ReadBytes(m_file, into);
    Require(count.has_value(), ErrorCode::kRead);
    return static_cast<u32>(*count);
}

void CFStream::ReadExact(void* buffer, u32 n) { Require(Read(buffer, n) == n, ErrorCode::kRead); }

void CFStream::ReadAt(i32 offset, u32 origin, void* buffer, u32 n) {
    Seek(offset, origin);
    ReadExact(buffer, n);
}

// The position is neither used nor moved. Comparing n with what remains after offset, once offset
// is known to be in range, avoids the overflow that offset + n could have.
std::optional<ByteSpan> CFStream::View(u64 offset, u64 n) const {
    if (m_stream) return m_stream->View(offset, n);
    if (m_memory.data() == nullptr || offset > m_memory.size() || n > m_memory.size() - offset) return std::nullopt;
    return m_memory.subspan(offset, n);
}

void CFStream::Write(const void* buffer, u32 n) { Write(ByteSpan(static_cast<const u8*>(buffer), n)); }

void CFStream::Write(ByteSpan bytes) {
    // An empty write succeeds even when no stream is held; the check below is reached only with
    // bytes to write.
    if (bytes.empty()) return;
    Require(m_stream && m_stream->Write(bytes), ErrorCode::kWrite);
}

void CFStream::WriteZeros(u32 n) {
    if (!m_stream) return;
    constexpr u8 kZeros[kZeroPiece] = {};
    // Zeros go out in pieces from one small constant block: 300 bytes are written as 128, 128 and
    // 44. Without a stream nothing is written and no error is raised.
    for (u32 left = n; left != 0;) {
        const u32 piece = std::min(left, kZeroPiece);
        Write(kZeros, piece);
        left -= piece;
    }
}

u32 CFOleStream::Get(MutableByteSpan into) {
    if (into.empty()) return 0;
    return m_stream->Read(into.data(), static_cast<u32>(into.size()));
}

u32 CFOleStream::Put(ByteSpan bytes) {
    if (bytes.empty()) return 0;
    try {
        m_stream->Write(bytes);
    } catch (const CFError&) {
        return 0;
    }
    return static_cast<u32>(bytes.size());
}

bool IsCompoundFile(const void* bytes, u32 length) {
    // The length is tested first, so a short buffer is never read by the comparison.
    return length >= kLeastCompoundFile && std::memcmp(bytes, cfb::kSignature.data(), cfb::kSignature.size()) == 0;
}

bool WriteAll(FileHandle file, const void* bytes, u64 n, u32 code) {
    if (os::WriteBytes(file, ByteSpan(static_cast<const u8*>(bytes), n))) return true;
    Require(code == 0, static_cast<ErrorCode>(code));
    return false;
}

}  // namespace pvword
