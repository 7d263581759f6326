/*
 * Clamps the time to what the cast to long can hold, and picks the format before dropping the
 * fraction: 3600.5 reads "1:00:00".
 */
#include "nowplaying/NPTimeText.h"

#include <cmath>

#include "platform/foundation/Text.h"

namespace yarvo {

std::string formatPlayTime(double seconds) {
  if (!(seconds > 0)) seconds = 0;  // negative and NaN
  if (seconds > 1e9) seconds = 1e9;
  const long s = static_cast<long>(seconds);
  if (seconds > 3600) return platform::formatText("%ld:%02ld:%02ld", s / 3600, (s / 60) % 60, s % 60);
  return platform::formatText("%ld:%02ld", s / 60, s % 60);
}

}  // namespace yarvo
