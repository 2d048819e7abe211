#pragma once

#include "platform/os/file.h"
#include "platform/os/global_memory.h"

// Handing the finished document to the caller: written into its file at the file's position, or given to it as a
// block of global memory that it then owns.
namespace pvword::fltexp {

class CFDelivery {
public:
    // With no file, a result slot that cannot be written counts as none, and no slot is kWrite. A size slot that
    // cannot be written is never written.
    CFDelivery(os::FileHandle file, HGLOBAL* result, u32* size) : m_file(file), m_result(result), m_size(size) {}

    void CheckTarget();
    bool ToFile() const { return m_file != os::kNoFile; }

    // A failed or short write is kWrite; the block then stays in the holder and is freed with it.
    void Deliver(CFGlobalMem& document, u64 size);

private:
    void WriteToFile(CFGlobalMem& document, u64 size) const;

    os::FileHandle m_file;
    HGLOBAL* m_result;
    u32* m_size;
};

}  // namespace pvword::fltexp
