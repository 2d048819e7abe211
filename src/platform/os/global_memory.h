#pragma once

#include "platform/base/types.h"
#include "pvword/platform.h"

// The holder of one block of global memory, through which documents enter and leave the filter.
namespace pvword {

class CFGlobalMem {
public:
    CFGlobalMem() = default;
    CFGlobalMem(CFGlobalMem&& other) noexcept;
    CFGlobalMem& operator=(CFGlobalMem&& other) noexcept;
    ~CFGlobalMem() { Free(); }

    // Frees what is held; then, for a size above 0, a new block of its own (GMEM_ZEROINIT in the flags zeroes it).
    // Throws the out-of-memory exception when there is none.
    void Alloc(size_t size, u32 flags);

    // Holds the host's block, which stays the host's: it is unlocked but never freed here.
    void Borrow(HGLOBAL block);

    // Gives the held block up: the holder keeps it (and unlocks it when freed) but no longer frees it.
    void Disown() { m_owned = false; }

    // The block's bytes, locked once however often this is asked; null when nothing is held. A failed lock throws
    // the out-of-memory exception.
    u8* Lock();
    void Unlock() noexcept;

    // Unlocks, frees the block when it is the holder's own, and empties the holder.
    void Free() noexcept;

    HGLOBAL Handle() const { return m_handle; }
    size_t Size() const { return m_handle ? GlobalSize(m_handle) : 0; }
    bool IsLocked() const { return m_locked != nullptr; }

private:
    HGLOBAL m_handle = nullptr;
    u8* m_locked = nullptr;
    bool m_owned = true;
};

}  // namespace pvword
