#pragma once

namespace yarvo {

// The app-state switches the library lists and screens read.
class YVBrowseSettings {
 public:
  // A switch of the app-state store ("1", a true number...); off when unset.
  static bool isOn(const char* key);
  // "albumsortAlbum": albums by name instead of by artist and year.
  static bool albumsortAlbum() { return isOn("albumsortAlbum"); }
  // "inhibitPushout": a list of one element does not open it by itself.
  static bool inhibitPushout();

  YVBrowseSettings() = delete;
};

}  // namespace yarvo
