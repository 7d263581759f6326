/*
 * Reads the steady clock in whole nanoseconds, so the conversions return their argument unchanged;
 * the frequency and both conversions must change together if the tick ever does.
 */
#include "platform/audio/HostTime.h"

#include <chrono>

namespace yarvo::platform::audio {

uint64_t currentHostTime() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

double hostClockFrequency() { return 1e9; }

uint64_t hostTimeToNanos(uint64_t hostTime) { return hostTime; }

uint64_t nanosToHostTime(uint64_t nanos) { return nanos; }

}  // namespace yarvo::platform::audio
