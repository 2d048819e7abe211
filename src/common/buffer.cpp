/*
 * Manages the shared blocks behind the buffer handles. Resize stays in the present block when the
 * size fits and no other handle shares it, and otherwise moves to a new one; NewBlock, Adopt and
 * Release carry the reference count through both paths. Writing through a data pointer does not
 * separate handles, so a sharer has to resize or assign before it writes.
 */
#include "common/buffer.h"

#include <atomic>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

#include "platform/base/heap.h"

namespace pvword {

// The reference count, then the data; the header keeps the data 8-byte aligned.
struct CFBuffer::Block {
    std::atomic<u32> references;
    // Pads the 4-byte count to the 8 bytes that DataOf skips.
    u32 unused;
};
static_assert(sizeof(std::atomic<u32>) == 4);

namespace {

u8* DataOf(void* block) { return static_cast<u8*>(block) + 8; }

}  // namespace

void ZeroBytes(void* bytes, u64 n) {
    // An empty buffer has a null pointer, which memset must not be given even for 0 bytes.
    if (n != 0) std::memset(bytes, 0, n);
}

// The member initialisers have already made this handle empty, so the Release inside the
// assignment finds nothing to drop.
CFBuffer::CFBuffer(const CFBuffer& other) { *this = other; }

CFBuffer::CFBuffer(CFBuffer&& other) noexcept { *this = std::move(other); }

CFBuffer& CFBuffer::operator=(const CFBuffer& other) {
    // Otherwise Release could free the block and clear the very fields about to be copied.
    if (this == &other) return *this;
    Release();
    m_data = other.m_data;
    m_block = other.m_block;
    m_size = other.m_size;
    m_capacity = other.m_capacity;
    m_growStep = other.m_growStep;
    if (m_block) m_block->references.fetch_add(1, std::memory_order_relaxed);
    return *this;
}

CFBuffer& CFBuffer::operator=(CFBuffer&& other) noexcept {
    if (this == &other) return *this;
    Release();
    m_data = std::exchange(other.m_data, nullptr);
    m_block = std::exchange(other.m_block, nullptr);
    m_size = std::exchange(other.m_size, 0);
    m_capacity = std::exchange(other.m_capacity, 0);
    m_growStep = other.m_growStep;
    return *this;
}

i32 CFBuffer::RefCount() const {
    return m_block ? static_cast<i32>(m_block->references.load(std::memory_order_relaxed)) : 0;
}

CFBuffer::Block* CFBuffer::NewBlock(u32 n) {
    // The sum is made in 64 bits: with n = 0xFFFFFFFF a 32-bit sum would wrap to 7.
    void* memory = FHeapAlloc(sizeof(Block) + u64{n}, Fill::kZero);
    if (memory == nullptr) throw std::bad_alloc();
    auto* block = new (memory) Block{};
    block->references.store(1, std::memory_order_relaxed);
    return block;
}

// Without the module heap there is nothing left to free the block into.
void CFBuffer::Release() {
    // fetch_sub returns the count before the subtraction, so 1 means that this was the last
    // handle.
    if (m_block && FHeapExists() && m_block->references.fetch_sub(1, std::memory_order_acq_rel) <= 1) {
        m_block->~Block();
        FFree(m_block);
    }
    m_data = nullptr;
    m_block = nullptr;
    m_size = 0;
    m_capacity = 0;
}

void CFBuffer::Adopt(Block* block, u32 capacity) {
    m_block = block;
    m_data = DataOf(block);
    m_capacity = capacity;
}

u8* CFBuffer::Resize(u32 n, u32 flags, u32* usedFlags) {
    // Size 0 needs no private copy even when the block is shared, because it merely gives up this
    // handle's share.
    const bool inPlace = n <= m_capacity && (n == 0 || RefCount() <= 1);
    u8* data = inPlace ? ShrinkInPlace(n, flags) : MoveToNewBlock(n, flags);
    if (usedFlags) *usedFlags = flags;
    return data;
}

// Also serves growth within the capacity, where the added bytes are handed over as they stand;
// kZeroCut on an earlier shrink is what clears them.
u8* CFBuffer::ShrinkInPlace(u32 n, u32& flags) {
    if (n < m_size) {
        if (n == 0) {
            Release();
            return m_data;
        }
        if ((flags & (resize::kZeroCut | resize::kZeroContents | resize::kDiscard)) ==
            (resize::kZeroCut | resize::kDiscard)) {
            flags |= resize::kZeroContents;
        }
        const bool fresh = flags & (resize::kZeroContents | resize::kDiscard);
        if (flags & resize::kFit) {
            Block* block = NewBlock(n);
            if (!fresh) std::memcpy(DataOf(block), m_data, n);
            Release();
            Adopt(block, n);
            // Release has set the size to 0; restoring it lets the zeroing below cover the new
            // block.
            if (fresh) m_size = n;
        } else if (flags & (resize::kZeroCut | resize::kZeroContents)) {
            ZeroBytes(m_data + n, m_size - n);
        }
    }
    if ((flags & resize::kZeroContents) && m_size != 0 && n != 0) ZeroBytes(m_data, m_size);
    m_size = n;
    return m_data;
}

u8* CFBuffer::MoveToNewBlock(u32 n, u32 flags) {
    // The grow step counts only past the capacity: with capacity 100 and step 50, n = 120
    // allocates 170, but separating a shared block at n = 80 allocates 80.
    const u64 wanted = n > m_capacity ? u64{n} + m_growStep : n;
    const u32 capacity = static_cast<u32>(std::min<u64>(wanted, std::numeric_limits<u32>::max()));
    const bool discard = flags & (resize::kZeroContents | resize::kDiscard);
    // Releasing first can free the old block before the new one is requested, but leaves the
    // buffer empty if that request throws. When contents are kept, a throw leaves them intact.
    if (discard) Release();
    const u32 kept = discard ? 0 : std::min(capacity, m_size);
    Block* block = NewBlock(capacity);
    if (m_block) {
        std::memcpy(DataOf(block), m_data, kept);
        Release();
    }
    Adopt(block, capacity);
    m_size = kept;
    if (flags & (resize::kZeroCut | resize::kZeroContents)) ZeroBytes(m_data + kept, capacity - kept);
    if ((flags & resize::kZeroContents) && kept != 0 && n != 0) ZeroBytes(m_data, kept);
    m_size = n;
    return m_data;
}

u8* CFBuffer::Assign(const u8* source, u32 n) {
    // `source` must lie outside this buffer's block, which the resize may free or clear before the
    // copy.
    u8* data = Resize(n, resize::kFit | resize::kDiscard);
    if (n != 0) std::memcpy(data, source, n);
    return data;
}

u8* CFBuffer::Assign(ByteSpan source) { return Assign(source.data(), static_cast<u32>(source.size())); }

}  // namespace pvword
