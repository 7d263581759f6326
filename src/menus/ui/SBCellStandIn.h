#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "menus/ui/MenuItemCell.h"

namespace yarvo {

// The plain cell that shows menu rows until the menu cell kit registers
// its kinds: the row's label (or its whole text for a text row) with its
// icon when one is known, a disclosure for rows that lead further, in the
// screen's colours. Registered under every identifier of the kit
// (registerStandInCells); the kit's own registrations replace it.
class SBCellStandIn final : public MenuItemCell {
 public:
  // The identifiers the stand-in answers for.
  static const std::vector<std::string>& identifiers();

  explicit SBCellStandIn(const std::string& identifier);

  void drawItem(const Value& item, const YVBaseList* list, BVMenu& menu) override;
  std::optional<std::string> currentArtworkString() const override { return m_artwork; }
  void setImage(const platform::ui::Image& image) override;
  void layoutSubviews() override;

  // A row's height: a text row as tall as its text, else the screen's.
  static double cellHeightForItem(const Value& item, const YVBaseList* list, BVMenu& menu);

 private:
  bool m_wholeText = false;
  std::optional<std::string> m_artwork;
};

}  // namespace yarvo
