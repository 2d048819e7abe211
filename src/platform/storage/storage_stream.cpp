/*
 * Gives one stream interface over two sources held in a variant: extents scattered through a
 * file's bytes, or a shared buffer that grows. Read goes through ReadAt, which clips the request
 * to the stream's size and, for a file, hands it to ReadInFile. View and CopyAll draw on the same
 * sources without touching the position. For a file, running sums of the extent lengths let a
 * binary search find the extent of an offset.
 */
#include "platform/storage/storage_stream.h"

#include <limits>

#include "platform/base/byte_reader.h"
#include "platform/os/large_pages.h"

namespace pvword {

namespace {

// A stream of a compound file being written is bounded by the 32-bit size of a version 3 directory entry.
constexpr u64 kMaxWrittenStream = std::numeric_limits<u32>::max();

}  // namespace

StorageStream::InFile StorageStream::MakeInFile(std::shared_ptr<const void> owner, ByteSpan file,
                                                Vector<FileExtent> extents, u64 size) {
    InFile source{std::move(owner), file, std::move(extents), {}, 0, size};
    source.starts.reserve(source.extents.size());
    for (const FileExtent& extent : source.extents) {
        source.starts.push_back(source.available);
        source.available += extent.length;
    }
    // The last extent can reach past the stream's end. Two extents of 512 and a size of 700 make
    // 700 available; one alone leaves 512, and Complete is then false.
    source.available = std::min(source.available, size);
    return source;
}

StorageStream::StorageStream(std::shared_ptr<const void> owner, ByteSpan file, Vector<FileExtent> extents, u64 size)
    : m_source(MakeInFile(std::move(owner), file, std::move(extents), size)) {}

StorageStream::StorageStream(std::shared_ptr<Bytes> contents) : m_source(Written{std::move(contents)}) {}

u64 StorageStream::Size() const {
    if (const auto* written = std::get_if<Written>(&m_source)) return written->contents->size();
    return std::get<InFile>(m_source).size;
}

std::optional<u64> StorageStream::Seek(i64 offset, SeekOrigin origin) {
    i64 base = 0;
    switch (origin) {
        case SeekOrigin::kStart: break;
        case SeekOrigin::kCurrent: base = static_cast<i64>(m_position); break;
        case SeekOrigin::kEnd: base = static_cast<i64>(Size()); break;
        default: return std::nullopt;
    }
    i64 target = 0;
    // A failed seek leaves the position alone. In a stream of 100 bytes, -30 from the end gives 70
    // and -101 gives none.
    if (__builtin_add_overflow(base, offset, &target) || target < 0) return std::nullopt;
    m_position = static_cast<u64>(target);
    return m_position;
}

size_t StorageStream::Read(MutableByteSpan into) {
    const size_t count = ReadAt(m_position, into);
    m_position += count;
    return count;
}

size_t StorageStream::ReadAt(u64 offset, MutableByteSpan into) const {
    const u64 size = Size();
    if (offset >= size) return 0;
    into = into.first(std::min<u64>(into.size(), size - offset));
    if (const auto* written = std::get_if<Written>(&m_source)) {
        return CopyBytes(into, ByteSpan(*written->contents).subspan(offset));
    }
    return ReadInFile(std::get<InFile>(m_source), offset, into);
}

size_t StorageStream::ReadInFile(const InFile& source, u64 offset, MutableByteSpan into) const {
    // All or nothing: with 512 of 700 bytes available, 200 bytes at 400 fail with kRead instead of
    // returning the 112 there are.
    Require(offset <= source.available && into.size() <= source.available - offset, ErrorCode::kRead);
    // The last extent that starts at or before the offset: with starts 0, 512 and 1024, offset 600
    // gives index 1, 88 bytes into that extent.
    auto extent = std::ranges::upper_bound(source.starts, offset) - source.starts.begin() - 1;
    size_t count = 0;
    for (; count < into.size(); ++extent) {
        const FileExtent& piece = source.extents[extent];
        const u64 within = offset + count - source.starts[extent];
        const ByteReader file(source.file, ErrorCode::kRead);
        count += CopyBytes(into.subspan(count), file.At(piece.offset + within).Take(piece.length - within));
    }
    return count;
}

bool StorageStream::Write(ByteSpan bytes) {
    auto* written = std::get_if<Written>(&m_source);
    // The position is compared first so that the subtraction cannot wrap.
    if (written == nullptr || m_position > kMaxWrittenStream || bytes.size() > kMaxWrittenStream - m_position) {
        return false;
    }
    Bytes& contents = *written->contents;
    const u64 end = m_position + bytes.size();
    // Grows but never shrinks: 4 bytes at position 14 of a 10-byte stream make it 18 long, while a
    // write inside it keeps the tail.
    if (contents.size() < end) contents.resize(end);
    CopyBytes(MutableByteSpan(contents).subspan(m_position), bytes);
    m_position = end;
    return true;
}

std::optional<ByteSpan> StorageStream::View(u64 offset, u64 count) const {
    if (offset > Size() || count > Size() - offset) return std::nullopt;
    if (const auto* written = std::get_if<Written>(&m_source)) {
        return ByteSpan(*written->contents).subspan(offset, count);
    }
    const InFile& source = std::get<InFile>(m_source);
    // An empty view is answered before the lookup, since a stream without extents has none to
    // index.
    if (count == 0) return ByteSpan{};
    if (offset > source.available || count > source.available - offset) return std::nullopt;
    const auto extent = std::ranges::upper_bound(source.starts, offset) - source.starts.begin() - 1;
    const u64 within = offset - source.starts[extent];
    // Extents are not joined: with starts 0 and 512, 20 bytes at 500 give none, as only 12 remain
    // in the first.
    if (count > source.extents[extent].length - within) return std::nullopt;
    return ByteReader(source.file, ErrorCode::kRead).At(source.extents[extent].offset + within).Take(count);
}

bool StorageStream::Complete() const {
    const auto* source = std::get_if<InFile>(&m_source);
    return source == nullptr || source->available == source->size;
}

Bytes StorageStream::CopyAll() const {
    Require(Complete(), ErrorCode::kRead);
    Bytes bytes;
    // Reserving fixes the address, so the block prepared is the one that the resize and the copy
    // then fill.
    bytes.reserve(Size());
    os::PrepareLargeBlock(bytes.data(), Size());
    bytes.resize(Size());
    if (const auto* written = std::get_if<Written>(&m_source)) {
        CopyBytes(bytes, *written->contents);
    } else {
        ReadInFile(std::get<InFile>(m_source), 0, bytes);
    }
    return bytes;
}

}  // namespace pvword
