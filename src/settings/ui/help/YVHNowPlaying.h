#pragma once

#include <string>

#include "settings/ui/help/YVHBase.h"

namespace yarvo {

// Now Playing's overlay: its three pages and the strip of page thumbnails under a phone.
class YVHNowPlaying final : public YVHBase {
 public:
  YVHNowPlaying() : YVHBase(table()) {}
  static std::string helpKey() { return help::kNowPlaying.helpKey; }
  static const help::OverlayTable& table();
};

}  // namespace yarvo
