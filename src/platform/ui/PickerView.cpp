/*
 * Shows columns of rows as wheels turned by drag, tap, mouse wheel or selectRow. A wheel has a
 * selected row and a fractional position: drawing follows the position, while the selection waits
 * for the wheel to come to rest. Turns go through settle(), which either jumps or starts an
 * animation; one shared timer then runs tick(), and arrive() fixes the row and tells the delegate
 * of a user's change. Wheels exist only after reloadAllComponents has asked the data source for
 * them.
 */
#include "platform/ui/PickerView.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/Scheduler.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/Path.h"

namespace yarvo::platform::ui {

namespace {
constexpr double kFrameInset = 10;
constexpr double kTickSeconds = 1.0 / 60;
// A touch that moves less than this is a tap.
constexpr double kTapSlack = 5;
}  // namespace

PickerView::PickerView(const Rect& frame) : View(frame) {
  setClipsToBounds(true);
  setAutoresizingMask(Autoresize::FlexibleWidth | Autoresize::FlexibleTopMargin);
}

// The repeating "turn" job captures this, so it must not outlive the view.
PickerView::~PickerView() { Scheduler::main().cancelAll(this); }

int PickerView::numberOfRowsInComponent(int c) const {
  return c >= 0 && c < numberOfComponents() ? m_wheels[static_cast<size_t>(c)].rows : 0;
}

void PickerView::reloadAllComponents() {
  PickerViewDataSource* ds = dataSource();
  const int n = ds ? std::max(0, ds->numberOfComponentsInPickerView(*this)) : 0;
  // Resizing keeps the wheels that remain, so their selection survives the reload as far as their
  // new row count allows.
  m_wheels.resize(static_cast<size_t>(n));
  for (int c = 0; c < n; ++c) reloadComponent(c);
  setNeedsDisplay();
}

void PickerView::reloadComponent(int c) {
  if (c < 0 || c >= numberOfComponents()) return;
  PickerViewDataSource* ds = dataSource();
  Wheel& w = m_wheels[static_cast<size_t>(c)];
  w.rows = ds ? std::max(0, ds->numberOfRowsInComponent(*this, c)) : 0;
  w.animating = false;
  if (w.rows == 0) {
    // -1 stands for no selection. When rows come later, the clamp below lifts it to row 0;
    // likewise a selection of 7 becomes 4 when 5 rows are left. The delegate is not told of
    // either.
    w.selected = -1;
    w.position = 0;
  } else {
    w.selected = std::clamp(w.selected, 0, w.rows - 1);
    w.position = w.selected;
  }
  setNeedsDisplay();
}

int PickerView::selectedRowInComponent(int c) const {
  return c >= 0 && c < numberOfComponents() ? m_wheels[static_cast<size_t>(c)].selected : -1;
}

void PickerView::selectRow(int row, int component, bool animated) {
  if (component < 0 || component >= numberOfComponents()) return;
  // In an empty wheel settle() would clamp to row 0 and overwrite the -1 that stands for no
  // selection.
  if (m_wheels[static_cast<size_t>(component)].rows == 0) return;
  settle(component, row, animated, false);
}

void PickerView::setShowsSelectionIndicator(bool on) {
  m_showsIndicator = on;
  setNeedsDisplay();
}

std::string PickerView::titleForRow(int row, int component) const {
  PickerViewDelegate* d = delegate();
  return d ? d->titleForRow(const_cast<PickerView&>(*this), row, component) : std::string();
}

Rect PickerView::rectForComponent(int c) const {
  const Rect inner = bounds().insetBy(kFrameInset, kFrameInset);
  const int n = numberOfComponents();
  if (c < 0 || c >= n) return {};
  PickerViewDelegate* d = delegate();
  std::vector<double> widths(static_cast<size_t>(n), -1);
  double fixed = 0;
  int flexible = 0;
  for (int i = 0; i < n; ++i) {
    widths[static_cast<size_t>(i)] = d ? d->widthForComponent(const_cast<PickerView&>(*this), i) : -1;
    if (widths[static_cast<size_t>(i)] < 0) {
      ++flexible;
    } else {
      fixed += widths[static_cast<size_t>(i)];
    }
  }
  // A negative width marks a flexible column, and these share what the fixed ones leave. In a view
  // 320 wide, 300 remain inside the insets; one column of 100 and two flexible ones then get 100
  // each. When the fixed widths use up everything, the share is 0.
  const double share = flexible ? std::max(0.0, inner.width() - fixed) / flexible : 0;
  double x = inner.x();
  for (int i = 0; i < c; ++i) x += widths[static_cast<size_t>(i)] < 0 ? share : widths[static_cast<size_t>(i)];
  const double w = widths[static_cast<size_t>(c)] < 0 ? share : widths[static_cast<size_t>(c)];
  return {x, inner.y(), w, inner.height()};
}

int PickerView::componentAt(Point p) const {
  for (int c = 0; c < numberOfComponents(); ++c) {
    const Rect r = rectForComponent(c);
    // The right edge is excluded, so a point on a shared edge belongs to the right-hand column.
    // Only x counts; a point in the side insets can give -1.
    if (p.x >= r.minX() && p.x < r.maxX()) return c;
  }
  return -1;
}

// --- turning ---

void PickerView::settle(int component, int row, bool animated, bool byUser) {
  Wheel& w = m_wheels[static_cast<size_t>(component)];
  row = std::clamp(row, 0, std::max(0, w.rows - 1));
  if (!animated) {
    w.animating = false;
    w.position = row;
    const bool changed = w.selected != row;
    w.selected = row;
    setNeedsDisplay();
    // The wheel is fully updated before the delegate hears of it, and w is not used afterwards: a
    // delegate that reloads the picker may resize m_wheels and leave the reference dangling.
    if (byUser && changed) {
      if (PickerViewDelegate* d = delegate()) d->didSelectRow(*this, row, component);
    }
    return;
  }
  // Starts from where the wheel stands, so a new turn begun during another goes on without a jump.
  // The selected row stays the old one until arrive().
  w.animFrom = w.position;
  w.animTo = row;
  w.animStart = Scheduler::main().now();
  w.animating = true;
  w.byUser = byUser;
  // One timer serves all wheels, so a second wheel set turning joins the job already running.
  if (!Scheduler::main().isPending(this, "turn")) Scheduler::main().every(kTickSeconds, this, "turn", [this] { tick(); });
}

void PickerView::tick() {
  // A delegate called from arrive() may drop the last owner of the view; this reference keeps it
  // alive to the end of the tick.
  auto keep = weak_from_this().lock();
  const double now = Scheduler::main().now();
  bool any = false;
  for (int c = 0; c < numberOfComponents(); ++c) {
    // Looked up afresh in each round, as the delegate may have changed the wheels in the round
    // before.
    Wheel& w = m_wheels[static_cast<size_t>(c)];
    if (!w.animating) continue;
    const double t = std::clamp((now - w.animStart) / kSettleSeconds, 0.0, 1.0);
    // Eases out: at half the time e is 0.75, so a turn from row 2 to row 6 is already at 5.
    const double e = 1 - (1 - t) * (1 - t);
    w.position = w.animFrom + (w.animTo - w.animFrom) * e;
    if (t >= 1) {
      arrive(c);
    } else {
      any = true;
    }
  }
  setNeedsDisplay();
  if (!any) Scheduler::main().cancelPrevious(this, "turn");
}

void PickerView::arrive(int c) {
  Wheel& w = m_wheels[static_cast<size_t>(c)];
  w.animating = false;
  const int row = static_cast<int>(std::lround(w.animTo));
  w.position = row;
  // A turn that ends on the row already selected is not reported.
  const bool changed = w.selected != row;
  w.selected = row;
  if (w.byUser && changed) {
    if (PickerViewDelegate* d = delegate()) d->didSelectRow(*this, row, c);
  }
}

// --- input ---

void PickerView::touchesBegan(const Touches& touches, const Event&) {
  if (touches.empty()) return;
  const Point p = touches.front()->locationInView(this);
  m_dragComponent = componentAt(p);
  if (m_dragComponent < 0 || m_wheels[static_cast<size_t>(m_dragComponent)].rows == 0) {
    // Without a component, the moves and the end of this touch are ignored.
    m_dragComponent = -1;
    return;
  }
  Wheel& w = m_wheels[static_cast<size_t>(m_dragComponent)];
  // A touch catches a turning wheel where it is. The stopped turn never arrives; the end of the
  // touch settles the wheel anew.
  w.animating = false;
  m_dragStartY = p.y;
  m_dragStartPosition = w.position;
  m_dragMoved = false;
}

void PickerView::touchesMoved(const Touches& touches, const Event&) {
  if (m_dragComponent < 0 || touches.empty()) return;
  const double dy = touches.front()->locationInView(this).y - m_dragStartY;
  // Once set it stays set for the touch, so a drag that returns to its start does not become a
  // tap.
  if (std::abs(dy) >= kTapSlack) m_dragMoved = true;
  if (!m_dragMoved) return;
  // Dragging down by one row height lowers the position by 1 and brings the previous row to the
  // middle.
  Wheel& w = m_wheels[static_cast<size_t>(m_dragComponent)];
  // Beyond the ends the wheel gives a little and comes back.
  w.position = std::clamp(m_dragStartPosition - dy / kRowHeight, -0.5, w.rows - 0.5);
  setNeedsDisplay();
}

void PickerView::touchesEnded(const Touches& touches, const Event&) {
  const int c = m_dragComponent;
  m_dragComponent = -1;
  if (c < 0 || touches.empty()) return;
  Wheel& w = m_wheels[static_cast<size_t>(c)];
  if (m_dragMoved) {
    // Goes to the nearest row: 2.6 settles on 3. With 5 rows a wheel pulled to 4.5 rounds to 5,
    // which settle() clamps to 4.
    settle(c, static_cast<int>(std::lround(w.position)), true, true);
    return;
  }
  // A tap picks the row under it, counted from the middle: at position 3, a tap 1.2 row heights
  // below gives 4.2, hence row 4.
  const double dy = touches.front()->locationInView(this).y - bounds().midY();
  const int row = static_cast<int>(std::lround(w.position + dy / kRowHeight));
  settle(c, row, true, true);
}

void PickerView::touchesCancelled(const Touches&, const Event&) {
  const int c = m_dragComponent;
  m_dragComponent = -1;
  // Turns back to the selected row, and not as a user's choice, so the delegate hears nothing.
  if (c >= 0) settle(c, m_wheels[static_cast<size_t>(c)].selected, true, false);
}

bool PickerView::scrollWheel(double, double dy) {
  if (dy == 0) return false;
  // The last component under the mouse is not known here; the wheel turns
  // the first component that has rows (a picker of one column in practice).
  for (int c = 0; c < numberOfComponents(); ++c) {
    Wheel& w = m_wheels[static_cast<size_t>(c)];
    if (w.rows == 0) continue;
    settle(c, w.selected + (dy > 0 ? 1 : -1), true, true);
    return true;
  }
  return false;
}

// --- drawing ---

void PickerView::drawRect(DrawContext& ctx, const Rect& r) {
  ctx.save();
  ctx.clipToRect(r);
  ctx.drawLinearGradient({0, r.minY()}, {0, r.maxY()},
                         {{0, Color::white(0.22)}, {0.5, Color::white(0.36)}, {1, Color::white(0.18)}});
  ctx.restore();
  const double mid = r.midY();
  for (int c = 0; c < numberOfComponents(); ++c) {
    const Rect col = rectForComponent(c);
    const Wheel& w = m_wheels[static_cast<size_t>(c)];
    Path wheel;
    wheel.addRoundedRect(col.insetBy(2, 0), 4);
    ctx.save();
    ctx.clipToPath(wheel);
    ctx.setFillColor(Color::whiteColor());
    ctx.fillRect(col);
    // The rows in sight and one spare on either side, so that rows cut by the edge are drawn too.
    // At position 4 with 2.5 rows above and below the middle, this gives 0 to 8, or 0 to 5 in a
    // wheel of 6 rows. An empty wheel has last = -1 and draws no row.
    const int first = std::max(0, static_cast<int>(std::floor(w.position - (mid - col.y()) / kRowHeight)) - 1);
    const int last = std::min(w.rows - 1, static_cast<int>(std::ceil(w.position + (col.maxY() - mid) / kRowHeight)) + 1);
    const Font f = Font::boldSystemFont(20);
    ctx.setFillColor(Color::black());
    for (int row = first; row <= last; ++row) {
      const double y = mid + (row - w.position) * kRowHeight;
      ctx.drawText(titleForRow(row, c), Rect(col.x() + 10, y - f.lineHeight() / 2, col.width() - 20, f.lineHeight()), f,
                   LineBreakMode::TailTruncation, TextAlignment::Left);
    }
    // The wheel's curve: the rows fade into shadow towards its edges.
    ctx.drawLinearGradient({0, col.minY()}, {0, col.maxY()},
                           {{0, Color::black().withAlpha(0.55)},
                            {0.32, Color::black().withAlpha(0.05)},
                            {0.68, Color::black().withAlpha(0.05)},
                            {1, Color::black().withAlpha(0.55)}});
    // Lifts the clip before the outline is stroked; it would otherwise cut off the outer half of
    // the line.
    ctx.restore();
    ctx.setStrokeColor(Color::white(0.1));
    ctx.setLineWidth(1);
    ctx.strokePath(wheel);
  }
  if (m_showsIndicator && numberOfComponents() > 0) {
    // Drawn after the wheels and half transparent, so the middle row shows through.
    const Rect band(r.x() + kFrameInset - 4, mid - kRowHeight / 2, r.width() - 2 * (kFrameInset - 4), kRowHeight);
    Path p;
    p.addRoundedRect(band, 3);
    ctx.save();
    ctx.clipToPath(p);
    ctx.drawLinearGradient({0, band.minY()}, {0, band.maxY()},
                           {{0, Color::rgb(0.78, 0.82, 0.95, 0.45)}, {1, Color::rgb(0.45, 0.52, 0.75, 0.45)}});
    ctx.restore();
    ctx.setStrokeColor(Color::rgb(0.3, 0.35, 0.5, 0.8));
    ctx.strokePath(p);
  }
}

std::vector<const AccessibilityElement*> PickerView::accessibilityElements() const {
  // m_elements owns what the returned pointers point to, so they hold only until the next call,
  // which clears it.
  m_elements.clear();
  std::vector<const AccessibilityElement*> out;
  for (int c = 0; c < numberOfComponents(); ++c) {
    auto e = std::make_unique<AccessibilityElement>(const_cast<PickerView*>(this));
    const int row = m_wheels[static_cast<size_t>(c)].selected;
    e->value = row >= 0 ? titleForRow(row, c) : std::string();
    e->traits = AccessibilityTrait::Adjustable;
    e->frame = rectForComponent(c);
    out.push_back(e.get());
    m_elements.push_back(std::move(e));
  }
  return out;
}

}  // namespace yarvo::platform::ui
