#pragma once

#include "platform/base/containers.h"
#include "pvword/platform.h"

namespace pvword::test {

// A moveable block of global memory holding the bytes, which the caller frees.
HGLOBAL GlobalCopy(ByteSpan bytes);

// The bytes of the block, which is then freed; empty for none.
Bytes TakeGlobal(HGLOBAL block);

// Expects the block that the reader returned to hold to everything that a host may count on (block_check.h).
void ExpectConsistentBlock(ByteSpan hostDocument);

// The bytes of the block that an import left in its slot, checked as above; the block is freed. Empty for a slot of 0.
Bytes TakeImportedBlock(u64 slot);

}  // namespace pvword::test
