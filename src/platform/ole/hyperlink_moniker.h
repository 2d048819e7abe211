#pragma once

#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"

// The parts of a stored hyperlink object ([MS-OSHARED] 2.3.7): its strings and the moniker that names its address.
namespace pvword {

// [MS-OSHARED] 2.3.7.9 HyperlinkString: a u32 count of UTF-16 units that includes the terminating NUL, then the
// units. False when they run past the bytes.
bool ReadHyperlinkString(ByteReader& reader, WString& text);
void WriteHyperlinkString(ByteWriter& writer, WStringView text);

// [MS-OSHARED] 2.3.7.2 HyperlinkMoniker: a class id and the moniker's data. A URL moniker gives its URL, a file
// moniker its path after one "..\" for each parent directory it counts. False for the other kinds of moniker, which
// name no address by themselves, and for data that runs past the bytes.
bool ReadHyperlinkMoniker(ByteReader& reader, WString& address);

// A URL moniker for an address with a scheme or a relative reference with '/' and no '\', else a file moniker.
void WriteHyperlinkMoniker(ByteWriter& writer, WStringView address);

// A URL with a scheme of two letters or more, a drive path or a UNC path.
bool IsAbsoluteAddress(WStringView address);

}  // namespace pvword
