/*
 * Holds the parts of a tab bar controller that deal with tabs beyond the bar: the More list, its
 * navigation stack and the sheet for rearranging tabs. The owning TabBarController keeps the order
 * of the controllers; these classes read it afresh each time and ask the owner to make changes. A
 * row chosen in the list makes the owner open that controller, and the stack tells the owner when
 * it is back at its root. The sheet follows one drag from a grid cell or a tab to a slot on the
 * bar.
 */
#include "platform/ui/detail/TabBarParts.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Localized.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"

namespace yarvo::platform::ui::detail {

namespace {
constexpr size_t kColumns = 4;
constexpr double kGridRow = 80;
constexpr double kIcon = 30;
}  // namespace

// --- the More list ---

MoreListController::MoreListController(TabBarController* owner)
    : TableViewController(TableViewStyle::Plain), m_owner(owner), m_ownerLife(owner->lifeToken()) {
  setTitle(localizedString("More"));
  navigationItem()->setRightBarButtonItem(std::make_shared<BarButtonItem>(
      BarButtonSystemItem::Edit, ControlAction::make(this, "beginCustomizing", [this](Control*, const Event*) {
        // Inside the constructor the plain name owner means the parameter, so this-> is needed to
        // reach the method. Asking it at each tap makes the button do nothing once the tab bar
        // controller is gone.
        if (TabBarController* o = this->owner()) o->beginCustomizingTabBar();
      })));
}

// The raw pointer may be used only while the life token holds, so the list's methods come through
// here and handle null.
TabBarController* MoreListController::owner() const { return m_ownerLife.expired() ? nullptr : m_owner; }

void MoreListController::viewDidLoad() {
  TableViewController::viewDidLoad();
  tableView()->setRowHeight(TableView::kDefaultRowHeight);
}

void MoreListController::reload() {
  if (isViewLoaded()) tableView()->reloadData();
}

int MoreListController::numberOfRowsInSection(TableView&, int) {
  TabBarController* o = owner();
  // Checked before the subtraction, which is unsigned and would wrap if there were fewer
  // controllers than tabs. Seven controllers with four on the bar give three rows.
  if (!o || !o->hasMore()) return 0;
  return static_cast<int>(o->m_controllers.size() - o->tabsOnBar());
}

std::shared_ptr<TableViewCell> MoreListController::cellForRowAtIndexPath(TableView& table, IndexPath ip) {
  auto cell = table.dequeueReusableCellWithIdentifier("MoreCell");
  if (!cell) cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "MoreCell");
  cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
  TabBarController* o = owner();
  // Rows start after the tabs on the bar: with four there, row 2 is controller 6.
  // didSelectRowAtIndexPath adds the same offset, and the two must agree.
  const size_t index = (o ? o->tabsOnBar() : 0) + static_cast<size_t>(ip.row);
  if (o && index < o->m_controllers.size()) {
    TabBarItem* item = o->m_controllers[index]->tabBarItem();
    cell->textLabel()->setText(item->title());
    // The empty image clears a picture that a reused cell may still hold from another row.
    cell->imageView()->setImage(item->image() ? item->image().withOverlay(Color::rgb(0.42, 0.45, 0.5)) : Image());
  }
  return cell;
}

void MoreListController::didSelectRowAtIndexPath(TableView& table, IndexPath ip) {
  table.deselectRowAtIndexPath(ip, true);
  if (TabBarController* o = owner()) o->openInMore(o->tabsOnBar() + static_cast<size_t>(ip.row), true);
}

// --- the More stack ---

MoreNavigationController::MoreNavigationController(TabBarController* owner, std::shared_ptr<ViewController> list)
    : NavigationController(std::move(list)), m_owner(owner), m_ownerLife(owner->lifeToken()) {}

void MoreNavigationController::didFinishTransition() {
  // Pushes end here too; a count of one means that only the list is left on the stack.
  if (!m_ownerLife.expired() && viewControllers().size() == 1) m_owner->giveBackAbsorbed();
}

// --- the rearranging sheet ---

TabCustomizeView::TabCustomizeView(TabBarController* owner) : m_owner(owner), m_bar(std::make_shared<NavigationBar>()) {
  auto item = std::make_shared<NavigationItem>(localizedString("Configure"));
  item->setRightBarButtonItem(std::make_shared<BarButtonItem>(
      BarButtonSystemItem::Done,
      ControlAction::make(this, "done", [this](Control*, const Event*) { m_owner->endCustomizing(); })));
  m_bar->setBarStyle(BarStyle::Black);
  m_bar->setItems({item}, false);
  addSubview(m_bar);
  setAutoresizingMask(Autoresize::FlexibleSize);
}

// The view reaches down over the tab bar, but the sheet stops above it. The strip below is left
// unpainted and still takes touches, so a drag can start or end on a tab.
double TabCustomizeView::sheetHeight() const { return std::max(0.0, bounds().height() - TabBar::kHeight); }

void TabCustomizeView::layoutSubviews() { m_bar->setFrame(Rect(0, 0, bounds().width(), NavigationBar::kHeight)); }

Rect TabCustomizeView::gridRect(size_t index) const {
  const double w = bounds().width() / kColumns;
  const double top = NavigationBar::kHeight + 40;
  // Cells fill row by row. At a width of 320 each is 80 wide, so index 5 lies in column 1 of row
  // 1, at x = 80 and y = top + 80.
  return {w * static_cast<double>(index % kColumns), top + kGridRow * static_cast<double>(index / kColumns), w, kGridRow};
}

ViewController* TabCustomizeView::controllerAt(Point p) const {
  const auto all = m_owner->customizableViewControllers();
  // Uses the same list and the same gridRect as drawRect, so the cell hit is the one drawn there.
  for (size_t i = 0; i < all.size(); ++i) {
    if (gridRect(i).contains(p)) return all[i].get();
  }
  return nullptr;
}

int TabCustomizeView::slotAt(Point p) const {
  TabBar* bar = m_owner->tabBar();
  // The point goes through the null view's coordinates, which serve as common ground between this
  // view and the bar.
  const Point inBar = bar->convertPointFromView(convertPointToView(p, nullptr), nullptr);
  const int slot = bar->itemIndexAtPoint(inBar);
  // An index at or beyond tabsOnBar is not a tab that can be replaced, so it counts as a miss, -1.
  return slot >= 0 && static_cast<size_t>(slot) < m_owner->tabsOnBar() ? slot : -1;
}

void TabCustomizeView::drawRect(DrawContext& ctx, const Rect& r) {
  const Rect sheet(0, 0, r.width(), sheetHeight());
  ctx.save();
  ctx.clipToRect(sheet);
  ctx.drawLinearGradient({0, 0}, {0, sheet.height()}, {{0, Color::rgb(0.26, 0.28, 0.32, 0.97)},
                                                     {1, Color::rgb(0.08, 0.09, 0.11, 0.97)}});
  ctx.restore();
  ctx.setFillColor(Color::white(0.85));
  ctx.drawText(localizedString("Drag the icons to organize tabs."),
               Rect(10, NavigationBar::kHeight + 12, r.width() - 20, 18), Font::systemFont(13), LineBreakMode::TailTruncation,
               TextAlignment::Center);
  const auto all = m_owner->customizableViewControllers();
  for (size_t i = 0; i < all.size(); ++i) {
    const Rect cell = gridRect(i);
    TabBarItem* item = all[i]->tabBarItem();
    if (item->image()) {
      // The icon being dragged stays in its cell, dimmed, to show where it came from.
      const Image icon = item->image().withOverlay(Color::white(all[i].get() == m_dragging ? 0.35 : 0.75));
      const Size s = icon.size();
      // Scales down to fit 30 x 30 but never up: a 60 x 40 icon gets k = 0.5 and is drawn 30 x 20.
      // The inner max avoids dividing by zero for an empty size.
      const double k = std::min({1.0, kIcon / std::max(1.0, s.width), kIcon / std::max(1.0, s.height)});
      ctx.drawImage(icon, Rect(cell.midX() - s.width * k / 2, cell.y() + 10, s.width * k, s.height * k));
    }
    ctx.setFillColor(Color::white(0.8));
    ctx.drawText(item->title(), Rect(cell.x() + 2, cell.y() + 46, cell.width() - 4, 14), Font::boldSystemFont(10),
                 LineBreakMode::TailTruncation, TextAlignment::Center);
  }
}

void TabCustomizeView::touchesBegan(const Touches& touches, const Event&) {
  if (touches.empty()) return;
  const Point p = touches.front()->locationInView(this);
  ViewController* c = nullptr;
  if (p.y < sheetHeight()) {
    c = controllerAt(p);
  } else if (const int slot = slotAt(p); slot >= 0) {
    c = m_owner->m_controllers[static_cast<size_t>(slot)].get();
  }
  // Leaving m_dragging null makes the later moves and the end of this touch do nothing to the
  // tabs.
  if (!c || !m_owner->isCustomizable(c)) return;
  m_dragging = c;
  const Image& img = c->tabBarItem()->image();
  // Made even when the item has no image, because touchesMoved relies on m_dragged existing
  // whenever m_dragging is set.
  m_dragged = std::make_shared<ImageView>(img ? img.withOverlay(Color::white(0.9)) : Image());
  m_dragged->setFrame(Rect(p.x - kIcon / 2, p.y - kIcon / 2, kIcon, kIcon));
  m_dragged->setContentMode(ContentMode::ScaleAspectFit);
  addSubview(m_dragged);
  setNeedsDisplay();
}

void TabCustomizeView::touchesMoved(const Touches& touches, const Event&) {
  if (!m_dragging || touches.empty()) return;
  const Point p = touches.front()->locationInView(this);
  m_dragged->setFrame(Rect(p.x - kIcon / 2, p.y - kIcon / 2, kIcon, kIcon));
  // Away from the slots slotAt answers -1, which removes the highlight.
  m_owner->tabBar()->setDropHighlight(slotAt(p));
}

void TabCustomizeView::endDrag(const Touches& touches, bool drop) {
  // The drag state is cleared before the owner moves anything, so no drag is in progress when the
  // tabs change. A cancelled touch gets the same clean-up but stops before the move.
  ViewController* c = m_dragging;
  m_dragging = nullptr;
  if (m_dragged) m_dragged->removeFromSuperview();
  m_dragged.reset();
  m_owner->tabBar()->setDropHighlight(-1);
  setNeedsDisplay();
  if (!c || !drop || touches.empty()) return;
  const int slot = slotAt(touches.front()->locationInView(this));
  if (slot >= 0) m_owner->moveToTabSlot(c, static_cast<size_t>(slot));
}

void TabCustomizeView::touchesEnded(const Touches& touches, const Event&) { endDrag(touches, true); }

void TabCustomizeView::touchesCancelled(const Touches& touches, const Event&) { endDrag(touches, false); }

}  // namespace yarvo::platform::ui::detail
