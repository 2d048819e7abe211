#pragma once

#include "writer/format/property_state.h"

namespace pvword::fltexp {

// Word's default tab stops, as the host's fourteen stops: a paragraph whose stops are these has none of its own.
class DefaultTabs {
public:
    static constexpr u32 kStandardInterval = 1134;  // 2 cm

    DefaultTabs() { Set(kStandardInterval); }

    // Stops every interval while below 32767; an interval of 0, or one that reaches past that, switches them off.
    void Set(u32 interval);

    u32 Interval() const { return m_interval; }
    const TabSettings& Stops() const { return m_stops; }
    // A left stop on the interval's grid, at most one interval after the stop before it.
    bool IsDefaultStop(const TabSetting& stop, u32 previousPosition) const;

private:
    u32 m_interval = 0;
    TabSettings m_stops{};
};

}  // namespace pvword::fltexp
