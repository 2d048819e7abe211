#pragma once

#include <optional>

#include "platform/base/containers.h"
#include "platform/os/file.h"
#include "platform/os/global_memory.h"
#include "platform/storage/compound_file.h"

namespace pvword {

// The document as the caller handed it in: a compound file opened for reading, or the bytes of a flat file of the
// older formats. Whichever way it came, the same bytes are read.
class CFInput {
public:
    // The caller's block stays the caller's: it is read in place and never freed.
    void OpenGlobal(HGLOBAL document);
    // Read from the descriptor's position to its end; the position is left where reading ended.
    void OpenFile(os::FileHandle file);
    // Read from the pointer to the end of the readable memory that holds it.
    void OpenMemory(const void* memory);

    bool IsCompound() const { return m_root.has_value(); }
    const Storage& Root() const { return *m_root; }
    // The whole input; for a compound file the file itself.
    ByteSpan Bytes() const { return m_bytes; }

private:
    // Opens what the bytes hold; a compound file that cannot be opened is the given error.
    void Recognise(ByteSpan bytes, ErrorCode compoundFailure);

    CFGlobalMem m_global;
    pvword::Bytes m_copy;
    ByteSpan m_bytes;
    std::optional<Storage> m_root;
};

}  // namespace pvword
