/*
 * Keeps the web bookmark list as an array in the app state. Loading takes the stored array, cut
 * down to its objects, or builds the list from the configured defaults when no array is stored.
 * Only a stored array with a recorded version returns early; the other paths record the version
 * and write the list back.
 */
#include "web/YVBookmarkList.h"

#include <optional>

#include "platform/foundation/ServiceSettings.h"
#include "platform/foundation/ValueAccess.h"
#include "server/appstate/YVAppState.h"

namespace yarvo {

namespace {

const char* const kTitles[YVBookmarkList::kDefaultCount] = {
    "SoundCloud", "The Hype Machine",    "Google+",
    "AUPEO!",     "Stereogum",           "AllMusic",
    "Mixed Tape", "Pretty Much Amazing", "What are you listening to right now?"};

Value defaultAt(int index) {
  // Setting names count from 1 and the titles from 0: index 8 reads "link9" and "icon9" and takes
  // the last title.
  const std::string n = std::to_string(index + 1);
  const auto link = platform::services::setting(YVBookmarkList::kSection, "link" + n);
  if (!link) return Value();
  Value bookmark = Value::object();
  bookmark["title"] = kTitles[index];
  bookmark["url"] = *link;
  if (auto icon = platform::services::setting(YVBookmarkList::kSection, "icon" + n)) bookmark["iconUrl"] = *icon;
  return bookmark;
}

}  // namespace

Value YVBookmarkList::defaultBookmarks() {
  Value list = Value::array();
  for (int i = 0; i < kDefaultCount; ++i) {
    Value b = defaultAt(i);
    if (!b.is_null()) list.push_back(std::move(b));
  }
  return list;
}

Value YVBookmarkList::newestDefault() { return defaultAt(kDefaultCount - 1); }

Value YVBookmarkList::loadAll(const std::string& version) {
  const Value stored = YVAppState::getAppStateForKey(kBookmarksKey);
  Value list = Value::array();
  if (stored.is_array()) {
    for (const Value& b : stored) {
      if (b.is_object()) list.push_back(b);
    }
    // Only the presence of a version counts; its value is not compared with the argument.
    if (!YVAppState::getAppStateForKey(kVersionKey).is_null()) return list;
    const Value newest = newestDefault();
    if (!newest.is_null()) {
      bool present = false;
      for (const Value& b : list) present = present || stringForKey(b, "url") == stringForKey(newest, "url");
      if (!present) list.push_back(newest);
    }
  } else {
    list = defaultBookmarks();
  }
  // Set before the list, whose immediate write carries the version with it.
  YVAppState::addAppState(version, kVersionKey);
  store(list);
  return list;
}

void YVBookmarkList::store(const Value& list) { YVAppState::addAppState(list, kBookmarksKey, true); }

}  // namespace yarvo
