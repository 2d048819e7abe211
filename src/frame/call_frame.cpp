/*
 * Rethrows the exception being handled so that it can be sorted by type; called outside a catch
 * handler, the bare throw terminates the process.
 */
#include "frame/call_frame.h"

namespace pvword::call_frame {

ErrorCode CodeOfCurrentException() noexcept {
    try {
        throw;
    } catch (const CFError& error) {
        return error.code;
    } catch (const std::bad_alloc&) {
        return ErrorCode::kOutOfMemory;
    } catch (...) {
        return ErrorCode::kInternal;
    }
}

}  // namespace pvword::call_frame
