/*
 * Fills the fixed table of default tab stops from one interval and marks the slots left over as
 * unused.
 */
#include "writer/host/default_tabs.h"

namespace pvword::fltexp {

void CFDefaultTabs::SetDefaultTabs(u32 interval) {
    m_interval = interval;
    size_t placed = 0;
    for (; placed < kDefaultTabCount; ++placed) {
        // The product is taken in 64 bits, so a huge interval cannot wrap round to a small
        // position.
        const u64 position = u64{interval} * (placed + 1);
        if (position == 0 || position >= TabStop::kUnusedPosition) break;
        m_stops[placed] = {TabStop::kLeft, static_cast<u16>(position)};
    }
    for (size_t empty = placed; empty < kDefaultTabCount; ++empty)
        m_stops[empty] = {TabStop::kLeft, TabStop::kUnusedPosition};
    if (placed == 0) m_interval = 0;
}

}  // namespace pvword::fltexp
