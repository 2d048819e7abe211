// Opens every input as a compound file, walks its tree, reads every stream to its end and every property set that
// a storage holds.
#include "platform/storage/compound_file.h"
#include "platform/storage/property_set.h"

namespace {

void Walk(const pvword::Storage& storage, int depth) {
    if (depth > 32) return;
    for (const pvword::FormatId& id :
         {pvword::kSummaryInformation, pvword::kDocSummaryInformation, pvword::kUserDefinedProperties})
        pvword::ReadPropertySet(storage, id);
    for (const pvword::StorageElement& element : storage.Elements()) {
        if (const pvword::StreamHandle stream = storage.OpenStream(element)) stream->CopyAll();
        if (const std::optional<pvword::Storage> inner = storage.OpenStorage(element)) Walk(*inner, depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        Walk(pvword::OpenCompoundFile(pvword::ByteSpan(data, size)), 0);
    } catch (const pvword::CFError&) {
        // a file that is not sound is refused with a code, which is what is asked of it
    }
    return 0;
}
