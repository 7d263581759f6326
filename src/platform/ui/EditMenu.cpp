/*
 * Builds one bar of buttons at a time and places it in the window of the view it serves, near a
 * target rectangle. show first clears the last bar through hide, then lays out the view's own
 * commands and the shared items from left to right and records the bar, the view and the titles.
 * Choosing a command hides the bar and then runs the action. The queries go through isMenuVisible,
 * so they answer empty once the bar is off its window or the view is gone.
 */
#include "platform/ui/EditMenu.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace yarvo::platform::ui {

namespace {

constexpr double kHeight = 34;
constexpr double kGap = 6;
constexpr double kPadding = 12;

}  // namespace

EditMenu& EditMenu::shared() {
  static EditMenu menu;
  return menu;
}

// A bar already up keeps its buttons; new items count from the next show.
void EditMenu::setMenuItems(std::vector<EditMenuItem> items) { m_items = std::move(items); }

// The view is held weakly, so its destruction alone makes the menu count as hidden, even while
// m_bar is still set.
bool EditMenu::isMenuVisible() const { return m_bar && m_bar->window() && !m_for.expired(); }

View* EditMenu::shownFor() const { return isMenuVisible() ? m_for.lock().get() : nullptr; }

View* EditMenu::menuView() const { return isMenuVisible() ? m_bar.get() : nullptr; }

std::vector<std::string> EditMenu::visibleTitles() const {
  return isMenuVisible() ? m_titles : std::vector<std::string>();
}

void EditMenu::hide() {
  if (m_bar) m_bar->removeFromSuperview();
  m_bar.reset();
  m_for.reset();
  m_titles.clear();
}

void EditMenu::show(View& view, const Rect& target, std::vector<EditMenuItem> ownCommands) {
  // Comes before the early returns, so a call with no window or no commands still takes the old
  // bar down. It also empties m_titles, which the loop below appends to.
  hide();
  Window* window = view.window();
  if (!window) return;
  std::vector<EditMenuItem> all = std::move(ownCommands);
  all.insert(all.end(), m_items.begin(), m_items.end());
  if (all.empty()) return;

  const Font font = Font::boldSystemFont(14);
  auto bar = std::make_shared<View>();
  bar->setBackgroundColor(Color::white(0.1, 0.92));
  bar->setCornerRadius(8);
  bar->setClipsToBounds(true);
  double x = 0;
  for (size_t i = 0; i < all.size(); ++i) {
    // Each button is its title's width plus 12 on both sides: a title 32 wide gives 56.
    const double w = font.sizeOfText(all[i].title).width + 2 * kPadding;
    auto button = std::make_shared<Button>(Rect(x, 0, w, kHeight));
    button->setTitle(all[i].title, ControlState::Normal);
    button->setTitleColor(Color::whiteColor(), ControlState::Normal);
    button->titleLabel()->setFont(font);
    button->setShowsTouchWhenHighlighted(true);
    // The menu goes away first: the command may open another screen.
    const ControlAction action = all[i].action;
    button->addTarget(ControlAction::make(nullptr, "editMenuCommand",
                                          [this, action](Control* sender, const Event* event) {
                                            // Keeps the bar, and with it the button and this
                                            // running callback, alive after hide drops m_bar.
                                            const std::shared_ptr<View> keep = m_bar;
                                            hide();
                                            action(sender, event);
                                          }),
                      ControlEvent::TouchUpInside);
    bar->addSubview(button);
    x += w;
    // A thin line parts neighbouring buttons and takes 1 point of width; none follows the last.
    // Buttons of 56 and 70 make a bar of 127.
    if (i + 1 < all.size()) {
      auto rule = std::make_shared<View>(Rect(x, 6, 1, kHeight - 12));
      rule->setBackgroundColor(Color::white(1, 0.3));
      bar->addSubview(rule);
      x += 1;
    }
    m_titles.push_back(all[i].title);
  }
  const Rect inWindow = view.convertRectToView(target, nullptr);
  const Rect wb = window->bounds();
  const double width = std::min(x, wb.width() - 8);
  // Centred on the target but 4 points from the window's sides. The inner max keeps the upper
  // bound from falling below the lower, which std::clamp requires.
  double left = std::clamp(inWindow.midX() - width / 2, 4.0, std::max(4.0, wb.width() - width - 4));
  double top = inWindow.minY() - kGap - kHeight;
  // A target starting at 60 would put the bar at 60 - 6 - 34 = 20, too high, so it goes below the
  // target.
  if (top < 24) top = inWindow.maxY() + kGap;
  top = std::clamp(top, 0.0, std::max(0.0, wb.height() - kHeight));
  bar->setFrame(Rect(left, top, width, kHeight));
  window->addSubview(bar);
  m_bar = bar;
  // Stays empty for a view that no shared_ptr owns, and the menu then counts as hidden.
  m_for = view.weak_from_this();
}

}  // namespace yarvo::platform::ui
