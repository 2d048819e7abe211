/*
 * Assembles the compound file in memory. Create must run first, since Root() and through it
 * ObjectPool() and Finish() read an optional that it fills; the streams then grow separately until
 * Finish copies them into the file and serialises it.
 */
#include "writer/file/document_file.h"

#include "platform/base/error.h"
#include "platform/storage/class_id.h"

namespace pvword::fltexp {
namespace {

// [MS-DOC] 2.1.1: the class of a Word 97-2003 document.
constexpr ClassId kWordDocumentClass =
    ClassId::Of(0x00020906, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46});

// Global memory that the caller may move.
constexpr u32 kResultBlockFlags = GMEM_MOVEABLE;

// The largest size that fits the caller's 32-bit size slot: 0xFFFFFFFF passes, 0x100000000 is
// refused.
constexpr u64 kLargestDocument = u64{0xFFFFFFFF};

}  // namespace

void CFDocumentFile::Create() {
    m_root = m_file.Root();
    m_root->SetClassId(kWordDocumentClass);
    m_streams.document.Create();
    m_streams.table.Create();
}

WriterStorage& CFDocumentFile::ObjectPool() {
    if (!m_objectPool) {
        m_objectPool = Root().CreateStorage(u"ObjectPool");
        Require(m_objectPool.has_value(), ErrorCode::kWrite);
    }
    return *m_objectPool;
}

void CFDocumentFile::StoreStream(WStringView name, const WordStream& stream) {
    // Create does not make the data stream, so a document for which no writer made it gets no
    // "Data".
    if (!stream.Exists()) return;
    const StreamHandle stored = Root().CreateStream(name);
    Require(stored && stored->Write(stream.Contents()), ErrorCode::kWrite);
}

u64 CFDocumentFile::Finish(CFGlobalMem& result) {
    StoreStream(u"WordDocument", m_streams.document);
    StoreStream(u"1Table", m_streams.table);
    StoreStream(u"Data", m_streams.data);
    // Measured after the streams are stored, because the block is allocated to exactly this size.
    const u64 size = m_file.SerialisedSize();
    Require(size != 0 && size <= kLargestDocument, ErrorCode::kInternal);
    result.Alloc(size, kResultBlockFlags);
    m_file.SerialiseInto({result.Lock(), size});
    result.Unlock();
    return size;
}

}  // namespace pvword::fltexp
