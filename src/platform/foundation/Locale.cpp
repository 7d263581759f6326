/*
 * Works out the language list from the environment on each call, unless a test list is set, and
 * passes the formatting locale and time zone to ICU's process-wide defaults. The two are separate:
 * changing the formatting locale leaves the language list alone.
 */
#include "platform/foundation/Locale.h"

#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <cstdlib>
#include <mutex>
#include <sstream>

namespace yarvo::platform::locale {

namespace {

std::mutex& localeMutex() {
  static std::mutex m;
  return m;
}

std::vector<std::string>& overrideLanguages() {
  static std::vector<std::string> langs;
  return langs;
}

// "de_AT.UTF-8@euro" -> "de-AT"; "C" and "POSIX" -> "".
std::string tagFromPosix(std::string value) {
  // Cut before the test for "C", so that "C.UTF-8" counts as no language too.
  if (auto cut = value.find_first_of(".@"); cut != std::string::npos) value.resize(cut);
  if (value.empty() || value == "C" || value == "POSIX") return {};
  for (char& c : value) {
    if (c == '_') c = '-';
  }
  return value;
}

}  // namespace

std::vector<std::string> preferredLanguages() {
  {
    std::lock_guard lock(localeMutex());
    if (!overrideLanguages().empty()) return overrideLanguages();
  }
  std::vector<std::string> out;
  // These hold lists separated by colons: "de_AT:C:en" gives "de-AT" and "en". A variable that
  // yields no tag leaves the choice to the next one.
  for (const char* var : {"YARVO_LANGUAGE", "LANGUAGE"}) {
    const char* v = std::getenv(var);
    if (!v || !*v) continue;
    std::stringstream list(v);
    std::string item;
    while (std::getline(list, item, ':')) {
      if (auto tag = tagFromPosix(item); !tag.empty()) out.push_back(tag);
    }
    if (!out.empty()) return out;
  }
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (!v || !*v) continue;
    if (auto tag = tagFromPosix(v); !tag.empty()) return {tag};
    // The first variable that is not empty decides: LC_ALL=C gives an empty list even when LANG
    // names a language.
    break;
  }
  return out;
}

void setPreferredLanguagesForTesting(std::vector<std::string> languages) {
  std::lock_guard lock(localeMutex());
  overrideLanguages() = std::move(languages);
}

void setFormattingLocale(const std::string& localeId, const std::string& timeZoneId) {
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale::setDefault(icu::Locale(localeId.c_str()), status);
  // adoptDefault takes ownership of the zone, so nothing is deleted here.
  icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(timeZoneId)));
}

std::string currentIdentifier() { return icu::Locale::getDefault().getName(); }

}  // namespace yarvo::platform::locale
