/*
 * Checks that SetDefaultTabs writes multiples of the interval until the table is full or the next
 * position is too large, and marks the rest unused.
 */
#include "writer/host/default_tabs.h"

#include <gtest/gtest.h>

namespace pvword::fltexp {
namespace {

struct TabCase {
    u32 interval;
    u32 storedInterval;
    size_t realStops;
    u16 lastRealPosition;
};

TEST(DefaultTabs, StopsUpToTheLimitThenEmptyOnes) {
    // 1134 gives 14 stops although a fifteenth, 17010, would be in range; 2400 ends at 13, since
    // 14 * 2400 = 33600 is too far. At 40000 not even the first fits, and the interval is stored
    // as 0.
    for (const TabCase& row : {TabCase{1134, 1134, 14, 15876}, TabCase{2400, 2400, 13, 31200}, TabCase{40000, 0, 0, 0},
                               TabCase{0, 0, 0, 0}, TabCase{32766, 32766, 1, 32766}}) {
        CFDefaultTabs tabs;
        tabs.SetDefaultTabs(row.interval);
        EXPECT_EQ(tabs.Interval(), row.storedInterval) << row.interval;
        for (size_t at = 0; at < kDefaultTabCount; ++at) {
            const TabStop& stop = tabs.Stops()[at];
            EXPECT_EQ(stop.kind, TabStop::kLeft);
            if (at < row.realStops) {
                EXPECT_EQ(stop.position, row.interval * (at + 1)) << row.interval;
            } else {
                EXPECT_EQ(stop.position, TabStop::kUnusedPosition) << row.interval;
            }
        }
        if (row.realStops > 0) {
            EXPECT_EQ(tabs.Stops()[row.realStops - 1].position, row.lastRealPosition);
        }
    }
}

}  // namespace
}  // namespace pvword::fltexp
