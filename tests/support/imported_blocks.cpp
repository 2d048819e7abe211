#include "support/imported_blocks.h"

#include <gtest/gtest.h>

#include "pvword/platform.h"
#include "support/block_check.h"

namespace pvword::test {

HGLOBAL GlobalCopy(ByteSpan bytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::copy(bytes.begin(), bytes.end(), static_cast<u8*>(GlobalLock(block)));
    GlobalUnlock(block);
    return block;
}

Bytes TakeGlobal(HGLOBAL block) {
    if (block == nullptr) return {};
    const auto* bytes = static_cast<const u8*>(GlobalLock(block));
    Bytes copy(bytes, bytes + GlobalSize(block));
    GlobalUnlock(block);
    GlobalFree(block);
    return copy;
}

void ExpectConsistentBlock(ByteSpan hostDocument) {
    EXPECT_EQ(ContradictionIn(hostDocument), "") << "in the block that the reader returned";
}

Bytes TakeImportedBlock(u64 slot) {
    const Bytes block = TakeGlobal(reinterpret_cast<HGLOBAL>(static_cast<uintptr_t>(slot)));
    if (!block.empty()) ExpectConsistentBlock(block);
    return block;
}

}  // namespace pvword::test
