#pragma once

#include "platform/base/types.h"

namespace pvword {

// What a resize does with the contents; callers combine the bits.
namespace resize {
inline constexpr u32 kKeep = 0;
// Zero what a shrink in place cuts off, and every byte of a new block beyond the contents kept.
inline constexpr u32 kZeroCut = 1;
// After the resize, the bytes up to the earlier size (or up to what was kept in a new block) are zero.
inline constexpr u32 kZeroContents = 2;
// A shrink moves to a new block of exactly the new size.
inline constexpr u32 kFit = 4;
// The contents are not needed: a new block starts all zero instead of receiving a copy.
inline constexpr u32 kDiscard = 8;

// The usual value: keep the contents and zero what is new or cut.
inline constexpr u32 kUsual = kZeroCut;
}  // namespace resize

// The filter's byte container: a handle onto a reference-counted block on the module heap. Copying a handle shares
// the block; the first resize of a shared block to a size above 0 gives this handle a private copy.
class CFBuffer {
public:
    CFBuffer() = default;
    CFBuffer(const CFBuffer& other);
    CFBuffer(CFBuffer&& other) noexcept;
    CFBuffer& operator=(const CFBuffer& other);
    CFBuffer& operator=(CFBuffer&& other) noexcept;
    ~CFBuffer() { Release(); }

    u8* Data() const { return m_data; }
    u32 Size() const { return m_size; }
    u32 Capacity() const { return m_capacity; }
    ByteSpan Span() const { return {m_data, m_size}; }
    MutableByteSpan MutableSpan() { return {m_data, m_size}; }

    // Bytes added beyond the requested size whenever a resize must grow past the capacity.
    u32 GrowStep() const { return m_growStep; }
    void SetGrowStep(u32 step) { m_growStep = step; }

    // The number of buffers sharing the block; 0 without one.
    i32 RefCount() const;

    // Drops this handle's share of the block; the buffer becomes empty but keeps its grow step.
    void Release();

    // Sets the size to n as the flags ask (see the namespace resize) and returns the data pointer. A shrink in
    // place that asks to zero what is cut and to discard adds kZeroContents to the flags; `usedFlags` receives the
    // flags as they were applied. Throws std::bad_alloc when a new block cannot be had.
    u8* Resize(u32 n, u32 flags = resize::kUsual, u32* usedFlags = nullptr);

    // The buffer becomes a private copy of the n bytes at `source`.
    u8* Assign(const u8* source, u32 n);
    u8* Assign(ByteSpan source);

private:
    struct Block;

    static Block* NewBlock(u32 n);
    u8* ShrinkInPlace(u32 n, u32& flags);
    u8* MoveToNewBlock(u32 n, u32 flags);
    void Adopt(Block* block, u32 capacity);

    u8* m_data = nullptr;
    Block* m_block = nullptr;
    u32 m_size = 0;
    u32 m_capacity = 0;
    u32 m_growStep = 0;
};

// Fills n bytes with zero.
void ZeroBytes(void* bytes, u64 n);

}  // namespace pvword
