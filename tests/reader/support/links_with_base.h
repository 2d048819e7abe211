#pragma once

#include "pvword/pvword.h"
#include "reader/content/hyperlinks.h"
#include "reader/input/caller_params.h"

namespace pvword::test {

// Hyperlinks resolved as the host asks: against its hyperlink base, in a document without a location of its own.
class LinksWithBase {
public:
    explicit LinksWithBase(const char16_t* base);
    LinksWithBase(const LinksWithBase&) = delete;
    LinksWithBase& operator=(const LinksWithBase&) = delete;

    const CFHyperlinks& Links() const { return m_links; }

private:
    FilterParams m_params{};
    CFCallerParameters m_caller;
    CFHyperlinks m_links;
};

}  // namespace pvword::test
