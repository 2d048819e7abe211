#pragma once

#include "platform/base/types.h"

// Tests of pointers that the host hands in, made before anything is read or written through them. They only ask
// the operating system how the address space is mapped, so they never fault; and they say nothing of what another
// thread may unmap a moment later.
namespace pvword::os {

// True when some byte of the range cannot be read. An empty range is good anywhere; null is bad for any other.
bool IsBadReadRange(const void* start, u64 size) noexcept;

// True when some byte of the range cannot be written (read-only and inaccessible pages are bad).
bool IsBadWriteRange(const void* start, u64 size) noexcept;

// The name by which a caller that is about to write at a place asks the same question.
inline bool IsBadWriteRangeAt(const void* start, u64 size) noexcept { return IsBadWriteRange(start, size); }

// The bytes that can be read from the address to the end of the mapping that holds it; 0 when that mapping cannot
// be read or there is none. Mappings beyond it are not looked at, readable or not.
u64 ReadableBytesAt(const void* start) noexcept;

}  // namespace pvword::os
