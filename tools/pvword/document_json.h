#pragma once

#include "block_json.h"

namespace pvtool {

// The whole HostDocumentBlock. A block that the parser refuses throws the filter's CFError.
Json DocumentJson(pvword::ByteSpan block, unsigned depth = 0);

}  // namespace pvtool
