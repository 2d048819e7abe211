#pragma once

#include <functional>

#include "platform/base/containers.h"
#include "pvword/platform.h"

namespace pvword::test {

// A moveable block of global memory holding the bytes, which the caller frees.
HGLOBAL GlobalCopyOf(ByteSpan bytes);

// The bytes of the block that an import left in its slot; the block is freed. Empty for a slot of 0.
Bytes TakeResultBlock(u64 slot);

// Runs the import with its n-th allocation failing, for n = 1, 2, ... until none fails: each failure must be told as
// out of memory with an empty slot and nothing left allocated, and the full run must succeed.
void ExpectEachFailedAllocationToFailCleanly(const std::function<u16(u64& slot)>& import);

}  // namespace pvword::test
