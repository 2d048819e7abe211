#pragma once

#include "hostblock/host_text_block.h"

namespace pvword::test {

// A block of the text in one character and one paragraph format, a paragraph ending at each U+000A and the last at
// the terminator, as the reader makes them.
HostTextBlock PlainBlock(WStringView text);

}  // namespace pvword::test
