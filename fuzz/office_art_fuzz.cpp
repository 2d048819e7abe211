// Reads every input as the drawing records of a Word 97 document without the document around them, then looks up
// each shape's anchor and each picture of the store as the walker would. The input is the drawing container, the
// main-text anchors and the header anchors, each after its length in four bytes; the rest is the WordDocument stream
// that holds the pictures of the store.
#include "counted_input.h"
#include "reader/content/office_art.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pvword::ByteSpan input(data, size);
    pvword::OfficeArtSources sources;
    sources.dggInfo = pvword::fuzz::TakeCounted(input);
    sources.anchorsMain = pvword::fuzz::TakeCounted(input);
    sources.anchorsHeaders = pvword::fuzz::TakeCounted(input);
    sources.document = pvword::StreamBytes(input);
    sources.layoutInCell = size % 2 == 1;
    pvword::CFOfficeArt art;
    art.Read(sources, nullptr);
    if (!art.On()) return 0;
    for (const pvword::FI_SHAPE& shape : art.Shapes()) {
        pvword::CFBlipEntry entry;
        art.ReadFbse(entry, shape.blipIndex);
    }
    for (uint32_t cp = 0; cp < 64; ++cp) {
        art.ShapeAt(false, cp);
        art.ShapeAt(true, cp);
    }
    return 0;
}
