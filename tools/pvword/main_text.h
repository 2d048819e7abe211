#pragma once

#include <string>

#include "platform/base/types.h"

namespace pvtool {

// The main text of a document block as UTF-8: its parts one after another, a line for each paragraph and each line
// break, a form feed for each page break. The marks that stand for objects and fields are left out.
std::string MainText(pvword::ByteSpan block);

}  // namespace pvtool
