// Reads every input as the stream of a property set, as each of the sets that the reader looks for.
#include "platform/storage/property_set.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const pvword::ByteSpan stream(data, size);
    for (const pvword::FormatId& id :
         {pvword::kSummaryInformation, pvword::kDocSummaryInformation, pvword::kUserDefinedProperties}) {
        try {
            pvword::ParsePropertySection(stream, id);
        } catch (const pvword::CFError&) {
            // refused with a code
        }
    }
    return 0;
}
