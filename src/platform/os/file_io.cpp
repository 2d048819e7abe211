/*
 * Reads, writes and seeks on POSIX descriptors, looping over partial transfers and interrupted
 * calls.
 */
#include "platform/os/file_io.h"

#include <unistd.h>

#include <cerrno>

namespace pvword {

std::optional<size_t> ReadFromFile(intptr_t file, MutableByteSpan into) {
    size_t count = 0;
    while (count < into.size()) {
        const ssize_t read = ::read(static_cast<int>(file), into.data() + count, into.size() - count);
        // End of file is no error: the caller gets a count smaller than the span, possibly 0.
        if (read == 0) break;
        if (read < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        count += static_cast<size_t>(read);
    }
    return count;
}

bool WriteToFile(intptr_t file, ByteSpan bytes) {
    size_t count = 0;
    while (count < bytes.size()) {
        const ssize_t written = ::write(static_cast<int>(file), bytes.data() + count, bytes.size() - count);
        if (written < 0 && errno == EINTR) continue;
        // Zero counts as failure too, since retrying without progress could loop forever. Bytes
        // written earlier stay written.
        if (written <= 0) return false;
        count += static_cast<size_t>(written);
    }
    return true;
}

std::optional<u64> SeekFile(intptr_t file, i64 offset, u32 origin) {
    // The origin goes to lseek unchanged, so callers' 0, 1 and 2 must equal these constants.
    static_assert(SEEK_SET == 0 && SEEK_CUR == 1 && SEEK_END == 2);
    const off_t position = ::lseek(static_cast<int>(file), offset, static_cast<int>(origin));
    if (position < 0) return std::nullopt;
    return static_cast<u64>(position);
}

}  // namespace pvword
