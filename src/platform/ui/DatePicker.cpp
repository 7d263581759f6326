/*
 * Shows an instant as wheel positions and turns wheel positions back into an instant. m_date is
 * the value that counts: showDate splits it with localTime and selects the rows, and wheelTurned
 * goes the other way through shownHour, shownMinute and instantAt. Wheels supplies the rows to the
 * PickerView and reports selections back. A new interval or zone leaves m_date alone and only
 * shows it afresh.
 */
#include "platform/ui/DatePicker.h"

#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <cmath>
#include <ctime>

#include "platform/foundation/Text.h"
#include "platform/ui/PickerView.h"

namespace yarvo::platform::ui {

namespace {

std::unique_ptr<icu::TimeZone> zoneFor(const std::string& id) {
  if (id.empty()) return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createDefault());
  // ICU answers an unknown id with a zone that behaves as GMT, not with null.
  return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id)));
}

// Whether the formatting locale's short time pattern has a day period.
bool localeUsesTwelveHours() {
  std::unique_ptr<icu::DateFormat> f(icu::DateFormat::createTimeInstance(icu::DateFormat::kShort));
  auto* simple = dynamic_cast<icu::SimpleDateFormat*>(f.get());
  if (!simple) return false;
  icu::UnicodeString pattern;
  simple->toPattern(pattern);
  // ICU patterns write the day period as the letter a: "h:mm a" has it, "HH:mm" does not.
  return pattern.indexOf(u'a') >= 0;
}

}  // namespace

// The picker's wheels: hours, minutes, and AM/PM where used.
struct DatePicker::Wheels : Trackable, PickerViewDataSource, PickerViewDelegate {
  explicit Wheels(DatePicker* owner) : m_owner(owner) {}
  int numberOfComponentsInPickerView(PickerView&) override { return m_owner->m_twelveHour ? 3 : 2; }
  int numberOfRowsInComponent(PickerView&, int c) override {
    if (c == 0) return m_owner->m_twelveHour ? 12 : 24;
    // An interval of 15 gives four rows, 00 to 45. setMinuteInterval admits only divisors of 60,
    // so the rows cover the hour evenly.
    if (c == 1) return 60 / m_owner->m_minuteInterval;
    return 2;
  }
  std::string titleForRow(PickerView&, int row, int c) override {
    // The twelve-hour wheel runs 12, 1, 2 up to 11, which keeps the row equal to the hour modulo
    // 12.
    if (c == 0) return std::to_string(m_owner->m_twelveHour ? (row == 0 ? 12 : row) : row);
    if (c == 1) return formatText("%02d", row * m_owner->m_minuteInterval);
    return row == 0 ? "AM" : "PM";
  }
  double widthForComponent(PickerView&, int c) override { return c == 2 ? 80 : -1; }
  void didSelectRow(PickerView&, int, int) override { m_owner->wheelTurned(); }
  // Points back to the picker that owns this object through m_wheels.
  DatePicker* m_owner;
};

DatePicker::DatePicker(const Rect& frame)
    : Control(frame), m_date(static_cast<double>(std::time(nullptr))), m_twelveHour(localeUsesTwelveHours()),
      m_picker(std::make_shared<PickerView>(bounds())), m_wheels(std::make_unique<Wheels>(this)) {
  m_picker->setAutoresizingMask(Autoresize::FlexibleSize);
  addSubview(m_picker);
  m_picker->setDelegate(m_wheels.get());
  m_picker->setDataSource(m_wheels.get());
  // Comes after the data source is set, since that supplies the rows selected here.
  showDate(false);
}

// Defined here because unique_ptr needs the complete Wheels type to delete it.
DatePicker::~DatePicker() = default;

void DatePicker::layoutSubviews() { m_picker->setFrame(bounds()); }

void DatePicker::setMinuteInterval(int minutes) {
  m_minuteInterval = minutes >= 1 && minutes <= 30 && 60 % minutes == 0 ? minutes : 1;
  // The same minute moves to another row: 30 is row 6 at an interval of 5 and row 2 at 15. So the
  // rows are reloaded first and then selected again from m_date.
  m_picker->reloadAllComponents();
  showDate(false);
}

void DatePicker::setTimeZone(const std::string& zoneId) {
  m_timeZone = zoneId;
  showDate(false);
}

void DatePicker::setDate(double instant, bool animated) {
  m_date = instant;
  showDate(animated);
}

void DatePicker::localTime(int& hour, int& minute) const {
  UErrorCode status = U_ZERO_ERROR;
  // createInstance adopts the zone, hence the release; deleting it here too would free it twice.
  std::unique_ptr<icu::Calendar> cal(icu::Calendar::createInstance(zoneFor(m_timeZone).release(), status));
  hour = minute = 0;
  if (U_FAILURE(status) || !cal) return;
  // ICU counts milliseconds, m_date seconds.
  cal->setTime(m_date * 1000.0, status);
  hour = cal->get(UCAL_HOUR_OF_DAY, status);
  minute = cal->get(UCAL_MINUTE, status);
  if (U_FAILURE(status)) hour = minute = 0;
}

double DatePicker::instantAt(int hour, int minute) const {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Calendar> cal(icu::Calendar::createInstance(zoneFor(m_timeZone).release(), status));
  if (U_FAILURE(status) || !cal) return m_date;
  // Loading the current date first fixes the year, month and day, so the fields set below change
  // only the time.
  cal->setTime(m_date * 1000.0, status);
  cal->set(UCAL_HOUR_OF_DAY, hour);
  cal->set(UCAL_MINUTE, minute);
  cal->set(UCAL_SECOND, 0);
  cal->set(UCAL_MILLISECOND, 0);
  const UDate d = cal->getTime(status);
  // When ICU fails, the date stays as it was.
  return U_FAILURE(status) ? m_date : d / 1000.0;
}

// With a twelve-hour clock and an interval of 15, 13:47 selects hour row 1, PM and minute row 3,
// shown as 45. m_date itself keeps 13:47 until a wheel is turned.
void DatePicker::showDate(bool animated) {
  int h = 0, m = 0;
  localTime(h, m);
  if (m_twelveHour) {
    m_picker->selectRow(h % 12, 0, animated);
    m_picker->selectRow(h >= 12 ? 1 : 0, 2, animated);
  } else {
    m_picker->selectRow(h, 0, animated);
  }
  m_picker->selectRow(m / m_minuteInterval, 1, animated);
}

int DatePicker::shownHour() const {
  const int row = m_picker->selectedRowInComponent(0);
  if (!m_twelveHour) return row;
  // Row 0 is the hour labelled 12, so it gives 0 with AM and 12 with PM.
  return row + (m_picker->selectedRowInComponent(2) == 1 ? 12 : 0);
}

int DatePicker::shownMinute() const { return m_picker->selectedRowInComponent(1) * m_minuteInterval; }

void DatePicker::wheelTurned() {
  auto keep = weak_from_this().lock();
  // The date is stored before the event goes out, so an action that reads date() gets the new
  // time.
  m_date = instantAt(shownHour(), shownMinute());
  sendActionsForControlEvents(ControlEvent::ValueChanged);
}

}  // namespace yarvo::platform::ui
