#pragma once

// The More tab's list and navigation stack, and the sheet on which the
// user rearranges the tabs. Private to src/platform/ui.

#include <memory>

#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewController.h"

namespace yarvo::platform::ui {
class ImageView;
class TabBarController;
}  // namespace yarvo::platform::ui

namespace yarvo::platform::ui::detail {

// The More list: one row per screen beyond the bar's four, with the
// tab's image and title; a tap opens the screen in the More stack. Its
// Edit button opens the rearranging sheet.
class MoreListController final : public TableViewController {
 public:
  explicit MoreListController(TabBarController* owner);
  void viewDidLoad() override;
  int numberOfRowsInSection(TableView& table, int section) override;
  std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, IndexPath indexPath) override;
  void didSelectRowAtIndexPath(TableView& table, IndexPath indexPath) override;
  void reload();

 private:
  TabBarController* owner() const;
  TabBarController* m_owner;  // owns this list
  std::weak_ptr<const void> m_ownerLife;
};

// The More tab's stack; it gives a navigation controller's screens back
// once the user returns to the list.
class MoreNavigationController final : public NavigationController {
 public:
  MoreNavigationController(TabBarController* owner, std::shared_ptr<ViewController> list);
  using NavigationController::setStackSilently;
  using NavigationController::takeStackSilently;

 protected:
  void didFinishTransition() override;

 private:
  TabBarController* m_owner;
  std::weak_ptr<const void> m_ownerLife;
};

// The rearranging sheet: a "Configure" bar with Done over a grid of the
// tabs that can move; a tab dragged from the grid (or from the bar) onto
// a slot of the bar takes that slot.
class TabCustomizeView final : public View {
 public:
  explicit TabCustomizeView(TabBarController* owner);
  void layoutSubviews() override;
  void drawRect(DrawContext& context, const Rect& rect) override;
  void touchesBegan(const Touches& touches, const Event& event) override;
  void touchesMoved(const Touches& touches, const Event& event) override;
  void touchesEnded(const Touches& touches, const Event& event) override;
  void touchesCancelled(const Touches& touches, const Event& event) override;
  // Where the grid shows a screen; the screen at a point of the grid.
  Rect gridRect(size_t index) const;
  ViewController* controllerAt(Point point) const;

 private:
  double sheetHeight() const;
  int slotAt(Point point) const;
  void endDrag(const Touches& touches, bool drop);

  TabBarController* m_owner;  // owns this view
  std::shared_ptr<NavigationBar> m_bar;
  std::shared_ptr<ImageView> m_dragged;
  ViewController* m_dragging = nullptr;
};

}  // namespace yarvo::platform::ui::detail
