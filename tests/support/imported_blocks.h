#pragma once

#include "hostblock/host_text_block.h"
#include "platform/base/containers.h"
#include "pvword/platform.h"
#include "pvword/pvword.h"

namespace pvword::test {

// A moveable block of global memory holding the bytes, which the caller frees.
HGLOBAL GlobalCopy(ByteSpan bytes);

// The bytes of the block, which is then freed; empty for none.
Bytes TakeGlobal(HGLOBAL block);

// Expects the block that the reader returned to hold to everything that a host may count on (block_check.h).
void ExpectConsistentBlock(ByteSpan hostDocument);

// The bytes of the block that an import left in its slot, checked as above; the block is freed. Empty for a slot of 0.
Bytes TakeImportedBlock(u64 slot);

// What one import of a document handed in as a moveable block gave: the code and, on success, the checked block.
struct ImportOutcome {
    u16 code = 0;
    Bytes block;
};
ImportOutcome ImportBytes(ByteSpan document, FilterParams* params = nullptr);

// The text block stored at the start of the bytes, names and all, as a host reads it.
HostTextBlock ReadTextBlock(ByteSpan stored);
// The first text part of a document block, and all of them.
HostTextBlock FirstPartOf(ByteSpan hostDocument);
Vector<HostTextBlock> TextPartsOf(ByteSpan hostDocument);

}  // namespace pvword::test
