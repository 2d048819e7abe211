#pragma once

#include "pvword/pvword.h"

namespace pvword {

// Fills as much of the host's FilterInfo as its size field allows, up to the whole of it. A block that cannot be
// read, or written for that size, or whose size is below 4, is left as it is.
void WriteFilterInfo(FilterInfo* info) noexcept;

}  // namespace pvword
