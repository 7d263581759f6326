/*
 * Looks up one text setting, first in the process environment and then in the JSON services file.
 * The file is read and parsed again on each lookup that reaches it, so an edit takes effect
 * without a restart. A missing file, section or key, a value that is not text and an empty text
 * all give the same answer: nothing.
 */
#include "platform/foundation/ServiceSettings.h"

#include <cstdlib>

#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Value.h"

namespace yarvo::platform::services {

namespace {

// Works byte by byte, so "client-id" and "client_id" both become CLIENT_ID, and a two-byte UTF-8
// letter becomes two underscores.
std::string environmentPart(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c >= 'a' && c <= 'z')
      out.push_back(static_cast<char>(c - 'a' + 'A'));
    else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
      out.push_back(c);
    else
      out.push_back('_');
  }
  return out;
}

}  // namespace

std::string environmentName(const std::string& section, const std::string& key) {
  return "YARVO_" + environmentPart(section) + "_" + environmentPart(key);
}

std::string filePath() { return paths::join(paths::configDir(), "services.json"); }

std::optional<std::string> setting(const std::string& section, const std::string& key) {
  // A variable that is set but empty counts as unset, and the file is asked instead.
  if (const char* fromEnvironment = std::getenv(environmentName(section, key).c_str());
      fromEnvironment && *fromEnvironment)
    return std::string(fromEnvironment);
  const auto text = files::read(filePath());
  if (!text) return std::nullopt;
  const Value file = parseJson(*text);
  if (file.is_discarded() || !file.is_object()) {
    // The contents are secrets: name the file, never quote it.
    logLine("The services file is not a JSON dictionary; its settings are ignored");
    return std::nullopt;
  }
  const auto group = file.find(section);
  if (group == file.end() || !group->is_object()) return std::nullopt;
  const auto value = group->find(key);
  if (value == group->end() || !value->is_string()) return std::nullopt;
  std::string out = value->get<std::string>();
  if (out.empty()) return std::nullopt;
  return out;
}

}  // namespace yarvo::platform::services
