#pragma once

#include "platform/foundation/Value.h"

namespace yarvo {

// The menu event 0x10 (menu changed) of the home-menu table, as its
// registered targets receive it: the ids of the nodes that changed, or null
// when everything changed (the table was emptied).
class MenuAnnounce {
 public:
  static constexpr unsigned kMenuChanged = 0x10;

  virtual ~MenuAnnounce() = default;
  virtual void announceMenuChanged(const Value& nodeIds) = 0;
};

}  // namespace yarvo
