#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace yarvo {

// Time-of-day texts in the short time style of the user's locale and zone,
// for alarms and time inputs. The formatter and the reference instant (local
// midnight of the day that holds the Unix epoch) are made on first use.
// Thread-safe.
class YVTimeFormatter final {
 public:
  // Seconds after local midnight of a time text; 0 when it does not parse.
  static int32_t secondsFromTimeString(const std::string& text);
  static std::string stringFromSeconds(int32_t seconds);
  // Instants are seconds since the Unix epoch.
  static std::optional<double> dateFromString(const std::string& text);
  static std::string stringFromDate(double instant);

  // Makes the formatter anew for the current formatting locale and zone
  // (after the user or a test changed them).
  static void reinitialise();

  YVTimeFormatter() = delete;
};

}  // namespace yarvo
