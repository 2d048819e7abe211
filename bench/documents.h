#pragma once

#include "hostblock/document_block.h"

// Host documents made up for timing: nothing is read from disk, so the figures can be repeated anywhere.
namespace pvbench {

enum class Kind { kProse, kTables, kLinks, kPictures, kLetter };

const char* NameOf(Kind kind);

// A document of the kind; `scale` multiplies its length (a letter is always one page).
pvword::HostDocument MakeDocument(Kind kind, unsigned scale);

}  // namespace pvbench
