#pragma once

#include "reader/text/text_part.h"

namespace pvword {

// Merges the parts of one header or footer into one, pairwise from the front: a host section holds one block per
// story. A pair that would reach 65535 characters is not merged; the list then keeps its first part only.
void MergeTextParts(Vector<TextPart>& parts);

// One block holding the text, runs, formats, objects, tables and records of both, the second after the first.
HostTextBlock MergeBlocks(const HostTextBlock& a, const HostTextBlock& b);

}  // namespace pvword
