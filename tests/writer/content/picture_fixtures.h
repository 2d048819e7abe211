#pragma once

#include "hostblock/document_block.h"
#include "writer/content/office_art_records.h"

// Host picture items, and what the writer put in "Data" for them.
namespace pvword::fltexp::test {

// A picture payload of the kind ("png", "wmf", ...) holding the data.
Bytes PicturePayload(std::string_view kind, ByteSpan data, u16 scale = 100);

// A WMF payload's data: a placeable header of the bounds and units per inch, then the bits.
Bytes PlaceableWmf(ByteSpan bits, i16 right, i16 bottom, u16 unitsPerInch);

// A picture item of the size in twips.
HostItem PictureItem(Bytes payload, u16 width = 1440, u16 height = 720);

// The host's payload of a picture that only names its file.
Bytes LinkPayload(std::string_view ansi, WStringView file);

// A document of one part "A", the object character, "B", with the item in its object table.
HostDocument DocumentWithObject(HostItem item);

// An embedded object's compound file of the equation class: a stream "Contents" and, when given, a metafile
// presentation of its content (2540 x 1270 hundredths of a millimetre).
Bytes ObjectStorage(ByteSpan contents, ByteSpan metafile = {});

// An object item of 1440 x 720 twips whose payload frames the storage as the host does.
HostItem OleItem(ByteSpan storage);

// A valid PNG file of one red row of `width` pixels.
Bytes RedPng(u32 width);

// Bytes that no compressor makes smaller.
Bytes NoiseBytes(size_t count);

// One OfficeArt record found in a run of records, with its body.
struct FoundRecord {
    ArtRecordHeader header;
    ByteSpan body;
};

// The records one level down from the start of `bytes`, containers entered; stops at the first one that does not fit.
Vector<FoundRecord> WalkRecords(ByteSpan bytes);

}  // namespace pvword::fltexp::test
