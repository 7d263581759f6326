#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/foundation/Log.h"

namespace yarvo::test {

// Collects the log lines written while it exists.
struct LogCapture {
  std::vector<std::string> lines;
  LogCapture() {
    platform::setLogSink([this](const std::string& l) { lines.push_back(l); });
  }
  ~LogCapture() { platform::setLogSink(nullptr); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  int count(const std::string& text) const { return static_cast<int>(std::count(lines.begin(), lines.end(), text)); }
  // Whether any line contains the text.
  bool mentions(const std::string& text) const {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
  }
};

}  // namespace yarvo::test
