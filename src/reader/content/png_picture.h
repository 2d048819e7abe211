#pragma once

#include <optional>

#include "platform/base/containers.h"
#include "platform/graphics/dib.h"

// PNG pictures (the Portable Network Graphics format, [RFC 2083]) as OfficeArt PNG BLIPs hold them. A picture is
// passed on to the host as it is stored and only needs its header; an embedded object needs a metafile as its
// presentation, for which the image is decoded into a DIB. The decoder knows the subset that pictures of objects
// use: greyscale of 1, 2, 4 and 8 bits, palette images of 1, 2, 4 and 8 bits and truecolour of 8 bits per sample,
// without interlace; 2-bit images become 4-bit DIBs.
namespace pvword {

class CFThreadRecord;

struct PngImage {
    Bytes dib;                     // a packed DIB: BITMAPINFOHEADER, colour table and the rows bottom-up, for ParseDib
    Vector<PaletteEntry> palette;  // for the images of 8 bits or less: the colours of the colour table
    u32 pixelsPerMetreX = 0;       // from pHYs; 0: unknown
    u32 pixelsPerMetreY = 0;
};

struct PngReading {
    bool headerFirst = false;  // the signature, then IHDR as the first chunk
    std::optional<PngImage> image;
};

// Walks the chunks. Without `decode` the walk ends at IHDR; with it the image is decoded when it lies within the
// subset. The thread record is handed to the DEFLATE decoder for its tables.
PngReading ReadPng(ByteSpan data, bool decode, CFThreadRecord* threadRecord = nullptr);

}  // namespace pvword
