#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/Geometry.h"

namespace yarvo::platform::ui {

class View;

// One command of the edit menu: its title and its action (the sender is
// the menu's button; the target is held weakly).
struct EditMenuItem {
  std::string title;
  ControlAction action;
};

// The shared edit menu: the dark bar of commands that comes up over the
// selection of a text view (Copy, then the application's extra items).
// One per process; it shows for one view at a time and goes away when a
// command is chosen, when hide is called, or when that view leaves its
// window. Main thread only.
class EditMenu {
 public:
  static EditMenu& shared();

  // The application's extra items, shown after the view's own commands.
  void setMenuItems(std::vector<EditMenuItem> items);
  const std::vector<EditMenuItem>& menuItems() const { return m_items; }

  // Shows the bar above the rectangle (in the view's coordinates), or
  // below it where there is no room above, with the view's own commands
  // first. Nothing when the view is in no window.
  void show(View& view, const Rect& target, std::vector<EditMenuItem> ownCommands);
  void hide();
  bool isMenuVisible() const;
  // The view the bar shows for, or null.
  View* shownFor() const;
  // The bar on screen (tests tap its buttons), or null.
  View* menuView() const;
  // The titles of the bar's commands in order, empty when hidden.
  std::vector<std::string> visibleTitles() const;

  EditMenu(const EditMenu&) = delete;
  EditMenu& operator=(const EditMenu&) = delete;

 private:
  EditMenu() = default;

  std::vector<EditMenuItem> m_items;
  std::shared_ptr<View> m_bar;
  std::weak_ptr<View> m_for;
  std::vector<std::string> m_titles;
};

}  // namespace yarvo::platform::ui
