#pragma once

#include <memory>
#include <string>

#include "browse/ui/SBCellImage.h"

namespace yarvo {

// The one-album-per-row cell of album lists, an artwork row: the album's
// artwork at the left (a tap plays the album: the screen's artworkPlay),
// and the album, its artist and its year drawn beside it. The row always
// leads further; it looks for no links and carries no action. Its artwork
// path is the album's "id", so that an arriving image finds it. Main
// thread only.
class AVCellList : public SBCellImage {
 public:
  static constexpr const char* kIdentifier = "AVCellList";
  static constexpr double kCellHeight = 75;

  static std::shared_ptr<AVCellList> produceCell();
  // The fixed height of every album row.
  static double cellHeightForItem(const Value& item, const YVBaseList* list, BVBase& screen);

  explicit AVCellList(const std::string& identifier = kIdentifier);

  void makeStatesForItem(const Value& item, const YVBaseList* list, BVBase& screen) override;
  platform::ui::Image getImage() override;
  void artworkPlay() override;
  std::string accessibilityLabel() const override;
  std::string cellIdentifier() const override { return kIdentifier; }

  // One album per row, single separator lines.
  static int itemsPerRow() { return 1; }
  static platform::ui::TableViewCellSeparatorStyle separatorStyle() {
    return platform::ui::TableViewCellSeparatorStyle::SingleLine;
  }

 protected:
  void prepareRow(const Value& item, const YVBaseList* list, BVBase& screen) override;
  std::vector<std::string> linesForItem(const Value& item, const YVBaseList* list, BVBase& screen) override;
  double accessoryRoom() const override;
  bool alwaysShowsArtwork() const override { return true; }
};

}  // namespace yarvo
