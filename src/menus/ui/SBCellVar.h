#pragma once

#include <memory>
#include <string>

#include "browse/ui/SBCellBase.h"

namespace yarvo {

class NPUIArtworkView;

// The variable-height row: a text of any length (text pages, the error
// row) or, for a big row ("showBigArtwork", or a slideshow screen), a big
// picture with its text below; touching the picture acts as touching the
// row. Measured heights are kept per text and width. Main thread only.
class SBCellVar final : public SBCellBase {
 public:
  static constexpr const char* kIdentifier = "SBCellVar";
  static constexpr int kArtworkTag = -5;
  static constexpr double kArtworkSide = 300;

  static std::shared_ptr<SBCellVar> produceCell();
  static double cellHeightForItem(const Value& item, const YVBaseList* list, BVBase& menu);

  explicit SBCellVar(const std::string& reuseIdentifier = kIdentifier);
  ~SBCellVar() override;

  void drawItem(const Value& item, const YVBaseList* list, BVBase& menu) override;
  bool scaleImage() const override { return false; }
  void setImage(const platform::ui::Image& image) override;
  std::string accessibilityLabel() const override;

  double cellHeight() const override;
  std::string cellIdentifier() const override { return kIdentifier; }

  NPUIArtworkView* artwork() const { return m_artwork.get(); }
  platform::ui::Label* textView() const { return m_textView.get(); }
  const std::string& text() const { return m_text; }

 protected:
  void colourOwnViews(const platform::ui::Color& background) override;

 private:
  std::shared_ptr<NPUIArtworkView> m_artwork;
  std::shared_ptr<platform::ui::Label> m_textView;
  std::string m_text;
};

}  // namespace yarvo
