// Hands every input to the PNG reader as the PNG of an embedded object, which is decoded.
#include "platform/base/error.h"
#include "reader/content/png_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pvword::ReadPng({data, size}, true);
    return 0;
}
