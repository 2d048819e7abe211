#include "platform/os/file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace pvword::os {
namespace {

// -1 for a handle that cannot be a descriptor, which every call then refuses.
int Descriptor(FileHandle file) { return file >= 0 && file <= INT_MAX ? static_cast<int>(file) : -1; }

int Whence(SeekOrigin origin) {
    switch (origin) {
        case SeekOrigin::kStart: return SEEK_SET;
        case SeekOrigin::kCurrent: return SEEK_CUR;
        case SeekOrigin::kEnd: return SEEK_END;
    }
    return -1;
}

bool IsDirectory(const char* path) {
    struct stat status {};
    return stat(path, &status) == 0 && S_ISDIR(status.st_mode);
}

const char* TemporaryDirectory() {
    const char* const chosen = std::getenv("TMPDIR");
    if (chosen && chosen[0] == '/' && IsDirectory(chosen)) return chosen;
    return IsDirectory("/tmp") ? "/tmp" : ".";
}

// Where the file system offers files that never had a name.
int CreateUnnamed(const char* directory) { return open(directory, O_TMPFILE | O_RDWR | O_CLOEXEC, 0600); }

// Elsewhere: a new file of a name of our own, created exclusively and at once removed again.
int CreateAndUnlink(const char* directory) {
    char name[PATH_MAX];
    const int length = std::snprintf(name, sizeof name, "%s/PVWXXXXXX", directory);
    if (length < 0 || static_cast<size_t>(length) >= sizeof name) return -1;
    const int file = mkostemp(name, O_CLOEXEC);
    if (file >= 0 && unlink(name) != 0) {
        close(file);
        return -1;
    }
    return file;
}

int CreateIn(const char* directory) {
    const int file = CreateUnnamed(directory);
    return file >= 0 ? file : CreateAndUnlink(directory);
}

// A write into a pipe or socket whose reader has gone raises SIGPIPE, which ends the host's process unless it handles
// the signal. While this lives the calling thread holds the signal back; one that the write raised is then taken off
// the thread again, so that the write only fails (EPIPE), as any other failed write does.
class SigpipeHeldBack {
public:
    SigpipeHeldBack() {
        sigemptyset(&m_sigpipe);
        sigaddset(&m_sigpipe, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        m_wasPending = sigismember(&pending, SIGPIPE) == 1;
        m_held = pthread_sigmask(SIG_BLOCK, &m_sigpipe, &m_previous) == 0;
    }
    ~SigpipeHeldBack() {
        if (!m_held) return;
        if (m_raised && !m_wasPending) {
            const timespec none{};
            while (sigtimedwait(&m_sigpipe, nullptr, &none) < 0 && errno == EINTR) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
    }
    SigpipeHeldBack(const SigpipeHeldBack&) = delete;
    SigpipeHeldBack& operator=(const SigpipeHeldBack&) = delete;

    void NoteFailure(int error) { m_raised = m_raised || error == EPIPE; }

private:
    sigset_t m_sigpipe{};
    sigset_t m_previous{};
    bool m_wasPending = false;
    bool m_held = false;
    bool m_raised = false;
};

}  // namespace

std::optional<u64> Seek(FileHandle file, i64 offset, SeekOrigin origin) noexcept {
    const off_t position = lseek(Descriptor(file), offset, Whence(origin));
    if (position < 0) return std::nullopt;
    return static_cast<u64>(position);
}

std::optional<u64> FileSize(FileHandle file) noexcept {
    struct stat status {};
    if (fstat(Descriptor(file), &status) != 0) return std::nullopt;
    return static_cast<u64>(status.st_size);
}

std::optional<size_t> ReadBytes(FileHandle file, MutableByteSpan into) noexcept {
    size_t done = 0;
    while (done < into.size()) {
        const ssize_t count = read(Descriptor(file), into.data() + done, into.size() - done);
        if (count == 0) break;
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return std::nullopt;
        done += static_cast<size_t>(count);
    }
    return done;
}

bool WriteBytes(FileHandle file, ByteSpan bytes) noexcept {
    SigpipeHeldBack sigpipe;
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t count = write(Descriptor(file), bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) {
            sigpipe.NoteFailure(errno);
            return false;
        }
        done += static_cast<size_t>(count);
    }
    return true;
}

bool TruncateAtPosition(FileHandle file) noexcept {
    const std::optional<u64> position = Seek(file, 0, SeekOrigin::kCurrent);
    return position && ftruncate(Descriptor(file), static_cast<off_t>(*position)) == 0;
}

std::optional<ScratchFile> ScratchFile::Create() noexcept {
    int file = CreateIn(TemporaryDirectory());
    if (file < 0) file = CreateIn(".");
    if (file < 0) return std::nullopt;
    return ScratchFile(file);
}

ScratchFile& ScratchFile::operator=(ScratchFile&& other) noexcept {
    std::swap(m_file, other.m_file);
    return *this;
}

ScratchFile::~ScratchFile() {
    if (m_file != kNoFile) close(Descriptor(m_file));
}

}  // namespace pvword::os
