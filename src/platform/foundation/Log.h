#pragma once

#include <functional>
#include <string>

namespace yarvo::platform {

// Plain log lines to standard error. Thread-safe. Never pass a password, an
// Authorization value or a request body.
void logLine(const std::string& line);

// Replaces where lines go (tests capture them); an empty sink restores
// standard error.
void setLogSink(std::function<void(const std::string&)> sink);

}  // namespace yarvo::platform
