#pragma once

#include "platform/base/types.h"

namespace pvword {

// What an OLE 1 object is read from and written to while it is converted to or from a storage: the converter asks
// for bytes and hands bytes on, and is told by the counts how much went through.
class OleStreamPort {
public:
    virtual u32 Get(MutableByteSpan into) = 0;
    virtual u32 Put(ByteSpan bytes) = 0;

protected:
    ~OleStreamPort() = default;
};

}  // namespace pvword
