#pragma once

#include <cstdint>
#include <optional>

#include "platform/base/types.h"

// Files as the host hands them over: open POSIX descriptors, read from and written at their current position.
namespace pvword::os {

// The exports take a descriptor as a pointer-sized integer; -1 is none.
using FileHandle = std::intptr_t;
inline constexpr FileHandle kNoFile = -1;

enum class SeekOrigin { kStart, kCurrent, kEnd };

// The new position, or none when the descriptor cannot seek there.
std::optional<u64> Seek(FileHandle file, i64 offset, SeekOrigin origin) noexcept;
std::optional<u64> FileSize(FileHandle file) noexcept;

// Reads at the position until the span is full or the file ends: the number of bytes read, none when reading failed.
std::optional<size_t> ReadBytes(FileHandle file, MutableByteSpan into) noexcept;

// Writes all the bytes at the position; false when that failed.
bool WriteBytes(FileHandle file, ByteSpan bytes) noexcept;

// Cuts the file off at its position.
bool TruncateAtPosition(FileHandle file) noexcept;

// A new empty file for the reader's copy of its input: it has no name from the moment it is made (so it is gone when
// the call ends, however the call ends), only its owner may open it, and it is closed with this object.
class ScratchFile {
public:
    // Made in the temporary directory ($TMPDIR, else /tmp), else in the current one; none when neither allows it.
    static std::optional<ScratchFile> Create() noexcept;

    ScratchFile(ScratchFile&& other) noexcept : m_file(other.m_file) { other.m_file = kNoFile; }
    ScratchFile& operator=(ScratchFile&& other) noexcept;
    ~ScratchFile();

    FileHandle Handle() const { return m_file; }

private:
    explicit ScratchFile(FileHandle file) : m_file(file) {}

    FileHandle m_file;
};

}  // namespace pvword::os
