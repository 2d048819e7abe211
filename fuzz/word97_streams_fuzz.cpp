// Reads every input as the streams of a Word 97 document without the compound file around them, so that mutation
// works on the FIB, the table stream and the data stream rather than on the sectors that hold them. The input is
// the WordDocument stream and the table stream, each after its length in four bytes, and the Data stream after them.
#include "platform/base/byte_reader.h"
#include "platform/os/global_memory.h"
#include "platform/storage/compound_file_writer.h"
#include "reader/import.h"

namespace {

pvword::ByteSpan TakeCounted(pvword::ByteSpan& input) {
    if (input.size() < 4) return {};
    const uint32_t length = input[0] | input[1] << 8 | input[2] << 16 | static_cast<uint32_t>(input[3]) << 24;
    const pvword::ByteSpan stream = input.subspan(4, std::min<size_t>(length, input.size() - 4));
    input = input.subspan(4 + stream.size());
    return stream;
}

void AddStream(pvword::WriterStorage& root, pvword::WStringView name, pvword::ByteSpan bytes) {
    if (const pvword::StreamHandle stream = root.CreateStream(name)) stream->Write(bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pvword::ByteSpan input(data, size);
    const pvword::ByteSpan document = TakeCounted(input);
    const pvword::ByteSpan table = TakeCounted(input);
    pvword::CompoundFileWriter file;
    pvword::WriterStorage root = file.Root();
    AddStream(root, u"WordDocument", document);
    // Under both names, whichever the FIB picks.
    AddStream(root, u"0Table", table);
    AddStream(root, u"1Table", table);
    if (!input.empty()) AddStream(root, u"Data", input);
    const pvword::Bytes bytes = file.Serialise();

    pvword::CFGlobalMem compound;
    compound.Alloc(bytes.size(), GMEM_MOVEABLE);
    std::copy(bytes.begin(), bytes.end(), compound.Lock());
    compound.Unlock();
    uint64_t slot = PV_INTERFACE_VERSION;
    pvword::ImportDocument(compound.Handle(), PV_NO_FILE, nullptr, &slot, nullptr, 0);
    if (slot != 0) GlobalFree(reinterpret_cast<HGLOBAL>(static_cast<uintptr_t>(slot)));
    return 0;
}
