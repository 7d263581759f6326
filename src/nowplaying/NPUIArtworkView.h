#pragma once

#include <cstdint>
#include <set>

#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/IndexPath.h"

namespace yarvo {

// What a table's delegate answers when a long press on a cover in one of
// the table's rows should play that row at once (the browse and menu
// screens do). A delegate without it leaves the long press unanswered.
class NPUIDirectPlayDelegate {
 public:
  virtual ~NPUIDirectPlayDelegate() = default;
  virtual void directPlayWithIndexPath(const platform::ui::IndexPath& row) = 0;
};

// A cover drawn into its rectangle, aspect-fitted when it is not square,
// upright or (flipped) upside down for a reflection. Inside a table row a
// press of 0.75 s deselects the row, hands it to the table's delegate
// (NPUIDirectPlayDelegate) and swallows the row's own tap. Main thread.
class NPUIArtworkView : public platform::ui::Control {
 public:
  explicit NPUIArtworkView(const platform::ui::Rect& frame = {});
  void awakeFromNib() override;

  const platform::ui::Image& image() const { return m_image; }
  // Stores the image, computes the fit and redraws; a null image clears.
  void setImage(const platform::ui::Image& image);
  bool flipped() const { return m_flipped; }
  void setFlipped(bool flipped);
  platform::ui::Rect rect() const { return m_rect; }
  void setRect(const platform::ui::Rect& rect) { m_rect = rect; }

  // The fit of the last image: whether it is scaled and by how much.
  bool scaled() const { return m_scaled; }
  double scaleX() const { return m_scaleX; }
  double scaleY() const { return m_scaleY; }
  double offsetX() const { return m_offsetX; }
  double offsetY() const { return m_offsetY; }

  void setFrame(const platform::ui::Rect& frame) override;
  void drawRect(platform::ui::DrawContext& context, const platform::ui::Rect& dirty) override;

  void touchesBegan(const platform::ui::Touches& touches, const platform::ui::Event& event) override;
  void touchesMoved(const platform::ui::Touches& touches, const platform::ui::Event& event) override;
  void touchesEnded(const platform::ui::Touches& touches, const platform::ui::Event& event) override;
  void touchesCancelled(const platform::ui::Touches& touches, const platform::ui::Event& event) override;

  static constexpr double kDirectPlaySeconds = 0.75;

 private:
  void directPlay(uint64_t touchId, platform::ui::Point windowPoint);

  platform::ui::Image m_image;
  bool m_flipped = false;
  platform::ui::Rect m_rect;
  bool m_scaled = false;
  double m_scaleX = 1, m_scaleY = 1, m_offsetX = 0, m_offsetY = 0;
  std::set<uint64_t> m_touchStore;  // touches that already played their row
};

}  // namespace yarvo
