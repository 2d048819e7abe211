#pragma once

#include <optional>

#include "platform/base/containers.h"
#include "platform/storage/class_id.h"

// The persisted hyperlink object ([MS-OSHARED] 2.3.7.1 Hyperlink Object) as Word stores it with a HYPERLINK field
// ([MS-DOC] HFD): the class id of the standard hyperlink, then the object. Data only: a link that is read or written
// here is never followed, and no file or address that it names is touched.
namespace pvword {

// {79EAC9D0-BAF9-11CE-8C82-00AA004BA90B}
constexpr ClassId kStdHlinkClassId =
    ClassId::Of(0x79EAC9D0, 0xBAF9, 0x11CE, {0x8C, 0x82, 0x00, 0xAA, 0x00, 0x4B, 0xA9, 0x0B});

struct HyperlinkObject {
    // The address as its moniker names it: a URL moniker's URL; a file moniker's path, Unicode where it has the
    // extension, after one "..\" for each parent directory it counts; a moniker saved as a string. Empty: none.
    WString target;
    WString location;  // the place in the target, such as a bookmark; empty: none
    WString displayName;
    WString frameName;
};

// Reads the class id and the object after it. None when the class id is another one, the stream version is not 2,
// the moniker is of a kind that has no address (composite, item, anti) or a length runs past the end.
std::optional<HyperlinkObject> ReadHyperlinkObject(ByteSpan bytes);

// The class id and the object for an address and a location, either of which may be empty: a URL moniker for an
// address with a scheme ("http:", "mailto:", ...) or a relative reference written with '/', else a file moniker,
// absolute for a drive or UNC path and relative otherwise, with its leading "..\" counted as parent directories.
Bytes WriteHyperlinkObject(WStringView address, WStringView location);

}  // namespace pvword
