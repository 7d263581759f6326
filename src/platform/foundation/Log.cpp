/*
 * Hands each line to the sink, or to standard error without one; one mutex keeps lines whole and
 * guards the sink.
 */
#include "platform/foundation/Log.h"

#include <cstdio>
#include <mutex>

namespace yarvo::platform {

namespace {
std::mutex& logMutex() {
  static std::mutex m;
  return m;
}
std::function<void(const std::string&)>& logSink() {
  static std::function<void(const std::string&)> sink;
  return sink;
}
}  // namespace

void logLine(const std::string& line) {
  std::lock_guard lock(logMutex());
  if (logSink()) {
    // Runs with the mutex held, so a sink must not call logLine or setLogSink.
    logSink()(line);
    return;
  }
  std::fprintf(stderr, "yarvo: %s\n", line.c_str());
}

void setLogSink(std::function<void(const std::string&)> sink) {
  std::lock_guard lock(logMutex());
  logSink() = std::move(sink);
}

}  // namespace yarvo::platform
