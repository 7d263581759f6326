#pragma once

#include <string>
#include <vector>

#include "platform/foundation/Value.h"

namespace yarvo::platform::ui {

// The application's localised texts, keyed by their English text: the
// translation for the user's language when the installed table has one,
// else the English key itself. Main thread.
std::string localizedString(const std::string& englishKey);

// Installs the table of translations (a dictionary from English key to
// text; anything else empties it). Texts that are not strings are ignored.
void setLocalizedStrings(const Value& table);

// Fills the placeholders of a localised format in order with the texts
// given: "%d", "%D", "%i", "%@" and "%s" each take the next text, "%%" is
// a percent sign, anything else stays as written. A format from a table
// can thus never read beyond the arguments.
std::string fillPlaceholders(const std::string& format, const std::vector<std::string>& args);

}  // namespace yarvo::platform::ui
