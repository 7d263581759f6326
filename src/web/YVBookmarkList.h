#pragma once

#include <string>

#include "platform/foundation/Value.h"

namespace yarvo {

// The stored list of web bookmarks ("webBookmarks", an array of
// {"title", "url", "iconUrl", "inMyApps", ...}) and its defaults. The nine
// default bookmarks' links and icons are settings of the services file's
// "bookmarks" section ("link1".."link9", "icon1".."icon9"); a default
// without a link is left out. Main thread (the app-state store).
class YVBookmarkList {
 public:
  static constexpr const char* kBookmarksKey = "webBookmarks";
  static constexpr const char* kVersionKey = "webBookmarkVersion";
  static constexpr const char* kSection = "bookmarks";
  static constexpr int kDefaultCount = 9;

  // The configured defaults, in order (the ninth last).
  static Value defaultBookmarks();
  // The configured ninth default, or null.
  static Value newestDefault();

  // getAllBookmarks: the stored list; a list stored without the version
  // gets the newest default appended (only while no bookmark has its link);
  // no stored list: the defaults. Then the version is set (written with the
  // next store) and the list stored at once. A stored list with the version
  // comes back as it is.
  static Value loadAll(const std::string& version);
  // Writes the list at once.
  static void store(const Value& list);

  YVBookmarkList() = delete;
};

}  // namespace yarvo
