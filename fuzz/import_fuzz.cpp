// Hands every input to the reader as a document in global memory and checks the block that it returns.
#include "checked_import.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (const HGLOBAL block = pvword::fuzz::CheckedImport(pvword::ByteSpan(data, size))) GlobalFree(block);
    return 0;
}
