#pragma once

#include <memory>
#include <optional>
#include <string>

#include "browse/ui/SBCellImage.h"

namespace yarvo {

// The play-all row, first row of a track menu, drawn with the menu's
// parent item: the parent's artwork, the screen's play-all text with the
// number of playable tracks, and the shuffle icon while play-all shuffles.
// Touching the artwork plays the row (the play-all action). Main thread
// only.
class SBSpecialCell final : public SBCellImage {
 public:
  static constexpr const char* kIdentifier = "SBSpecialCell";
  static constexpr int kShuffleTag = -10;

  static std::shared_ptr<SBSpecialCell> produceCell();
  static double cellHeightForItem(const Value& item, const YVBaseList* list, BVBase& menu);

  explicit SBSpecialCell(const std::string& reuseIdentifier = kIdentifier);

  std::string accessibilityLabel() const override;
  std::string cellIdentifier() const override { return kIdentifier; }

 protected:
  void prepareRow(const Value& item, const YVBaseList* list, BVBase& menu) override;
  std::vector<std::string> linesForItem(const Value& item, const YVBaseList* list, BVBase& menu) override;
  double accessoryRoom() const override;

 private:
  std::optional<std::string> m_trackText;
};

}  // namespace yarvo
