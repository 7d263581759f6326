#pragma once

#include <string>

namespace yarvo {

// A play time in seconds as Now Playing shows it: "m:ss" up to and
// including an hour (3600 s reads "60:00"), "h:mm:ss" above (3601 s reads
// "1:00:01"); fractions of a second are dropped, negative times read as 0.
std::string formatPlayTime(double seconds);

}  // namespace yarvo
