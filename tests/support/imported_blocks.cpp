/*
 * Passes test documents through ImportDocument and unpacks the result. Bytes go in and come out as
 * movable global blocks, which must be locked for copying; the helpers free both the input and the
 * result. Every block taken from a slot is checked for consistency on the way.
 */
#include "support/imported_blocks.h"

#include <gtest/gtest.h>

#include "hostblock/document_block.h"
#include "hostblock/text_block.h"
#include "reader/import.h"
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
    // GlobalSize may exceed the size asked for, so the copy can have extra bytes at its end.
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

ImportOutcome ImportBytes(ByteSpan document, FilterParams* params) {
    HGLOBAL input = GlobalCopy(document);
    // The slot goes in with the interface version and is read afterwards as a handle, where 0
    // gives an empty block.
    u64 slot = kHostInterfaceVersion;
    ImportOutcome outcome;
    outcome.code = ImportDocument(input, PV_NO_FILE, nullptr, &slot, params, 0);
    outcome.block = TakeImportedBlock(slot);
    GlobalFree(input);
    return outcome;
}

HostTextBlock ReadTextBlock(ByteSpan stored) {
    CFTextBlock view;
    view.Parse(stored, CFTextBlock::kCollectNames);
    return HostTextBlock::FromView(view);
}

HostTextBlock FirstPartOf(ByteSpan hostDocument) { return ReadTextBlock(ParseHostDocument(hostDocument).parts.at(0)); }

Vector<HostTextBlock> TextPartsOf(ByteSpan hostDocument) {
    Vector<HostTextBlock> parts;
    for (const ByteSpan stored : ParseHostDocument(hostDocument).parts) parts.push_back(ReadTextBlock(stored));
    return parts;
}

}  // namespace pvword::test
