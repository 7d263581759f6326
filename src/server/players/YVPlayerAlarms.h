#pragma once

#include <cstdint>

#include "platform/foundation/Value.h"

namespace yarvo {

// Whether one of a player's enabled alarms is due: it goes off today after
// or before now, or tomorrow before this time of day. Pure; any thread.
class YVPlayerAlarms final {
 public:
  // alarms: the reply's "alarms_loop" (entries with "dow", comma-separated
  // days 0 Sunday to 6 Saturday, and "time", seconds after midnight);
  // weekday: today, 0 Sunday to 6 Saturday; now: seconds after local
  // midnight. Days are counted forward across the week's end, so on a
  // Saturday a Sunday alarm is tomorrow's.
  static bool anyDue(const Value& alarms, int32_t weekday, int32_t now);
  // Today's weekday and the seconds after midnight, in local time.
  static void localNow(int32_t& weekday, int32_t& secondsAfterMidnight);

  YVPlayerAlarms() = delete;
};

}  // namespace yarvo
