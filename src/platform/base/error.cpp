#include "platform/base/error.h"

namespace pvword {

void ThrowError(ErrorCode code) { throw CFError{code}; }

}  // namespace pvword
