#pragma once

#include "common/msdoc/fib.h"
#include "platform/base/containers.h"
#include "platform/base/record.h"
#include "platform/storage/stream_bytes.h"
#include "reader/input/header_values.h"

namespace pvword {

// Reads the FIB at the start of the document stream. A Word 97-2003 FIB is read whole; for the older formats only
// the kind and the FibBase values are filled, and their own header readers go on from there.
DocumentHeader ReadFib(const StreamBytes& documentStream);

// Reads the Dop at its place in the table stream.
DocumentProperties ReadDop(ByteSpan tableStream, FcLcb dop);

}  // namespace pvword
