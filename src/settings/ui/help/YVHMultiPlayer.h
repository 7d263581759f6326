#pragma once

#include <string>

#include "settings/ui/help/YVHBase.h"

namespace yarvo {

// The multi-player page's overlay: Edit mode, drag and drop onto a player or a source, and multiple selection with the
// sync and switch buttons.
class YVHMultiPlayer final : public YVHBase {
 public:
  YVHMultiPlayer() : YVHBase(table()) {}
  static std::string helpKey() { return help::kMultiPlayer.helpKey; }
  static const help::OverlayTable& table();
};

}  // namespace yarvo
