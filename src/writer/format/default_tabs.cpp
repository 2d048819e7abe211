/*
 * Lays the host's stops at multiples of one interval and recognises such stops again.
 */
#include "writer/format/default_tabs.h"

namespace pvword::fltexp {

void DefaultTabs::Set(u32 interval) {
    m_interval = interval;
    m_stops.fill(TabSetting{});
    for (size_t k = 0; k < kHostTabStops; ++k) {
        const u64 position = u64{interval} * (k + 1);
        // An interval of 3000 gives ten stops, the last at 30000; the remaining ones keep their
        // empty setting.
        if (position == 0 || position >= kNoTabPosition) {
            // Only a first stop out of range clears the interval, and IsDefaultStop tests for that
            // 0 before it divides.
            if (k == 0) m_interval = 0;
            return;
        }
        m_stops[k] = {u8(TabKind::kLeft), static_cast<u16>(position)};
    }
}

bool DefaultTabs::IsDefaultStop(const TabSetting& stop, u32 previousPosition) const {
    return m_interval != 0 && stop.kind == u8(TabKind::kLeft) && stop.position % m_interval == 0 &&
           stop.position <= previousPosition + m_interval;
}

}  // namespace pvword::fltexp
