#pragma once

#include <cstdint>
#include <optional>

#include "platform/base/types.h"

// Reading, writing and positioning an open file descriptor, for streams over files.
namespace pvword {

// The bytes read, fewer at the end of the file; none when the read failed.
std::optional<size_t> ReadFromFile(intptr_t file, MutableByteSpan into);
// True when every byte was written.
bool WriteToFile(intptr_t file, ByteSpan bytes);
// The new position; none when the descriptor cannot seek there. Origins as lseek: 0 start, 1 current, 2 end.
std::optional<u64> SeekFile(intptr_t file, i64 offset, u32 origin);

}  // namespace pvword
