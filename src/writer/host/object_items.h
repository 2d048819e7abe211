#pragma once

#include "hostblock/string_pool.h"
#include "platform/base/types.h"

// What the writers of pictures, objects and drawings ask of the host's object items.
namespace pvword::fltexp {

// The payloads of embedded objects begin with a header of the host's own. The first payload that is framed like
// one decides whether this host writes that header at all.
class CFObjectItemCheck {
public:
    // Where the object's nested data begins in the payload, or 0 when the payload does not carry the header.
    u32 CheckObjectItemHeader(ByteSpan payload);

private:
    bool m_checked = false;
    bool m_hostHasHeader = false;
};

// The names of the document's drawing objects, each unique; a name that is taken, empty or in the form that the
// writer keeps for its own names gets a numbered prefix.
class CFObjectNames {
public:
    u32 UniqueObjectName(WStringView name);
    const CFStringPool& Pool() const { return m_pool; }

private:
    u32 AddIfNew(WStringView name);

    CFStringPool m_pool;
    u32 m_counter = 0;
};

}  // namespace pvword::fltexp
