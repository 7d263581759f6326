#pragma once

#include <string>

#include "settings/ui/help/YVHBase.h"

namespace yarvo {

// The play modes' overlay: a hand taps the mode icon of a track list's top bar through PLAY, ADD and PLAY NEXT.
class YVHMode final : public YVHBase {
 public:
  YVHMode() : YVHBase(table()) {}
  static std::string helpKey() { return help::kMode.helpKey; }
  static const help::OverlayTable& table();
};

}  // namespace yarvo
