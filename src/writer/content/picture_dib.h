#pragma once

#include <optional>

#include "platform/base/containers.h"
#include "platform/graphics/dib.h"

namespace pvword::fltexp {

// A 32-bit DIB (BI_RGB, or BI_BITFIELDS with its masks scaled to 0..255) as a packed 24-bit one with a new
// 40-byte header and rows padded to 4 bytes, since OfficeArt readers do not all take 32-bit bitmaps. None for any
// other bitmap.
std::optional<Bytes> Dib32To24(const DibView& dib);

}  // namespace pvword::fltexp
