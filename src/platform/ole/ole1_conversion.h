#pragma once

#include <optional>

#include "platform/base/containers.h"
#include "platform/base/error.h"
#include "platform/storage/compound_file_writer.h"
#include "platform/storage/ole_stream_port.h"

// An OLE 1 object ([MS-OLEDS] 2.2 OLE1.0 Format Structures) converted into the storage that an OLE 2 object keeps.
namespace pvword {

// The picture that an OLE 1 object carries, as it was stored.
struct Ole1Presentation {
    enum class Kind { kMetafile, kDib, kBitmap } kind = Kind::kMetafile;
    i32 width = 0;  // hundredths of a millimetre
    i32 height = 0;
    Bytes data;  // a Windows metafile without placeable header, a packed DIB, or a [MS-WMF] Bitmap16 object
};

struct Ole1Conversion {
    StorageResult result = StorageResult::kOk;
    std::optional<Ole1Presentation> presentation;
};

// Reads one OLE 1 object from the port and writes into the storage the streams of [MS-OLEDS] 2.3: for an embedded
// object "\1Ole", "\1CompObj" naming its class, and "\1Ole10Native" with its native data; the storage's class id
// comes from the table of well-known classes (null for another class). A linked object keeps only its class and
// its picture: its link is never followed, so the storage holds a copy that nothing updates. The presentation is
// handed back, not cached in the storage. A header or length that the bytes do not hold gives kDamaged and writes
// nothing; memory grows only with the bytes that arrive, whatever a length claims.
Ole1Conversion ConvertOle1ToStorage(OleStreamPort& source, WriterStorage& destination);

}  // namespace pvword
