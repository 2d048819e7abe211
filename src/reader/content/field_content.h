#pragma once

#include "reader/content/bookmarks.h"
#include "reader/content/field_reader.h"
#include "reader/content/hyperlinks.h"

namespace pvword {

// The readers of a document's fields, hyperlinks and bookmarks, which the text walkers feed with what they meet.
struct CFFieldContent {
    CFFieldContent(CFFieldSink& sink, CWState& current, const CFFontTable& fonts, const CFCallerParameters& caller)
        : hyperlinks(caller), fields({sink, current, fonts, caller, hyperlinks}), bookmarks(sink) {}

    CFHyperlinks hyperlinks;
    CFFieldReader fields;
    CFBookmarks bookmarks;
};

}  // namespace pvword
