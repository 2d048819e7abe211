#pragma once

#include <optional>
#include <span>

#include "platform/base/containers.h"
#include "platform/graphics/dib.h"

namespace pvword {

// A Windows metafile that draws the whole DIB over a window of its size in pixels: window origin (0, 0), window
// extent width x height, stretch mode COLORONCOLOR, and one META_STRETCHDIB of the bitmap (DIB_RGB_COLORS, SRCCOPY).
// A palette, when given, is created, selected and realised before the bitmap is drawn and deleted after it. None
// when the bitmap is wider or higher than metafile coordinates reach (32767).
std::optional<Bytes> DrawDibToWmf(const DibView& dib, std::span<const PaletteEntry> palette = {});

}  // namespace pvword
