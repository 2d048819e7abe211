/*
 * Throws the filter's errors.
 */
#include "platform/base/error.h"

namespace pvword {

void ThrowError(ErrorCode code) { throw CFError{code}; }

// No case needs a break, because ThrowError does not return.
void ThrowHResult(StorageResult result, ErrorCode code) {
    switch (result) {
        case StorageResult::kOutOfMemory: ThrowError(ErrorCode::kOutOfMemory);
        case StorageResult::kFileAlreadyExists: ThrowError(ErrorCode::kNotADocument);
        default: ThrowError(code);
    }
}

}  // namespace pvword
