/*
 * Parses the bitmap and draws it into a metafile of its own; `out` is resized only after all
 * checks have passed, including that the size fits in 32 bits.
 */
#include "common/dib_to_wmf.h"

#include "platform/graphics/dib_metafile.h"

namespace pvword {

u32 DibToWmf(const PresentationCache& object, CFBuffer& out) {
    const Presentation* presentation = object.Find(ClipboardFormat::kDib);
    if (!presentation) return 0;
    const auto dib = ParseDib(presentation->data);
    if (!dib) return 0;
    const auto metafile = DrawDibToWmf(*dib);
    if (!metafile || metafile->size() > UINT32_MAX) return 0;
    const auto size = static_cast<u32>(metafile->size());
    out.Resize(size, resize::kDiscard);
    CopyBytes(out.MutableSpan(), *metafile);
    return size;
}

}  // namespace pvword
