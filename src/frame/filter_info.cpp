#include "frame/filter_info.h"

#include <algorithm>
#include <cstring>

#include "platform/base/types.h"
#include "platform/os/memory_probe.h"

namespace pvword {
namespace {

static_assert(sizeof(FilterInfo) == 56);

// The values other than the size and the two interface versions are the host's to interpret.
constexpr FilterInfo kFilterInfo = {
    .size = sizeof(FilterInfo),
    .importVersion = PV_INTERFACE_VERSION,
    .exportVersion = PV_INTERFACE_VERSION,
    .hostValue = 1,
    .hostWords = {1, 0, 31, 417, 300},
    .reserved = {},
};

}  // namespace

void WriteFilterInfo(FilterInfo* info) noexcept {
    if (os::IsBadReadRange(info, sizeof(u32))) return;
    u32 room;
    std::memcpy(&room, info, sizeof room);
    const u32 size = std::min<u32>(room, sizeof(FilterInfo));
    if (size < sizeof(u32) || os::IsBadWriteRange(info, size)) return;
    FilterInfo written = kFilterInfo;
    written.size = size;
    std::memcpy(info, &written, size);
}

}  // namespace pvword
