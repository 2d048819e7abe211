// Reads every input as a document, checks the block that the reader hands back, and writes that block again as a
// document in memory: what one half builds, the other half must take.
#include "checked_import.h"
#include "frame/call_frame.h"
#include "writer/export.h"
#include "writer_params.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using pvword::fltexp::CFExport;
    const HGLOBAL block = pvword::fuzz::CheckedImport(pvword::ByteSpan(data, size));
    if (block == nullptr) return 0;
    HGLOBAL result = nullptr;
    FilterParams params;
    const uint16_t code = pvword::RunCall<CFExport, &CFExport::Run>(
        block, intptr_t{-1}, &result, pvword::fuzz::WriterParamsFor(size / 4, params), static_cast<uint32_t*>(nullptr));
    // Only memory may stop the writer on a block of the reader's own making.
    if (code != 0 && code != PV_ERROR_OUT_OF_MEMORY) {
        std::fprintf(stderr, "the writer refused the reader's block with %u\n", code);
        std::abort();
    }
    if (result) GlobalFree(result);
    GlobalFree(block);
    return 0;
}
