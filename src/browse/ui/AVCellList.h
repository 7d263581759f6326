#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/net/Image.h"
#include "platform/ui/TableViewCell.h"

namespace yarvo {

class BVBase;
class YVBaseList;
class YVImageControl;

class AVCellListText;

namespace platform::ui {
class ViewController;
}

// The one-album-per-row cell of album lists: the album's artwork at the
// left (a tap plays the album: the screen's artworkPlay), and the album,
// its artist and its year drawn beside it. The cell remembers which
// album's artwork it shows, so that an arriving image finds it. Main
// thread only.
class AVCellList : public platform::ui::TableViewCell {
 public:
  static constexpr const char* kIdentifier = "AVCellList";
  static constexpr double kCellHeight = 75;
  static constexpr int kArtworkTag = -5;

  // A new cell with its artwork control and its text view.
  static std::shared_ptr<AVCellList> produceCell();
  // The fixed height of every album row.
  static double cellHeightForItem(const Value& item, const YVBaseList& list, const BVBase& screen);

  explicit AVCellList(const std::string& identifier = kIdentifier);

  // Shows the album entry ("album", "artist", "year", with a year "0" as
  // none) and the artwork of its numeric "id" for the screen.
  void drawItem(const Value& item, const YVBaseList& list, BVBase& screen);
  // The album id whose artwork the cell shows (as text); empty for none.
  const std::string& currentArtworkString() const { return m_artworkKey; }
  // An arrived image.
  void setImage(const std::shared_ptr<const platform::Image>& image);

  YVImageControl* artwork() const { return m_artwork.get(); }
  // The three lines drawn.
  const std::vector<std::string>& textLines() const;

  void setHighlighted(bool highlighted, bool animated = false) override;
  void setSelected(bool selected, bool animated = false) override;
  std::string accessibilityLabel() const override;

 private:
  void artworkPlay();

  std::shared_ptr<YVImageControl> m_artwork;
  std::shared_ptr<AVCellListText> m_text;
  std::string m_artworkKey;
  std::weak_ptr<platform::ui::ViewController> m_screen;
  std::string m_accessibility;
};

}  // namespace yarvo
