#pragma once

#include "hostblock/document_block.h"

namespace pvword::test {

// A host document with a bit of everything: a link, a page number, a picture and an embedded object in one
// paragraph, then a table of two rows.
HostDocument RichDocument();

}  // namespace pvword::test
