#include "platform/os/global_memory.h"

#include <utility>

#include "platform/base/heap.h"
#include "platform/os/large_pages.h"

namespace pvword {

CFGlobalMem::CFGlobalMem(CFGlobalMem&& other) noexcept
    : m_handle(std::exchange(other.m_handle, nullptr)),
      m_locked(std::exchange(other.m_locked, nullptr)),
      m_owned(std::exchange(other.m_owned, true)) {}

CFGlobalMem& CFGlobalMem::operator=(CFGlobalMem&& other) noexcept {
    if (this != &other) {
        Free();
        m_handle = std::exchange(other.m_handle, nullptr);
        m_locked = std::exchange(other.m_locked, nullptr);
        m_owned = std::exchange(other.m_owned, true);
    }
    return *this;
}

void CFGlobalMem::Alloc(size_t size, u32 flags) {
    Free();
    if (size == 0) return;
    m_handle = GlobalAlloc(flags, size);
    if (!m_handle) ThrowOutOfMemory();
    os::PrepareLargeBlock(GlobalLock(m_handle), size);
    GlobalUnlock(m_handle);
}

void CFGlobalMem::Borrow(HGLOBAL block) {
    Free();
    m_handle = block;
    m_owned = false;
}

u8* CFGlobalMem::Lock() {
    if (m_handle && !m_locked) {
        m_locked = static_cast<u8*>(GlobalLock(m_handle));
        if (!m_locked) ThrowOutOfMemory();
    }
    return m_locked;
}

void CFGlobalMem::Unlock() noexcept {
    if (m_handle && m_locked) {
        GlobalUnlock(m_handle);
        m_locked = nullptr;
    }
}

void CFGlobalMem::Free() noexcept {
    if (!m_handle) return;
    Unlock();
    if (m_owned) GlobalFree(m_handle);
    m_handle = nullptr;
    m_owned = true;
}

}  // namespace pvword
