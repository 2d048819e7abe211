// Hands every input to the writer as the host's document block, to be written into memory.
#include "frame/call_frame.h"
#include "writer/export.h"
#include "writer_params.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using pvword::fltexp::CFExport;
    pvword::CFGlobalMem block;
    block.Alloc(size, GMEM_MOVEABLE);
    if (size != 0) std::copy(data, data + size, block.Lock());
    block.Unlock();
    HGLOBAL result = nullptr;
    FilterParams params;
    pvword::RunCall<CFExport, &CFExport::Run>(block.Handle(), intptr_t{-1}, &result,
                                              pvword::fuzz::WriterParamsFor(size, params),
                                              static_cast<uint32_t*>(nullptr));
    if (result) GlobalFree(result);
    return 0;
}
