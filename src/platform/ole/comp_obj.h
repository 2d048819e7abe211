#pragma once

#include <optional>

#include "platform/base/containers.h"

// [MS-OLEDS] 2.3.8 CompObjStream: the "\1CompObj" stream, in which an object's storage names its class.
namespace pvword {

struct CompObj {
    String userType;         // the name that a user is shown, such as "Microsoft Equation 3.0"
    String clipboardFormat;  // the object's own clipboard format by name; empty when none
    String progId;           // such as "Equation.3"; empty when none
};

// None when the stream is shorter than its fixed header or a string runs past the end. The Unicode part that may
// follow is not needed for these names.
std::optional<CompObj> ParseCompObj(ByteSpan stream);
Bytes SerialiseCompObj(const CompObj& compObj);

}  // namespace pvword
