#pragma once

#include "common/buffer.h"
#include "platform/ole/presentation_cache.h"

namespace pvword {

// The object's first DIB presentation drawn into a Windows metafile of its size in pixels, written into `out`
// (resized to the metafile's size, contents not kept); returns that size. 0, and `out` untouched, when the object
// has no DIB presentation or its bitmap is not one that can be drawn (see ParseDib).
u32 DibToWmf(const PresentationCache& object, CFBuffer& out);

}  // namespace pvword
