#pragma once

#include <optional>

#include "platform/base/containers.h"

namespace pvword {

// An enhanced metafile ([MS-EMF]) turned into a Windows metafile ([MS-WMF]) for playback in MM_ANISOTROPIC: the
// records that draw (pens, brushes, fonts, lines, polygons, curves, rectangles, ellipses, arcs, text, bitmaps, paths)
// are translated with the EMF's window, viewport and world transforms applied to their coordinates, and the EMF
// itself rides along in the comment escapes that [MS-WMF] has for it (META_ESCAPE, ENHANCED_METAFILE), so that a reader
// that knows EMF can take the original. The WMF's window is the EMF's frame in the units of its reference device,
// scaled down where that does not fit in 16 bits.
//
// None when the bytes are no EMF: no EMR_HEADER with the " EMF" signature first, or a record that runs past the end
// or is not a multiple of 4 bytes long. Records that the WMF has no equivalent for are left out.
std::optional<Bytes> EmfToWmf(ByteSpan emf);

}  // namespace pvword
