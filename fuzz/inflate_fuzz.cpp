// Decodes every input as raw DEFLATE data, once without an expected size and once with the size its first bytes give.
#include "common/inflate.h"
#include "platform/base/error.h"

namespace {

void Decode(pvword::ByteSpan bytes, uint32_t expectedSize) {
    pvword::SpanInflateSource source(bytes);
    pvword::CFInflate inflate(source, bytes.size(), expectedSize);
    try {
        inflate.Inflate();
    } catch (const pvword::CFError&) {
        // data that ends too soon is refused with a code
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Decode(pvword::ByteSpan(data, size), 0);
    if (size > 2) Decode(pvword::ByteSpan(data + 2, size - 2), static_cast<uint32_t>(data[0] | data[1] << 8));
    return 0;
}
