#pragma once

#include <array>

#include "hostblock/format_records.h"

// The document's default tab stops. Paragraph properties leave out the tab stops that equal them.
namespace pvword::fltexp {

constexpr size_t kDefaultTabCount = 14;
// The interval of a new document, in twips (2 cm).
constexpr u32 kDefaultTabInterval = 1134;

using DefaultTabStops = std::array<TabStop, kDefaultTabCount>;

class CFDefaultTabs {
public:
    CFDefaultTabs() { SetDefaultTabs(kDefaultTabInterval); }

    // Stops at every multiple of the interval below TabStop::kUnusedPosition; an interval that yields none becomes 0.
    void SetDefaultTabs(u32 interval);

    u32 Interval() const { return m_interval; }
    const DefaultTabStops& Stops() const { return m_stops; }

private:
    u32 m_interval = 0;
    DefaultTabStops m_stops{};
};

}  // namespace pvword::fltexp
