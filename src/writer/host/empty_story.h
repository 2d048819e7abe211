#pragma once

#include "platform/base/types.h"

namespace pvword::fltexp {

// A text block with no characters, one run in Arial and one paragraph with tab stops every 1134 twips. A story
// made of it is present but shows nothing: it stops a header or footer from running on from the section before.
ByteSpan EmptyHostTextBlock();

// True for no story at all and for the empty one.
bool IsEmptyStory(ByteSpan story);

}  // namespace pvword::fltexp
