#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/foundation/Log.h"
#include "shell/ScreenRegistry.h"

namespace yarvo::browse {

// A screen another library registered under the name, made with the
// arguments; null (and a line in the log) while none is registered.
template <class T, class... Args>
std::shared_ptr<T> openRegistered(const char* name, Args... args) {
  if (!ScreenRegistry::hasLayout(name)) {
    platform::logLine(std::string("No screen registered as ") + name);
    return nullptr;
  }
  return ScreenRegistry::loadLayout<T, Args...>(name, std::move(args)...);
}

}  // namespace yarvo::browse
