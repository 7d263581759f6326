/*
 * Looks up translations in one process-wide table and fills the placeholders of formats;
 * installing a table replaces the previous one whole.
 */
#include "platform/ui/Localized.h"

namespace yarvo::platform::ui {

namespace {
Value& table() {
  static Value t = Value::object();
  return t;
}
}  // namespace

std::string localizedString(const std::string& englishKey) {
  const Value& t = table();
  auto it = t.find(englishKey);
  // An empty translation counts as missing, so the English key appears instead of a blank.
  if (it != t.end() && it->is_string() && !it->get<std::string>().empty()) return it->get<std::string>();
  return englishKey;
}

void setLocalizedStrings(const Value& t) { table() = t.is_object() ? t : Value::object(); }

std::string fillPlaceholders(const std::string& format, const std::vector<std::string>& args) {
  std::string out;
  size_t next = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c != '%' || i + 1 >= format.size()) {
      out += c;
      continue;
    }
    const char k = format[i + 1];
    if (k == '%') {
      out += '%';
      ++i;
    } else if (k == 'd' || k == 'D' || k == 'i' || k == '@' || k == 's') {
      // When the texts run out, the placeholder vanishes: "%d of %d" with only "3" gives "3 of ".
      if (next < args.size()) out += args[next++];
      ++i;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace yarvo::platform::ui
