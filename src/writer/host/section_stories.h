#pragma once

#include "platform/base/containers.h"
#include "writer/host/section.h"

// Which header and footer stories each section of the written document carries, so that every page shows what the
// host's sections showed, given that a Word section without a story of its own runs on with its predecessor's.
namespace pvword::fltexp {

// Settles the stories of the sections in place. `evenPages`: the document tells even from odd pages.
void SettleSectionStories(Vector<FE_SECTION>& sections, bool evenPages);

}  // namespace pvword::fltexp
