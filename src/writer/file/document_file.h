#pragma once

#include <optional>

#include "platform/os/global_memory.h"
#include "platform/storage/compound_file_writer.h"
#include "writer/file/word_stream.h"

// The Word document being written: a compound file in memory with the document's class id, the streams that the
// step writers fill, and the storage of embedded objects, until it is finished into one block of global memory.
namespace pvword::fltexp {

class CFDocumentFile {
public:
    // The root with its class id; "WordDocument" and "1Table" exist from here on.
    void Create();

    WriterStorage& Root() { return m_root.value(); }
    WordStreams& Streams() { return m_streams; }
    // Made when first asked for; one that cannot be made is kWrite.
    WriterStorage& ObjectPool();

    // The streams stored and the whole file in a new block, which the holder owns. A stream that cannot be stored
    // is kWrite; a file that is empty or of 4 GiB or more is kInternal.
    u64 Finish(CFGlobalMem& result);

private:
    void StoreStream(WStringView name, const WordStream& stream);

    CompoundFileWriter m_file;
    std::optional<WriterStorage> m_root;
    std::optional<WriterStorage> m_objectPool;
    WordStreams m_streams;
};

}  // namespace pvword::fltexp
