#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

namespace yarvo {

class YVBaseList;

namespace platform::ui {
class ViewController;
}

// The state of one menu row, worked out from its item each time the row is
// drawn (SBCellBase::makeStatesForItem). One per cell, owned by the cell.
// Main thread only.
struct SBCElementContainer {
  // The item's "radio" (a number when the row is a radio choice).
  Value radio;
  // Kept for the row kinds; none reads or writes it.
  Value selectedIndex;
  // The action the row carries: "do", "go", the item's own "action", "none",
  // or none.
  std::optional<std::string> action;
  // The first row of the item's "item_loop"; null without one.
  Value loopItem;
  // Where the row's artwork comes from: a path or URL text, or a server
  // image, album or track id (number or text); null for none.
  Value imagePath;
  // The item the row shows (a copy: the list owns the item itself).
  Value dataset;
  // The list's window fields, else the item's "window"; null for none.
  Value windowFields;
  // The link the row executes (the item's "executeURL").
  std::optional<std::string> executeURL;
  // The list the item comes from: not kept, only read while drawing.
  const YVBaseList* list = nullptr;
  // The screen showing the row (a BVBase), not kept alive by the row.
  std::weak_ptr<platform::ui::ViewController> menu;
  // The item's row in the list (the cell's tag when the screen set it).
  int32_t row = -1;
};

}  // namespace yarvo
