#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/Image.h"
#include "platform/ui/TableViewCell.h"

namespace yarvo {

class BVMenu;
class YVBaseList;

// A table cell that shows one menu item: the menu screens make their rows'
// cells through the cell registry (MenuCellRegistry) by identifier, and
// draw each row with drawItem. Main thread only.
class MenuItemCell : public platform::ui::TableViewCell {
 public:
  using TableViewCell::TableViewCell;

  // Shows the item of the list (a menu, or a library list) for the screen.
  virtual void drawItem(const Value& item, const YVBaseList* list, BVMenu& menu) = 0;
  // The id or URL of the artwork the cell waits for; none without one.
  virtual std::optional<std::string> currentArtworkString() const { return std::nullopt; }
  // Artwork that arrived for currentArtworkString.
  virtual void setImage(const platform::ui::Image& image) { (void)image; }
};

}  // namespace yarvo
