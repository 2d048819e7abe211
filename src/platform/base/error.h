#pragma once

#include "platform/base/types.h"
#include "pvword/pvword.h"

namespace pvword {

enum class ErrorCode : u32 {
    kNone = PV_OK,
    kNotADocument = PV_ERROR_NOT_A_DOCUMENT,
    kDamaged = PV_ERROR_DAMAGED,
    kOutOfMemory = PV_ERROR_OUT_OF_MEMORY,
    kRead = PV_ERROR_READ,
    kWrite = PV_ERROR_WRITE,
    kCompoundFile = PV_ERROR_COMPOUND_FILE,
    kUnsupported = PV_ERROR_UNSUPPORTED,
    kInternal = PV_ERROR_INTERNAL,
    kVersion = PV_ERROR_VERSION,
    kEncrypted = PV_ERROR_ENCRYPTED,
};

// The filter's one exception besides std::bad_alloc. The call frame turns both into the code that the host gets.
struct CFError {
    ErrorCode code;
};

[[noreturn]] void ThrowError(ErrorCode code);

inline void Require(bool condition, ErrorCode code) {
    if (!condition) [[unlikely]] {
        ThrowError(code);
    }
}

}  // namespace pvword
