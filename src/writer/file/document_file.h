#pragma once

#include <optional>

#include "common/stream.h"
#include "platform/os/global_memory.h"
#include "platform/storage/compound_file_writer.h"

// The Word document being written: a compound file in memory with the document's class id, its streams, and the
// storage of embedded objects, until it is finished into one block of global memory.
namespace pvword::fltexp {

class CFDocumentFile {
public:
    // The root with its class id and the streams "WordDocument" and "1Table"; one that cannot be made is kWrite.
    void Create();

    WriterStorage& Root() { return m_root.value(); }
    CFStream& WordDocument() { return m_wordDocument; }
    CFStream& Table() { return m_table; }
    // "Data" and "ObjectPool" are made when first asked for.
    CFStream& Data();
    WriterStorage& ObjectPool();

    // The whole file in a new block, which the holder owns; a file that is empty or of 4 GiB or more is kInternal.
    u64 Finish(CFGlobalMem& result) const;

private:
    CompoundFileWriter m_file;
    std::optional<WriterStorage> m_root;
    std::optional<WriterStorage> m_objectPool;
    CFStream m_wordDocument;
    CFStream m_table;
    CFStream m_data;
};

}  // namespace pvword::fltexp
