#pragma once

#include <functional>

#include "platform/base/types.h"

namespace pvword::test {

// Runs the import with its n-th allocation failing, for n = 1, 2, ... until none fails: each failure must be told as
// out of memory with an empty slot and nothing left allocated, and the full run must succeed.
void ExpectEachFailedAllocationToFailCleanly(const std::function<u16(u64& slot)>& import);

}  // namespace pvword::test
