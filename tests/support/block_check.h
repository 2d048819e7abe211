#pragma once

#include <string>

#include "platform/base/types.h"

namespace pvword::test {

// What a host may count on in every block that the reader hands back, beyond what its own parser refuses: paragraph
// runs that tile the text, character runs that cover it without gaps, one inline item for each object character,
// items of the known types, and nested documents that hold to the same. Empty when the block holds to all of it, else
// the first contradiction found.
std::string ContradictionIn(ByteSpan hostDocument);

}  // namespace pvword::test
