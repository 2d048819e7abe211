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

// What the compound-file layer reports when an operation on a storage or stream fails.
enum class StorageResult : u32 {
    kOk,
    kOutOfMemory,        // no room for the storage's own structures
    kFileAlreadyExists,  // an element of that name exists and was not to be replaced
    kFileNotFound,       // no element of that name
    kInvalidHeader,      // the bytes are not a compound file
    kDamaged,            // a sector chain, directory entry or size runs out of range
    kReadFault,          // the bytes under the storage could not be read
    kWriteFault,         // the bytes under the storage could not be written
};

// Turns a failed storage result into the error of the operation that failed (the code given), except that a lack of
// memory is always kOutOfMemory and a name that exists already is always kNotADocument.
[[noreturn]] void ThrowHResult(StorageResult result, ErrorCode code);

inline void Require(bool condition, ErrorCode code) {
    if (!condition) [[unlikely]] {
        ThrowError(code);
    }
}

}  // namespace pvword
