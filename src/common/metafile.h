#pragma once

#include "common/msdoc/colour.h"
#include "platform/base/containers.h"

// Two ready-made Windows metafiles ([MS-WMF]) that stand in for pictures the filter cannot carry over.
namespace pvword {

// A rectangle over the whole extent, drawn with the default pen and brush (58 bytes).
Bytes MakeRectangleWmf(u16 width, u16 height);

// The whole extent filled with the colour (76 bytes).
Bytes MakeFilledWmf(u16 width, u16 height, Colorref color);

// A metafile that stretches the device-independent bitmap over an extent of its own size: a packed DIB, as the
// clipboard holds one (BITMAPINFOHEADER, colour table, bits). Empty when the bitmap is not a whole DIB.
Bytes DibToWmf(ByteSpan dib);

}  // namespace pvword
