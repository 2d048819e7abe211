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

constexpr u64 kLargestDocument = u64{0xFFFFFFFF};

}  // namespace

void CFDocumentFile::Create() {
    m_root = m_file.Root();
    m_root->SetClassId(kWordDocumentClass);
    m_wordDocument.Create(&*m_root, u"WordDocument");
    m_table.Create(&*m_root, u"1Table");
}

CFStream& CFDocumentFile::Data() {
    if (!m_data.HasSource()) m_data.Create(&Root(), u"Data");
    return m_data;
}

WriterStorage& CFDocumentFile::ObjectPool() {
    if (!m_objectPool) {
        m_objectPool = Root().CreateStorage(u"ObjectPool");
        Require(m_objectPool.has_value(), ErrorCode::kWrite);
    }
    return *m_objectPool;
}

u64 CFDocumentFile::Finish(CFGlobalMem& result) const {
    const u64 size = m_file.SerialisedSize();
    Require(size != 0 && size <= kLargestDocument, ErrorCode::kInternal);
    result.Alloc(size, kResultBlockFlags);
    m_file.SerialiseInto({result.Lock(), size});
    result.Unlock();
    return size;
}

}  // namespace pvword::fltexp
