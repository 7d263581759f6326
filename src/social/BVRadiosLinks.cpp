/*
 * Completes links that lack a scheme, finds the link inside an item and decides whether it leads
 * to music. The check builds on the search: findUrl picks the text, LinkPattern takes the first
 * link out of it, and LinkChecker examines that link.
 */
#include "social/BVRadiosLinks.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/ValueAccess.h"
#include "social/LinkChecker.h"
#include "social/LinkDataWebView.h"
#include "social/LinkPattern.h"

namespace yarvo {

namespace {

// Whether the text begins with a scheme and "://".
bool hasSchemeAndSlashes(const std::string& text) {
  const auto end = text.find("://");
  if (end == std::string::npos || end == 0) return false;
  for (size_t i = 0; i < end; ++i) {
    const char c = text[i];
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
    if (!(letter || (i > 0 && other))) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> BVRadiosLinks::_addHTTP(const std::string& text, bool conditional) {
  if (text.empty()) return std::nullopt;
  if (conditional) {
    if (text.find(':') != std::string::npos) return text;
  } else if (platform::toLowerAscii(text).starts_with("http://") || hasSchemeAndSlashes(text)) {
    return text;
  }
  return "http://" + text;
}

std::optional<std::string> BVRadiosLinks::findUrl(const Value& item) {
  if (auto url = stringForKey(item, "url")) return url;
  if (auto url = stringForKey(item, "favorites_url")) return url;
  std::string paramsKey = "params";
  // The named key replaces "params" only if the item really has it; otherwise "params" is still
  // tried.
  if (const auto named = stringForKey(item, "itemsParams"); named && item.is_object() && item.contains(*named)) {
    paramsKey = *named;
  }
  if (const Value* params = dictionaryForKey(item, paramsKey)) {
    if (auto url = stringForKey(*params, "favorites_url")) return url;
  }
  if (const Value* preset = dictionaryForKey(item, "presetParams")) {
    if (auto url = stringForKey(*preset, "favorites_url")) return url;
  }
  return std::nullopt;
}

// An item without a link, or whose text holds none, answers false before any check is started.
bool BVRadiosLinks::hasValidURL(const Value& item) {
  const auto link = findUrl(item);
  if (!link) return false;
  const auto found = LinkPattern::firstLink(*link);
  if (!found) return false;
  const auto record = LinkChecker::checkSingleLink(platform::net::URL::parse(*found), platform::net::URL());
  platform::logLine("BVRadio link check result: " + record->description());
  return record->musicUrl();
}

}  // namespace yarvo
