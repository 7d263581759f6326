#pragma once

#include <memory>
#include <string>
#include <vector>

#include "browse/ui/SBCellBase.h"

namespace yarvo {

class SBCellImageText;
class YVImageControl;

// The artwork row: a square of artwork at the left (a touch plays the row)
// and up to three drawn lines of the item's label beside it, 75 high. The
// album row and the play-all row are made from it. Main thread only.
class SBCellImage : public SBCellBase {
 public:
  static constexpr const char* kIdentifier = "SBCellImage";
  static constexpr double kCellHeight = 75;
  static constexpr int kArtworkTag = -5;

  static std::shared_ptr<SBCellImage> produceCell();
  static double cellHeightForItem(const Value& item, const YVBaseList* list, BVBase& menu);

  // A row of the height (the class's, for the kinds made from it).
  explicit SBCellImage(const std::string& reuseIdentifier = kIdentifier, double height = kCellHeight);
  ~SBCellImage() override;

  void drawItem(const Value& item, const YVBaseList* list, BVBase& menu) override;
  void setImage(const platform::ui::Image& image) override;
  // A touch of the artwork: the row plays (while party mode blocks play,
  // the row is touched instead).
  virtual void artworkPlay();

  void setHighlighted(bool highlighted, bool animated = false) override;
  void setSelected(bool selected, bool animated = false) override;

  double cellHeight() const override { return m_height; }
  std::string cellIdentifier() const override { return kIdentifier; }

  YVImageControl* artwork() const { return m_artwork.get(); }
  SBCellImageText* textView() const { return m_textView.get(); }
  // The lines drawn.
  const std::vector<std::string>& textLines() const;

 protected:
  // The row state, accessory and artwork source of the item.
  virtual void prepareRow(const Value& item, const YVBaseList* list, BVBase& menu);
  // The lines beside the artwork: the label split at line breaks.
  virtual std::vector<std::string> linesForItem(const Value& item, const YVBaseList* list, BVBase& menu);
  // The room the accessory takes from the text: the accessory view's
  // width, else 15 for an accessory type.
  virtual double accessoryRoom() const;
  // 15 for any accessory (the album and play-all rows).
  double fixedAccessoryRoom() const;
  // Whether the artwork shows even without a source.
  virtual bool alwaysShowsArtwork() const { return false; }
  void colourOwnViews(const platform::ui::Color& background) override;

 private:
  double m_height;
  std::shared_ptr<YVImageControl> m_artwork;
  std::shared_ptr<SBCellImageText> m_textView;
};

}  // namespace yarvo
