// Hands every input to the readers of OLE data: a stored hyperlink, a presentation stream, a CompObj stream, and an
// OLE 1 object converted into a storage.
#include "platform/ole/comp_obj.h"
#include "platform/ole/hyperlink_object.h"
#include "platform/ole/ole1_conversion.h"
#include "platform/ole/presentation_cache.h"

namespace {

class SpanPort final : public pvword::OleStreamPort {
public:
    explicit SpanPort(pvword::ByteSpan bytes) : m_bytes(bytes) {}
    uint32_t Get(pvword::MutableByteSpan into) override {
        const size_t count = pvword::CopyBytes(into, m_bytes);
        m_bytes = m_bytes.subspan(count);
        return static_cast<uint32_t>(count);
    }
    uint32_t Put(pvword::ByteSpan) override { return 0; }

private:
    pvword::ByteSpan m_bytes;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const pvword::ByteSpan bytes(data, size);
    pvword::ReadHyperlinkObject(bytes);
    pvword::ParsePresentation(bytes);
    pvword::ParseCompObj(bytes);
    pvword::CompoundFileWriter file;
    pvword::WriterStorage root = file.Root();
    SpanPort port(bytes);
    pvword::ConvertOle1ToStorage(port, root);
    return 0;
}
