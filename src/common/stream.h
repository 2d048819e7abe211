#pragma once

#include <cstdint>
#include <optional>

#include "platform/base/types.h"
#include "platform/os/file.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/compound_file_writer.h"
#include "platform/storage/ole_stream_port.h"
#include "platform/storage/storage_stream.h"

namespace pvword {

// Options of CFStream::Open.
namespace open_stream {
inline constexpr u32 kRequired = 0;
inline constexpr u32 kOptional = 1;  // a missing stream is no error: Open says false
}  // namespace open_stream

using os::FileHandle;
using os::kNoFile;

// One byte stream over one of three sources: a stream of a compound file, a file descriptor, or a block of memory.
// The compound-file stream wins when it is set, then the memory, then the file. Failures throw CFError with the
// code that the reader and the writer expect of each operation.
class CFStream {
public:
    explicit CFStream(StreamHandle stream = nullptr) : m_stream(std::move(stream)) {}
    CFStream(const CFStream&) = delete;
    CFStream& operator=(const CFStream&) = delete;
    CFStream(CFStream&&) noexcept = default;
    CFStream& operator=(CFStream&&) noexcept = default;
    ~CFStream() { Close(); }

    // Owners point a stream at memory or at a file; neither is ever closed by the stream.
    void SetMemory(ByteSpan memory);
    void SetFile(FileHandle handle) { m_file = handle; }
    FileHandle File() const { return m_file; }
    u64 MemorySize() const { return m_memory.size(); }
    u64 MemoryPosition() const { return m_memoryPosition; }

    // The compound-file stream, to be shared by another CFStream (the shared position included).
    const StreamHandle& Stream() const { return m_stream; }
    void SetStream(StreamHandle stream) { m_stream = std::move(stream); }
    bool HasSource() const { return m_stream || m_memory.data() != nullptr || m_file != kNoFile; }

    // Opens the named stream of the storage unless the stream has a source already (then true). A stream that is
    // not there, or no storage: false with kOptional, else error 1.
    bool Open(const Storage* storage, WStringView name, u32 options = open_stream::kRequired);
    // A new empty stream of that name in the storage in place of the one held; true when it could be made.
    bool TryCreate(WriterStorage* storage, WStringView name);
    // TryCreate unless a compound-file stream is held already; a stream that cannot be made is error 5.
    void Create(WriterStorage* storage, WStringView name);

    // Origins 0 start, 1 current, 2 end; another origin, a failed seek or no source is error 9.
    u64 Seek(i64 offset, u32 origin);
    u64 Tell();
    // The size of a compound-file stream; memory and file sources say 0.
    u64 Size() const;

    // Up to n bytes; 0 when there is no source. A failed read is error 4.
    u32 Read(void* buffer, u32 n);
    // Exactly n bytes, else error 4.
    void ReadExact(void* buffer, u32 n);
    void ReadAt(i32 offset, u32 origin, void* buffer, u32 n);

    // The n bytes from the stream offset without a copy where they lie in one piece (memory, or contiguous sectors).
    std::optional<ByteSpan> View(u64 offset, u64 n) const;

    // Needs a compound-file stream; a failed or short write is error 5.
    void Write(const void* buffer, u32 n);
    void Write(ByteSpan bytes);
    void WriteZeros(u32 n);

    // What is written is in the file being written at once: committing has nothing left to do, and closing only
    // lets go of the stream. Neither fails.
    void Commit() {}
    void Close() noexcept { m_stream.reset(); }

private:
    StreamHandle m_stream;
    FileHandle m_file = kNoFile;
    ByteSpan m_memory;
    u64 m_memoryPosition = 0;
};

// Hands the bytes of a CFStream to the OLE 1 converter, which reads and writes through Get and Put.
class CFOleStream final : public OleStreamPort {
public:
    explicit CFOleStream(CFStream* stream) : m_stream(stream) {}

    // The bytes read; a failed read raises its CFError.
    u32 Get(MutableByteSpan into) override;
    // n, or 0 when the write failed: the converter is told by the count, never by an exception.
    u32 Put(ByteSpan bytes) override;

private:
    CFStream* m_stream;
};

// True when the bytes are long enough to be a compound file and begin with its signature.
bool IsCompoundFile(const void* bytes, u32 length);

// Writes all n bytes to the file. When that fails: error `code` unless it is 0, then false.
bool WriteAll(FileHandle file, const void* bytes, u64 n, u32 code);

}  // namespace pvword
