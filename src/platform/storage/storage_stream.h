#pragma once

#include <memory>
#include <optional>
#include <variant>

#include "platform/base/containers.h"
#include "platform/base/types.h"
#include "platform/os/file.h"

namespace pvword {

// Streams are positioned as files are.
using os::SeekOrigin;

// Where a stretch of a stream lies in the bytes of its compound file.
struct FileExtent {
    u64 offset;
    u64 length;
};

// One open stream of a compound file, with its own position. A stream of a file being read takes its bytes from the
// file's sectors when asked and cannot be written; a stream of a file being written holds its bytes and grows as it
// is written. Whoever holds a stream shares it, position included, as references to one stream do.
class StorageStream {
public:
    // Over a file being read: its bytes, kept alive by `owner`, the extents that make up the stream, in order, and the
    // size that the directory gives it. Extents that fall short of that size leave the rest of the stream unreadable
    // (a file cut off, a chain that ends early): the stream keeps its size, and a read of what is missing is kRead.
    StorageStream(std::shared_ptr<const void> owner, ByteSpan file, Vector<FileExtent> extents, u64 size);
    // Over a stream of a file being written.
    explicit StorageStream(std::shared_ptr<Bytes> contents);

    u64 Size() const;
    u64 Position() const { return m_position; }
    bool IsWritable() const { return std::holds_alternative<Written>(m_source); }

    // Any position from 0 on, past the end too; none before the start.
    std::optional<u64> Seek(i64 offset, SeekOrigin origin);

    // Reads from the position and moves it on; fewer bytes at the end of the stream.
    size_t Read(MutableByteSpan into);
    // Reads from `offset` and leaves the position alone; fewer bytes at the end of the stream.
    size_t ReadAt(u64 offset, MutableByteSpan into) const;

    // Writes at the position, zero-filling a gap left by a seek past the end; false when the stream is read-only or
    // would outgrow what a compound file can hold.
    bool Write(ByteSpan bytes);

    // The bytes from `offset` on without a copy, when they lie in one piece; none when they do not or run past the end.
    // Over a stream being written, they are good until it is written again.
    std::optional<ByteSpan> View(u64 offset, u64 count) const;

    // Whether the file holds all of the bytes that the directory gives the stream.
    bool Complete() const;

    // A copy of the whole stream; kRead, before anything is allocated, when part of it is missing.
    Bytes CopyAll() const;

private:
    struct InFile {
        std::shared_ptr<const void> owner;
        ByteSpan file;
        Vector<FileExtent> extents;
        Vector<u64> starts;  // the stream offset of each extent
        u64 available;       // what the extents hold
        u64 size;            // what the directory says
    };
    struct Written {
        std::shared_ptr<Bytes> contents;
    };

    static InFile MakeInFile(std::shared_ptr<const void> owner, ByteSpan file, Vector<FileExtent> extents, u64 size);
    size_t ReadInFile(const InFile& source, u64 offset, MutableByteSpan into) const;

    std::variant<InFile, Written> m_source;
    u64 m_position = 0;
};

using StreamHandle = std::shared_ptr<StorageStream>;

}  // namespace pvword
