#pragma once

#include <string>
#include <vector>

namespace yarvo::platform {

// The user's language and the locale and time zone used for formatting.
namespace locale {

// The user's preferred languages, most preferred first, as BCP 47 tags
// ("de-DE", "en"): from YARVO_LANGUAGE, else LANGUAGE, LC_ALL, LC_MESSAGES
// and LANG. Empty when none is set (or only "C"/"POSIX").
std::vector<std::string> preferredLanguages();

// Tests: fixes the preferred languages (an empty list restores the
// environment's).
void setPreferredLanguagesForTesting(std::vector<std::string> languages);

// Sets the locale (ICU id, "en_US") and the time zone ("Europe/Vienna") that
// formatting uses from now on. Without a call they follow the environment.
void setFormattingLocale(const std::string& localeId, const std::string& timeZoneId);

// The identifier of the formatting locale ("en_US", "de_AT"; the region
// last).
std::string currentIdentifier();

}  // namespace locale
}  // namespace yarvo::platform
