#pragma once

#include "platform/base/containers.h"
#include "platform/base/types.h"

// The document's hyperlinks as the user-defined property "_PID_HLINKS" stores them: a VecVtHyperlink of
// [MS-OSHARED] 2.3.5, collected while the text is written.
namespace pvword::fltexp {

// [MS-OSHARED] 2.3.4 dwInfo: what kind of link an entry stands for.
enum class HyperlinkKind : u32 {
    kLinkedPicture = 1,
    kField = 5,
};

class CFHyperlinkProperties {
public:
    CFHyperlinkProperties();

    // Both parts empty is an internal error: the callers never produce such a link.
    void AddHyperlinkProperty(WStringView address, WStringView location, HyperlinkKind kind);

    u32 Count() const { return m_fields + m_linkedPictures; }

    // The blob with its element count filled in; empty when no link was added.
    Bytes Blob() const;

private:
    Bytes m_blob;
    u32 m_fields = 0;
    u32 m_linkedPictures = 0;
};

}  // namespace pvword::fltexp
