/*
 * Sends the finished block to the file or to the caller's result slot, as ToFile decides.
 * CheckTarget must run before Deliver, which stores through m_result without testing it again.
 */
#include "writer/file/delivery.h"

#include "platform/base/error.h"
#include "platform/os/memory_probe.h"

namespace pvword::fltexp {

void CFDelivery::CheckTarget() {
    if (ToFile()) return;
    if (os::IsBadWriteRange(m_result, sizeof(HGLOBAL))) m_result = nullptr;
    Require(m_result != nullptr, ErrorCode::kWrite);
}

void CFDelivery::WriteToFile(CFGlobalMem& document, u64 size) const {
    // Whatever followed the position is the caller's old data, not part of the document.
    os::TruncateAtPosition(m_file);
    const u8* const bytes = document.Lock();
    Require(os::WriteBytes(m_file, {bytes, size}), ErrorCode::kWrite);
    document.Unlock();
}

void CFDelivery::Deliver(CFGlobalMem& document, u64 size) {
    if (ToFile()) {
        WriteToFile(document, size);
    } else {
        *m_result = document.Handle();
        // Ownership is given up first, so that Free does not release the block the caller now
        // holds.
        document.Disown();
        document.Free();
    }
    // Finish admits no size above 0xFFFFFFFF, so the cast loses nothing.
    if (!os::IsBadWriteRange(m_size, sizeof(*m_size))) *m_size = static_cast<u32>(size);
}

}  // namespace pvword::fltexp
