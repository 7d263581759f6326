#pragma once

#include <memory>
#include <string>

#include "platform/ui/Control.h"

namespace yarvo::platform::ui {

class PickerView;

// A time-of-day picker: wheels for the hour, the minute (in steps of the
// minute interval) and, where the locale writes times with AM and PM, the
// half of the day. The date is an instant (seconds since the Unix epoch);
// the wheels show it in the picker's time zone, the minute rounded down to
// the interval. Turning a wheel moves the date to that time on the same
// day (seconds at 0) and sends ValueChanged. Main thread.
class DatePicker : public Control {
 public:
  explicit DatePicker(const Rect& frame = Rect(0, 0, 320, 216));
  ~DatePicker() override;

  double date() const { return m_date; }
  // No ValueChanged for a date set here.
  void setDate(double instant, bool animated = false);
  // A divisor of 60 from 1 to 30; anything else means 1.
  int minuteInterval() const { return m_minuteInterval; }
  void setMinuteInterval(int minutes);
  // An IANA zone ("Europe/Vienna"); empty follows the system's zone.
  const std::string& timeZone() const { return m_timeZone; }
  void setTimeZone(const std::string& zoneId);
  // Whether the wheels show AM and PM (the formatting locale's habit).
  bool usesTwelveHourClock() const { return m_twelveHour; }

  // What the wheels show (tests): the hour 0 to 23 and the minute.
  int shownHour() const;
  int shownMinute() const;
  PickerView* pickerView() const { return m_picker.get(); }

  void layoutSubviews() override;

 private:
  struct Wheels;
  friend struct Wheels;
  void showDate(bool animated);
  void wheelTurned();
  // Local hour and minute of the date, and the instant of a local time on
  // the date's day.
  void localTime(int& hour, int& minute) const;
  double instantAt(int hour, int minute) const;

  double m_date = 0;
  int m_minuteInterval = 1;
  std::string m_timeZone;
  bool m_twelveHour = false;
  std::shared_ptr<PickerView> m_picker;
  std::unique_ptr<Wheels> m_wheels;
};

}  // namespace yarvo::platform::ui
