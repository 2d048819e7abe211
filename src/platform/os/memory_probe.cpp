#include "platform/os/memory_probe.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <optional>

// Since Linux 5.14 the kernel can be asked to prepare the pages of a range for reading or for writing
// (MADV_POPULATE_READ, MADV_POPULATE_WRITE); it answers with an error, and without a fault, where the access would
// fault. That costs a microsecond. Older kernels do not know the advice, and are asked through the address space as
// the kernel lists it in /proc/self/maps: one line per mapping, in ascending order, each beginning "start-end perms",
// the addresses in hexadecimal and perms as "rwxp". Where there is no line there is no mapping. Without /proc nothing
// can be vouched for, and every range is reported bad. The list is dear to read in a process with many mappings, and
// reading it holds up other threads that map or unmap memory.
namespace pvword::os {
namespace {

u64 PageSize() {
    static const u64 size = static_cast<u64>(sysconf(_SC_PAGESIZE));
    return size;
}

bool KernelPreparesPages() {
    // The page of a variable of this module can be read; an old kernel rejects the advice even there.
    static const bool known = [] {
        static char probe;
        const auto page = reinterpret_cast<std::uintptr_t>(&probe) & ~(PageSize() - 1);
        return madvise(reinterpret_cast<void*>(page), PageSize(), MADV_POPULATE_READ) == 0;
    }();
    return known;
}

// Whether the kernel prepared the pages of the range; none when it does not know how.
std::optional<bool> PreparePages(u64 first, u64 end, bool forWriting) {
    if (!KernelPreparesPages()) return std::nullopt;
    const u64 page = PageSize();
    if (end > UINT64_MAX - page) return false;
    const u64 start = first & ~(page - 1);
    const u64 length = (end - start + page - 1) & ~(page - 1);
    const int advice = forWriting ? MADV_POPULATE_WRITE : MADV_POPULATE_READ;
    return madvise(reinterpret_cast<void*>(start), length, advice) == 0;
}

struct Mapping {
    u64 start;
    u64 end;
    bool readable;
    bool writable;
};

class MappingList {
public:
    MappingList() : m_file(open("/proc/self/maps", O_RDONLY | O_CLOEXEC)) {}
    ~MappingList() {
        if (m_file >= 0) close(m_file);
    }
    MappingList(const MappingList&) = delete;
    MappingList& operator=(const MappingList&) = delete;

    std::optional<Mapping> Next() {
        Mapping mapping{};
        mapping.start = Hex();
        mapping.end = Hex();
        mapping.readable = Byte() == 'r';
        mapping.writable = Byte() == 'w';
        const bool complete = !m_ended;
        SkipLine();
        return complete ? std::optional(mapping) : std::nullopt;
    }

    // The mapping that holds the address, or none when the address lies between mappings.
    std::optional<Mapping> Holding(u64 address) {
        for (std::optional<Mapping> mapping = Next(); mapping; mapping = Next()) {
            if (mapping->end > address) return mapping->start <= address ? mapping : std::nullopt;
        }
        return std::nullopt;
    }

private:
    // The next byte, or -1 at the end of the list (or when it cannot be read).
    int Byte() {
        if (m_at == m_length && !Refill()) return -1;
        return static_cast<unsigned char>(m_buffer[m_at++]);
    }

    bool Refill() {
        if (m_file < 0 || m_ended) return Ended();
        ssize_t count;
        do count = read(m_file, m_buffer, sizeof m_buffer);
        while (count < 0 && errno == EINTR);
        if (count <= 0) return Ended();
        m_length = static_cast<size_t>(count);
        m_at = 0;
        return true;
    }

    bool Ended() {
        m_ended = true;
        return false;
    }

    // Hexadecimal digits up to and including the character that ends them.
    u64 Hex() {
        u64 value = 0;
        for (int digit = Byte(); digit >= 0; digit = Byte()) {
            if (digit >= '0' && digit <= '9')
                value = value * 16 + static_cast<u64>(digit - '0');
            else if (digit >= 'a' && digit <= 'f')
                value = value * 16 + static_cast<u64>(digit - 'a' + 10);
            else
                break;
        }
        return value;
    }

    void SkipLine() {
        for (int next = Byte(); next >= 0 && next != '\n'; next = Byte()) {
        }
    }

    int m_file;
    char m_buffer[4096];
    size_t m_length = 0;
    size_t m_at = 0;
    bool m_ended = false;
};

bool IsBadRange(const void* start, u64 size, bool forWriting) {
    if (size == 0) return false;
    const u64 first = reinterpret_cast<std::uintptr_t>(start);
    if (first == 0 || size > UINT64_MAX - first) return true;
    const u64 end = first + size;
    if (const std::optional<bool> prepared = PreparePages(first, end, forWriting)) return !*prepared;
    MappingList mappings;
    std::optional<Mapping> mapping = mappings.Holding(first);
    for (;;) {
        if (!mapping || !mapping->readable || (forWriting && !mapping->writable)) return true;
        if (mapping->end >= end) return false;
        const u64 reached = mapping->end;
        mapping = mappings.Next();
        if (mapping && mapping->start != reached) return true;
    }
}

}  // namespace

bool IsBadReadRange(const void* start, u64 size) noexcept { return IsBadRange(start, size, false); }

bool IsBadWriteRange(const void* start, u64 size) noexcept { return IsBadRange(start, size, true); }

u64 ReadableBytesAt(const void* start) noexcept {
    const u64 address = reinterpret_cast<std::uintptr_t>(start);
    if (address == 0) return 0;
    MappingList mappings;
    const std::optional<Mapping> mapping = mappings.Holding(address);
    return mapping && mapping->readable ? mapping->end - address : 0;
}

}  // namespace pvword::os
