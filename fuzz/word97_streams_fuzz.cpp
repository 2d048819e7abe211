// Reads every input as the streams of a Word 97 document without the compound file around them, so that mutation
// works on the FIB, the table stream and the data stream rather than on the sectors that hold them. The input is
// the WordDocument stream and the table stream, each after its length in four bytes, and the Data stream after them.
#include "checked_import.h"
#include "counted_input.h"
#include "platform/storage/compound_file_writer.h"

namespace {

void AddStream(pvword::WriterStorage& root, pvword::WStringView name, pvword::ByteSpan bytes) {
    if (const pvword::StreamHandle stream = root.CreateStream(name)) stream->Write(bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pvword::ByteSpan input(data, size);
    const pvword::ByteSpan document = pvword::fuzz::TakeCounted(input);
    const pvword::ByteSpan table = pvword::fuzz::TakeCounted(input);
    pvword::CompoundFileWriter file;
    pvword::WriterStorage root = file.Root();
    AddStream(root, u"WordDocument", document);
    // Under both names, whichever the FIB picks.
    AddStream(root, u"0Table", table);
    AddStream(root, u"1Table", table);
    if (!input.empty()) AddStream(root, u"Data", input);
    const pvword::Bytes bytes = file.Serialise();
    if (const HGLOBAL block = pvword::fuzz::CheckedImport(bytes)) GlobalFree(block);
    return 0;
}
