/*
 * Checks each listed day of each alarm and stops at the first that is due; the weekday and time
 * are passed in, and localNow supplies them from the system clock.
 */
#include "server/players/YVPlayerAlarms.h"

#include <ctime>
#include <string>

#include "platform/foundation/ValueAccess.h"

namespace yarvo {

namespace {

constexpr int32_t kDay = 86400;

}  // namespace

bool YVPlayerAlarms::anyDue(const Value& alarms, int32_t weekday, int32_t now) {
  if (!alarms.is_array()) return false;
  for (const Value& alarm : alarms) {
    const auto days = stringForKey(alarm, "dow");
    if (!days || !alarm.is_object() || !alarm["dow"].is_string()) continue;
    const int64_t time = intForKey(alarm, "time");
    size_t start = 0;
    while (start <= days->size()) {
      const size_t comma = days->find(',', start);
      const std::string day = days->substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      // The second modulo keeps the offset in 0 to 6: on Saturday (6), day 0 gives -6, then 1.
      const int32_t offset = ((leadingInt32(day) - weekday) % 7 + 7) % 7;
      // Tomorrow needs a time below now: at 28800, 25200 gives 82800 and passes, 30000 gives 87600
      // and fails.
      if (!day.empty() && offset <= 1 && time + int64_t{offset} * kDay - now <= kDay - 1) return true;
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  return false;
}

void YVPlayerAlarms::localNow(int32_t& weekday, int32_t& secondsAfterMidnight) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  weekday = local.tm_wday;
  secondsAfterMidnight = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

}  // namespace yarvo
