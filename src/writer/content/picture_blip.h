#pragma once

#include <optional>

#include "platform/base/containers.h"
#include "writer/content/md4.h"

// A host picture item's payload, and the OfficeArt BLIP ([MS-ODRAW] 2.2.23) that the writer stores it as.
namespace pvword::fltexp {

// What a picture payload holds; the spans point into it.
struct HostPicture {
    std::string_view kind;  // "emf", "wmf", "pct", "jpg", "png", "bmp"; empty for a named picture
    ByteSpan ansiName;      // a linked file's name in the document's code page
    ByteSpan data;          // after the name field: the picture, or the link record of a named picture
    u16 scaleX = 100;       // percent
    u16 scaleY = 100;
};

// None when the payload is shorter than a header with its name field.
std::optional<HostPicture> ReadHostPicture(ByteSpan payload);

// The size at which the picture is shown, in twips.
struct PictureSize {
    u32 width = 0;
    u32 height = 0;
};

// A picture in BLIP form. The record is its header, the uid, the tag byte or metafile header and, when
// `raw` is empty, the data; else the raw bytes follow the record as they stand.
struct Blip {
    u8 type = 0;  // [MS-ODRAW] MSOBLIPTYPE
    Md4Value uid{};
    Bytes record;
    ByteSpan raw;

    u32 Size() const { return static_cast<u32>(record.size() + raw.size()); }
};

// None for a kind that has no BLIP form ("pct" among them) or data that does not hold a whole picture of it.
std::optional<Blip> BuildBlip(const HostPicture& picture, PictureSize size);

// A Windows metafile without its placeable header as an uncompressed WMF BLIP of the extent given in hundredths
// of a millimetre, shown at the size in twips.
Blip BuildWmfBlip(ByteSpan metafile, u16 xExt, u16 yExt, PictureSize size);

}  // namespace pvword::fltexp
