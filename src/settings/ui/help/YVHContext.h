#pragma once

#include <string>

#include "settings/ui/help/YVHBase.h"

namespace yarvo {

// The context menus' overlay: a hand holds a list row for a second and the row's context menu slides in.
class YVHContext final : public YVHBase {
 public:
  YVHContext() : YVHBase(table()) {}
  static std::string helpKey() { return help::kContext.helpKey; }
  static const help::OverlayTable& table();
};

}  // namespace yarvo
