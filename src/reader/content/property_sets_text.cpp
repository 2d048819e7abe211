/*
 * Hands the bytes and code page to MultiByteToWString and returns its result.
 */
#include "common/code_page.h"
#include "reader/content/property_sets.h"

namespace pvword {

bool NarrowPropertyText(WString& out, ByteSpan bytes, u32 codePage) { return MultiByteToWString(out, bytes, codePage); }

}  // namespace pvword
