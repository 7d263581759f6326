/*
 * Draws a cover with a fit worked out when the image or frame is set, and tells a long press from
 * a tap. A single touch starts a timer that moving, lifting or cancelling stops. If it fires
 * inside a table, the touch's identifier is remembered and the row under it is handed to the
 * delegate. Lifting that touch finds the identifier and withholds the tap from the base class.
 */
#include "nowplaying/NPUIArtworkView.h"

#include "platform/foundation/Scheduler.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/TableView.h"

namespace yarvo {

using namespace platform::ui;

NPUIArtworkView::NPUIArtworkView(const Rect& frame) : Control(frame), m_rect(bounds()) {
  setBackgroundColor(Color::clear());
  // A normal tap still reaches the row the cover sits in.
  setForwardsTouches(true);
}

void NPUIArtworkView::awakeFromNib() {
  if (m_rect.width() == 0) m_rect = Rect(0, 0, 320, 320);
}

void NPUIArtworkView::setFrame(const Rect& frame) {
  Control::setFrame(frame);
  m_rect = bounds();
  // The offsets depend on the rectangle, so the stored image is fitted again.
  setImage(m_image);
}

void NPUIArtworkView::setFlipped(bool flipped) {
  m_flipped = flipped;
  setNeedsDisplay();
}

void NPUIArtworkView::setImage(const Image& image) {
  m_image = image;
  m_scaled = false;
  m_scaleX = m_scaleY = 1;
  m_offsetX = m_offsetY = 0;
  if (!image.isNull()) {
    const double w = image.size().width, h = image.size().height;
    const double W = m_rect.width(), H = m_rect.height();
    if (w > h) {
      m_scaled = true;
      m_scaleY = h / w;
      // Centres the shrunk image: 400 by 200 in a 320 square gives scale 0.5 and offset 0.5 * 1.6
      // * 200 * 0.5 = 80, half of the 160 points left free.
      m_offsetY = (h / w) * (H / h) * (w - h) * 0.5;
    } else if (w < h) {
      m_scaled = true;
      m_scaleX = w / h;
      m_offsetX = (w / h) * (W / w) * (h - w) * 0.5;
    }
  }
  setNeedsDisplay();
}

void NPUIArtworkView::drawRect(DrawContext& ctx, const Rect&) {
  if (m_image.isNull()) return;
  const bool pushed = !m_flipped || m_scaled;
  if (pushed) {
    ctx.save();
    if (m_scaled) {
      // Translating before scaling keeps the offset in unscaled points.
      ctx.translate(m_offsetX, m_offsetY);
      ctx.scale(m_scaleX, m_scaleY);
    }
  }
  // The image is drawn the bottom-up way; unflipped, the context is turned
  // over first so that it shows upright.
  if (!m_flipped) {
    ctx.scale(1, -1);
    ctx.translate(0, -m_rect.height());
  }
  ctx.drawImageBottomUp(m_image, m_rect);
  if (pushed) ctx.restore();
}

void NPUIArtworkView::touchesBegan(const Touches& touches, const Event& event) {
  auto& s = platform::Scheduler::main();
  if (touches.size() == 1) {
    const Touch* t = touches.front();
    const uint64_t id = t->identifier();
    const Point where = t->locationInView(nullptr);
    // The timer keeps the identifier and window point, not the Touch pointer, which need not live
    // that long.
    s.performAfterCancellingPrevious(this, "directPlay:", kDirectPlaySeconds, [this, id, where] { directPlay(id, where); });
  } else {
    s.cancelPrevious(this, "directPlay:");
  }
  Control::touchesBegan(touches, event);
}

void NPUIArtworkView::touchesMoved(const Touches& touches, const Event& event) {
  platform::Scheduler::main().cancelPrevious(this, "directPlay:");
  Control::touchesMoved(touches, event);
}

void NPUIArtworkView::directPlay(uint64_t touchId, Point windowPoint) {
  TableView* table = findAncestorOfClass<TableView>();
  if (!table) return;
  // Keeps the view alive for the insert into m_touchStore below, even if deselecting the row
  // releases it.
  auto keep = weak_from_this().lock();
  // Rows are placed in content coordinates, which are the table's bounds.
  const auto row = table->indexPathForRowAtPoint(table->convertPointFromView(windowPoint, nullptr));
  if (row) table->deselectRowAtIndexPath(*row, true);
  // Recorded even when no row was hit, so the tap is swallowed then too.
  m_touchStore.insert(touchId);
  if (!row) return;
  if (auto* d = dynamic_cast<NPUIDirectPlayDelegate*>(table->delegate())) d->directPlayWithIndexPath(*row);
}

void NPUIArtworkView::touchesEnded(const Touches& touches, const Event& event) {
  platform::Scheduler::main().cancelPrevious(this, "directPlay:");
  bool played = false;
  // erase stands left of || so that it runs for every touch; on the right, the first hit would
  // leave later identifiers stored.
  for (const Touch* t : touches) played = m_touchStore.erase(t->identifier()) > 0 || played;
  if (played) {
    // The row already played: its ordinary tap is swallowed.
    stopTrackingSilently();
    return;
  }
  Control::touchesEnded(touches, event);
}

void NPUIArtworkView::touchesCancelled(const Touches& touches, const Event& event) {
  platform::Scheduler::main().cancelPrevious(this, "directPlay:");
  // Forgotten here so that a later touch with the same identifier doesn't lose its tap.
  for (const Touch* t : touches) m_touchStore.erase(t->identifier());
  Control::touchesCancelled(touches, event);
}

}  // namespace yarvo
