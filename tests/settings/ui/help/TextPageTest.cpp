// The text page: its "Search" entry while it shows and the global search
// of the selection.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HelpTestSupport.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/TextView.h"
#include "settings/ui/help/BVTextView.h"
#include "shell/ScreenRequest.h"
#include "support/LogCapture.h"

namespace yarvo {
namespace {

using platform::Scheduler;
using namespace platform::ui;

// Shows the text page over a plain root screen. The page is pushed in SetUp(), so each test starts
// with its "Search" entry already in the shared edit menu.
class TextPageTest : public test::HelpFixture {
 protected:
  void SetUp() override {
    // Has to come first: it clears the edit menu, and run after the push it would remove the entry
    // the page has just added.
    HelpFixture::SetUp();
    window->setRootViewController(nav);
    nav->pushViewController(page, false);
    Scheduler::main().advance(1);
  }
  void registerMenu() {
    ScreenRegistry::registerScreen("BVMenu", [this](const ScreenRequest& request) {
      requests.push_back(request);
      auto menu = std::make_shared<ViewController>();
      menus.push_back(menu);
      return menu;
    });
  }

  std::vector<ScreenRequest> requests;
  // Keeps the controllers made, so that a test can compare them with the one on top.
  std::vector<std::shared_ptr<ViewController>> menus;
  std::shared_ptr<ViewController> root = std::make_shared<ViewController>();
  // Members are built in the order of their declaration, so root has to stand before nav.
  std::shared_ptr<NavigationController> nav = std::make_shared<NavigationController>(root);
  std::shared_ptr<BVTextView> page =
      std::make_shared<BVTextView>("The band said \"Hello world\" and left.", "Biography");
};

TEST_F(TextPageTest, TheTextIsReadOnlyAndTheSearchEntryLastsWhileThePageShows) {
  EXPECT_EQ(page->title(), "Biography");
  TextView* text = page->textView();
  EXPECT_FALSE(text->isEditable());
  EXPECT_EQ(text->backgroundColor(), Color::rgb255(243, 247, 252));
  ASSERT_EQ(EditMenu::shared().menuItems().size(), 1u);
  EXPECT_EQ(EditMenu::shared().menuItems()[0].title, "Search");
  // Location and length: four characters from index 4 are "band". With a selection present the
  // menu offers Copy beside Search.
  text->setSelectedRange({4, 4});
  text->showEditMenu();
  EXPECT_EQ(EditMenu::shared().visibleTitles(), (std::vector<std::string>{"Copy", "Search"}));

  // The edit menu is shared by the whole application, so a page that goes away must take its entry
  // along and close an open menu.
  nav->popViewControllerAnimated(false);
  Scheduler::main().advance(1);
  EXPECT_TRUE(EditMenu::shared().menuItems().empty()) << "other screens' edit menus do not offer it";
  EXPECT_FALSE(EditMenu::shared().isMenuVisible());

  nav->pushViewController(page, false);
  Scheduler::main().advance(1);
  EXPECT_EQ(EditMenu::shared().menuItems().size(), 1u) << "back again when it shows again";
}

TEST_F(TextPageTest, SearchOpensTheGlobalSearchOfTheSelectionAndLeavesTheClipboardAlone) {
  registerMenu();
  Pasteboard::general().setString("what the user copied");
  // Index 14 is the opening quotation mark, and 13 characters reach through the closing one. The
  // quotes are chosen on purpose, as they need escaping in the command.
  page->textView()->setSelectedRange({14, 13});
  ASSERT_EQ(page->textView()->selectedText(), "\"Hello world\"");
  page->textView()->showEditMenu();
  // The menu's second command is Search.
  View* bar = EditMenu::shared().menuView();
  ASSERT_NE(bar, nullptr);
  std::vector<Control*> buttons;
  for (const auto& v : bar->subviews()) {
    // The bar may hold views that are no controls; only the controls are counted as commands.
    if (auto* c = dynamic_cast<Control*>(v.get())) buttons.push_back(c);
  }
  ASSERT_EQ(buttons.size(), 2u);
  buttons[1]->sendActionsForControlEvents(ControlEvent::TouchUpInside);
  Scheduler::main().advance(1);

  ASSERT_EQ(requests.size(), 1u);
  const ScreenRequest& r = requests[0];
  EXPECT_EQ(r.kind, ScreenRequest::Kind::ServerMenu);
  EXPECT_EQ(r.title, "Search");
  // The selection is searched as it stands, its quotation marks included, which JSON writes with
  // backslashes.
  EXPECT_EQ(toJsonText(r.command),
            R"({"cmd":["globalsearch","items"],"params":{"menu":"globalsearch","search":"\"Hello world\""}})");
  EXPECT_EQ(r.sortOrder, 0x200000u);
  EXPECT_TRUE(r.windowFields.is_null());
  EXPECT_TRUE(r.menuId.is_null());
  EXPECT_EQ(nav->topViewController(), menus[0].get()) << "pushed onto the navigation";
  // The search takes the selected text directly and not by way of a copy, which would have
  // overwritten this.
  EXPECT_EQ(Pasteboard::general().string(), "what the user copied");
}

// Two reasons for no search: first nothing is selected although the menu screen exists, then a
// word is selected but the screen is gone.
TEST_F(TextPageTest, NoSelectionOrNoMenuScreenStartsNoSearch) {
  registerMenu();
  page->executeSearchCommand();
  EXPECT_TRUE(requests.empty());
  EXPECT_EQ(nav->topViewController(), page.get());

  ScreenRegistry::clear();
  // Set up before the command, so that the message about the search that could not start is
  // caught.
  test::LogCapture log;
  page->textView()->setSelectedRange({4, 4});
  page->executeSearchCommand();
  Scheduler::main().advance(1);
  EXPECT_EQ(nav->topViewController(), page.get());
  EXPECT_TRUE(log.mentions("search"));
}

TEST_F(TextPageTest, TheSearchTitleComesFromTheStringTable) {
  YVAppState::addGlobalDict(Value{{"SEARCH", "Suche"}});
  // The page added its entry under the English title when it appeared; calling this again puts the
  // translated one in its place.
  page->addSearchMenu();
  EXPECT_EQ(EditMenu::shared().menuItems().at(0).title, "Suche");
  YVAppState::removeGlobalDictString("SEARCH");
}

}  // namespace
}  // namespace yarvo
