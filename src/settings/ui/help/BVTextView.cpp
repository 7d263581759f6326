/*
 * Shows a long text read-only and adds a search command to the edit menu while the screen is
 * visible. The edit menu is shared by the application, so the item goes in on appearing and out on
 * disappearing. Choosing it wraps the selected text in a server command and pushes the menu screen
 * made for it.
 */
#include "settings/ui/help/BVTextView.h"

#include "platform/foundation/Log.h"
#include "platform/ui/EditMenu.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextView.h"
#include "server/appstate/YVAppState.h"
#include "settings/ui/help/TextLayout.h"
#include "shell/ScreenRegistry.h"
#include "shell/ScreenRequest.h"

namespace yarvo {

using namespace platform::ui;

BVTextView::BVTextView(const std::string& text, const std::string& title) : m_text(text) { setTitle(title); }

void BVTextView::loadView() {
  auto tv = TextLayout::makeTextView();
  tv->setEditable(false);
  tv->setText(m_text);
  setView(tv);
}

TextView* BVTextView::textView() { return dynamic_cast<TextView*>(view()); }

void BVTextView::viewDidAppear(bool animated) {
  ViewController::viewDidAppear(animated);
  addSearchMenu();
}

void BVTextView::viewWillDisappear(bool animated) {
  // Left in place, the item would stay in the shared menu with this screen as its target.
  removeSearchMenu();
  ViewController::viewWillDisappear(animated);
}

void BVTextView::addSearchMenu() {
  EditMenu::shared().setMenuItems(
      {{YVAppState::globalDictString("SEARCH", "Search"),
        ControlAction::make(this, "executeSearchCommand:", &BVTextView::executeSearchCommand)}});
}

void BVTextView::removeSearchMenu() {
  EditMenu& menu = EditMenu::shared();
  menu.setMenuItems({});
  // Checking isViewLoaded first keeps view() from loading a view here, and a menu shown for
  // another view stays open.
  if (isViewLoaded() && menu.shownFor() == view()) menu.hide();
}

Value BVTextView::searchCommand(const std::string& text) {
  Value command = Value::object();
  command["cmd"] = Value::array({"globalsearch", "items"});
  command["params"] = Value::object();
  command["params"]["menu"] = "globalsearch";
  command["params"]["search"] = text;
  return command;
}

void BVTextView::executeSearchCommand() {
  const std::string text = textView()->selectedText();
  if (text.empty()) return;
  ScreenRequest request;
  request.kind = ScreenRequest::Kind::ServerMenu;
  request.title = YVAppState::globalDictString("SEARCH", "Search");
  request.command = searchCommand(text);
  request.sortOrder = kSearchSortOrder;
  auto menu = ScreenRegistry::makeScreen("BVMenu", request);
  // The registry can answer null, in which case the text page stays and only a log line tells of
  // it.
  if (!menu) {
    platform::logLine("No menu screen can show the search for the selected text");
    return;
  }
  if (NavigationController* nav = navigationController()) nav->pushViewController(menu, true);
}

}  // namespace yarvo
