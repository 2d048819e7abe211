#pragma once

#include <ostream>

#include "platform/base/types.h"

namespace pvtool {

// Writes the main text of a document block as UTF-8: its parts one after another, a line for each paragraph and each
// line break, a form feed for each page break. The marks that stand for objects and fields are left out. A block
// that does not hold together is refused before anything is written.
void WriteMainText(pvword::ByteSpan block, std::ostream& out);

}  // namespace pvtool
