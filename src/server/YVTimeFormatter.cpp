#include "server/YVTimeFormatter.h"

#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/gregocal.h>

#include <cmath>
#include <memory>
#include <mutex>

namespace yarvo {

namespace {

struct FormatterState {
  std::mutex mutex;
  std::unique_ptr<icu::DateFormat> formatter;
  UDate reference = 0;  // milliseconds since the epoch
};

FormatterState& state() {
  static FormatterState s;
  return s;
}

void ensureLocked(FormatterState& s) {
  if (s.formatter) return;
  s.formatter.reset(icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, icu::Locale::getDefault()));
  if (s.formatter) s.formatter->setLenient(true);
  // Local midnight of the local day that holds the epoch: subtract the
  // epoch's local hour, minute and second from it.
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Calendar> cal(icu::Calendar::createInstance(status));
  if (U_FAILURE(status) || !cal) {
    s.reference = 0;
    return;
  }
  cal->setTime(0, status);
  const int32_t h = cal->get(UCAL_HOUR_OF_DAY, status);
  const int32_t m = cal->get(UCAL_MINUTE, status);
  const int32_t sec = cal->get(UCAL_SECOND, status);
  s.reference = U_SUCCESS(status) ? -1000.0 * (h * 3600.0 + m * 60.0 + sec) : 0;
}

std::string toUtf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

}  // namespace

void YVTimeFormatter::reinitialise() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.formatter.reset();
  ensureLocked(s);
}

std::optional<double> YVTimeFormatter::dateFromString(const std::string& text) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  ensureLocked(s);
  if (!s.formatter) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  const UDate parsed = s.formatter->parse(icu::UnicodeString::fromUTF8(text), status);
  if (U_FAILURE(status)) return std::nullopt;
  return parsed / 1000.0;
}

std::string YVTimeFormatter::stringFromDate(double instant) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  ensureLocked(s);
  if (!s.formatter) return {};
  icu::UnicodeString out;
  s.formatter->format(instant * 1000.0, out);
  return toUtf8(out);
}

int32_t YVTimeFormatter::secondsFromTimeString(const std::string& text) {
  const auto parsed = dateFromString(text);
  if (!parsed) return 0;
  double reference;
  {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    reference = s.reference / 1000.0;
  }
  const double interval = std::trunc(*parsed - reference);
  if (!(interval > -2147483648.0 && interval < 2147483648.0)) return 0;
  return static_cast<int32_t>(interval) % 86400;
}

std::string YVTimeFormatter::stringFromSeconds(int32_t seconds) {
  double reference;
  {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    ensureLocked(s);
    reference = s.reference / 1000.0;
  }
  return stringFromDate(reference + seconds);
}

}  // namespace yarvo
