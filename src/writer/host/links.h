#pragma once

#include "common/url.h"
#include "platform/base/containers.h"

// The document's hyperlink base, against which the writer makes the host's link targets relative where they share
// its root, as Word stores them.
namespace pvword::fltexp {

class CFLinkBase {
public:
    // The base as the caller or the document record gives it; a base names a directory.
    void SetBase(WStringView base);

    const WString& Base() const { return m_base; }
    // The base as a local path with backslashes when it is one, else the URL itself; empty without a base.
    const WString& FileLocation() const { return m_fileLocation; }

    // Rewrites the target relative to the base when both lie on the same root (the same drive, server, or scheme
    // and host) and returns its length. `options` are those of ParseUrl for the target.
    u32 MakeRelativeLink(WString& target, u32 options) const;

private:
    WString m_base;
    UrlParts m_parts;
    WString m_local;  // the base as a path when it is a local one, "file" URLs included
    UrlParts m_localParts;
    WString m_fileLocation;
};

}  // namespace pvword::fltexp
