// Hands every input to the EMF to WMF translation as an enhanced metafile.
#include "platform/base/error.h"
#include "platform/graphics/emf_to_wmf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pvword::EmfToWmf({data, size});
    return 0;
}
