// Taps on menu rows, headless: rows that carry their own rows (as a menu
// or a context menu), nodes, the application's built-in screens and server
// rows that claim to be one, text pages with and without playing, web
// links, a one-row playlist that opens by itself, a set-up window that
// gains Cancel, and pictures.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MenuUiTestSupport.h"
#include "browse/YVSortCodes.h"
#include "nowplaying/NPUIMultiStateButton.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "server/appstate/YVAppState.h"
#include "settings/ui/YVSplashImage.h"
#include "shell/ScreenRequest.h"

namespace yarvo {
namespace {

using namespace platform::ui;

struct MenuTaps : test::MenuUiFixture {
  // Requests that reached the "TestScreen" factory, in order. An unchanged size proves that a tap
  // opened no built-in screen.
  std::vector<ScreenRequest> builtInRequests;

  // The base fixture is set up first, then the test screen is added. The factory writes into this
  // fixture, so it may run only while the fixture lives.
  void SetUp() override {
    MenuUiFixture::SetUp();
    ScreenRegistry::registerScreen("TestScreen", [this](const ScreenRequest& request) {
      builtInRequests.push_back(request);
      return std::make_shared<test::OpenedScreen>();
    });
  }
  // Calls the selection handler directly, with no touch simulated, and settles the interface so
  // that pushed screens and sent commands can be checked at once.
  void tap(BVMenu& menu, int r) {
    menu.didSelectRowAtContentIndexPath(row(r));
    settleUi();
  }
};

TEST_F(MenuTaps, RowsWithTheirOwnRowsOpenWithoutARequest) {
  const Value inner = Value::array({Value{{"text", "One"}}, Value{{"text", "Two"}}});
  // Both rows carry the same inner rows. The "isContextMenu" flag in the first row's window is
  // what turns it into a context menu instead of a submenu.
  auto menu = menuWith(Value::array({Value{{"text", "Info"}, {"window", {{"isContextMenu", 1}, {"text", "Song info"}}},
                                           {"item_loop", inner}},
                                     Value{{"text", "More"}, {"item_loop", inner}}}));
  show(menu);
  // Counted after the first menu is shown, so that menu's own loader does not spoil the comparison
  // at the end.
  const size_t loadersBefore = loaders.made.size();
  tap(*menu, 0);
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_EQ(menus[0]->menu.kind, browse::ContextMenuRequest::Kind::Data);
  // The window's text wins over the row's own "Info" as the title.
  EXPECT_EQ(menus[0]->menu.title, "Song info");
  EXPECT_EQ(menus[0]->menu.item["item_loop"], inner);
  EXPECT_EQ(top(), menus[0].get());

  // Goes back to the menu first, so that the next top() can only be the screen opened by the
  // second tap.
  nav->popViewControllerAnimated(false);
  tap(*menu, 1);
  auto* sub = dynamic_cast<BVMenu*>(top());
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->listTitle(), "More");
  advance(0);
  // The rows are counted only once the list has settled; pushing the submenu does not promise that
  // they are in place.
  ASSERT_TRUE(test::settle(*sub->myList()));
  EXPECT_EQ(sub->myList()->count(), 2u);
  EXPECT_EQ(loaders.made.size(), loadersBefore) << "no request for rows the item carries";
  EXPECT_TRUE(sentWords().empty());
}

TEST_F(MenuTaps, ANodeRowListsItsNodeAndItsOtherNodes) {
  // The two items sit in different nodes, "myapps" and "extra", so a count of 2 is possible only
  // if the opened menu lists both. They are added before the tap that opens it.
  YVMenu::addMenuItem(Value{{"id", "apps"}, {"node", "myapps"}, {"text", "Apps"}, {"YarvoItemType", 8}}, false);
  YVMenu::addMenuItem(Value{{"id", "games"}, {"node", "extra"}, {"text", "Games"}, {"YarvoItemType", 8}}, false);
  auto menu = menuWith(Value::array({Value{{"text", "My Apps"}, {"id", "myapps"}, {"isANode", 1},
                                           {"otherNodes", Value::array({"extra"})}}}));
  show(menu);
  tap(*menu, 0);
  auto* node = dynamic_cast<BVMenu*>(top());
  ASSERT_NE(node, nullptr);
  // The row's own id comes first, followed by its "otherNodes" in their order.
  EXPECT_EQ(node->nodes(), (std::vector<std::string>{"myapps", "extra"}));
  EXPECT_TRUE(node->isRoot());
  ASSERT_TRUE(test::settle(*node->myList()));
  EXPECT_EQ(node->myList()->count(), 2u);
}

TEST_F(MenuTaps, OnlyTheApplicationsRowsOpenBuiltInScreens) {
  // The application's own row (here on a node menu of the table).
  YVMenu::addMenuItem(Value{{"id", "own"}, {"node", "extras"}, {"text", "Own screen"}, {"weight", 1},
                            {"YarvoItemType", 128}, {"class", "TestScreen"}, {"classCMD", "start"}},
                      true);
  // Weight 2 puts this row after "Own screen" with weight 1, which is why the taps below use rows
  // 0 and 1.
  YVMenu::addMenuItem(Value{{"id", "missing"}, {"node", "extras"}, {"text", "Missing"}, {"weight", 2},
                            {"YarvoItemType", 128}, {"class", "NoSuchScreen"}},
                      true);
  auto node = BVMenu::initWithNodeTitle("Extras", Value("extras"), Value());
  show(node);
  ASSERT_TRUE(test::settle(*node->myList()));
  tap(*node, 0);
  ASSERT_EQ(builtInRequests.size(), 1u);
  EXPECT_EQ(builtInRequests[0].kind, ScreenRequest::Kind::BuiltinScreen);
  EXPECT_EQ(builtInRequests[0].title, "Own screen");
  // The row's "classCMD" travels to the new screen as the request's command.
  EXPECT_EQ(builtInRequests[0].command, "start");
  EXPECT_NE(dynamic_cast<test::OpenedScreen*>(top()), nullptr);
  nav->popViewControllerAnimated(false);
  // A class nobody registered opens nothing.
  tap(*node, 1);
  // The failed tap must leave the node menu on top, with no empty screen pushed over it.
  EXPECT_EQ(top(), node.get());

  // A server row claiming the type and the class: it stays a server row
  // and its own action runs.
  auto menu = menuWith(Value::array({Value{{"text", "Sneaky"}, {"YarvoItemType", 128}, {"class", "TestScreen"},
                                           {"actions", {{"do", {{"cmd", Value::array({"harmless"})}}}}}}}));
  // The type and class are the same as in the application's row, so what differs is where the row
  // came from.
  show(menu);
  tap(*menu, 0);
  // Still 1 from the first half of the test: the server row added no request, and its "do" command
  // was sent instead.
  EXPECT_EQ(builtInRequests.size(), 1u);
  ASSERT_EQ(sentWords().size(), 1u);
  EXPECT_EQ(sentWords()[0], Value::array({"harmless"}));
}

TEST_F(MenuTaps, ATextRowOpensItsPageAndPlaysWhenItCanAndMayPlay) {
  // The first row has text and nothing to play. The second also has a "play" action, which must
  // run although its "action" says "none".
  auto menu = menuWith(Value::array(
      {Value{{"text", "Review"}, {"textarea", "Long\\ntext"}},
       Value{{"text", "Liner notes"}, {"textarea", "Notes"}, {"action", "none"},
             {"actions", {{"play", {{"cmd", Value::array({"playlistcontrol"})}, {"params", {{"cmd", "load"}}}}}}}}}));
  show(menu);
  tap(*menu, 0);
  ASSERT_EQ(textPages.size(), 1u);
  // The backslash and "n" from the data arrive at the page as a real line break.
  EXPECT_EQ(textPages[0]->text, "Long\ntext");
  EXPECT_EQ(textPages[0]->title, "Review");
  EXPECT_TRUE(sentWords().empty());

  // Closes the text page so that the next tap starts from the menu again.
  nav->popToRootViewControllerAnimated(false);
  tap(*menu, 1);
  ASSERT_EQ(textPages.size(), 2u);
  ASSERT_EQ(sentWords().size(), 1u);
  // Parameters follow the command words as "key:value", so {"cmd", "load"} becomes "cmd:load".
  EXPECT_EQ(sentWords()[0], Value::array({"playlistcontrol", "cmd:load"}));

  // Party mode blocks playing: the page opens, nothing plays.
  YVAppState::addAppState(true, Value("partyModeEnabled"));
  // Forgets the play command sent by the previous tap; otherwise the check that nothing is sent
  // would fail for the wrong reason.
  transport->clear();
  nav->popToRootViewControllerAnimated(false);
  tap(*menu, 1);
  // The text page does not depend on being allowed to play: this is the third page, after one for
  // each earlier tap.
  EXPECT_EQ(textPages.size(), 3u);
  EXPECT_TRUE(sentWords().empty());
}

TEST_F(MenuTaps, AWebLinkOpensInTheBrowser) {
  auto menu = menuWith(Value::array({Value{{"text", "Site"}, {"weblink", "https://example.invalid/a?b=c"}}}));
  show(menu);
  tap(*menu, 0);
  ASSERT_EQ(websites.size(), 1u);
  // The address must arrive whole, with its query still attached.
  EXPECT_EQ(websites[0]->text, "https://example.invalid/a?b=c");
  EXPECT_EQ(top(), websites[0].get());
}

TEST_F(MenuTaps, AOneRowPlaylistOpensByItselfUnlessInhibited) {
  // The "go" action supplies the command of the track menu, while "play" stays with the item so
  // that the opened menu can still offer it.
  const Value rows = Value::array({Value{{"text", "Road trip"}, {"type", "playlist"}, {"id", "pl1"},
                                         {"actions", {{"go", {{"cmd", Value::array({"browse", "tracks"})},
                                                              {"params", {{"playlist_id", 5}}}}},
                                                      {"play", {{"cmd", Value::array({"playlistcontrol"})}}}}}}});
  auto menu = menuWith(rows);
  show(menu);
  // There is no tap here: showing the menu is enough to open its single playlist row, and popout()
  // records that it did.
  ASSERT_EQ(trackMenus.size(), 1u);
  EXPECT_EQ(trackMenus[0]->title, "Road trip");
  EXPECT_EQ(trackMenus[0]->command["params"]["playlist_id"], 5);
  EXPECT_EQ(trackMenus[0]->item["actions"]["play"]["cmd"][0], "playlistcontrol");
  EXPECT_TRUE(menu->popout());

  // The state is set before the second menu is made and shown. The count stays at 1, which is the
  // track menu from the first half.
  YVAppState::addAppState(Value("1"), Value("inhibitPushout"));
  auto kept = menuWith(rows);
  show(kept);
  EXPECT_EQ(trackMenus.size(), 1u);
  EXPECT_FALSE(kept->popout());
}

TEST_F(MenuTaps, ASetUpWindowFromTheServerAddsCancel) {
  auto menu = BVMenu::initWithTitle("Set up", command(), Value(), Value(), SortOrderText);
  show(menu);
  // The menu has to start as an ordinary one, or the change made by the page below would prove
  // nothing.
  ASSERT_FALSE(menu->isModal());
  // The window arrives in the "base" of the loaded page, after the menu is already on screen. The
  // menu must then turn modal, take "Connect" in place of "Set up", and put Cancel on the right
  // without a play mode button.
  loaders.last().page(Value{{"count", 1},
                            {"base", {{"window", {{"setupWindow", 1}, {"text", "Connect"}}}}},
                            {"item_loop", Value::array({Value{{"text", "Next"}}})}});
  ASSERT_TRUE(test::settle(*menu->myList()));
  EXPECT_TRUE(menu->isModal());
  EXPECT_EQ(menu->listTitle(), "Connect");
  const auto cancel = menu->navigationItem()->rightBarButtonItem();
  ASSERT_NE(cancel, nullptr);
  EXPECT_EQ(cancel->systemItem(), BarButtonSystemItem::Cancel);
  EXPECT_EQ(menu->playModeButton(), nullptr);

  // Opened modally from the start it keeps its own Cancel.
  auto modal = BVMenu::initWithTitle("Set up", command(), Value{{"setupWindow", 1}}, Value(), SortOrderText);
  // Here the flag is in the base passed at creation, so the menu is modal before any page has
  // arrived.
  EXPECT_TRUE(modal->isModal());
}

TEST_F(MenuTaps, ARowThatPlaysWhenTouchedOpensItsMenuOrPlays) {
  // The rows share these actions. "itemsParams" names the key in the row whose values are added to
  // a command, so the first row's {"item_id", 3} ends up in its play action.
  const Value base = {{"actions", {{"play", {{"cmd", Value::array({"stations", "playlist", "play"})}, {"itemsParams", "params"}}},
                                   {"more", {{"cmd", Value::array({"stations", "items"})}, {"itemsParams", "params"}}}}}};
  const Value rows = Value::array({Value{{"text", "Jazz FM"}, {"style", "itemplay"}, {"params", {{"item_id", 3}}}},
                                   Value{{"text", "Folk FM"}, {"style", "itemplay"}, {"params", {{"item_id", 4}}}}});
  auto menu = menuWith(rows, base);
  show(menu);
  // A server without typed context menus: the row's own menu, with its
  // play actions, built from its "more" action.
  tap(*menu, 0);
  // A touch on an "itemplay" row opens a menu first and sends nothing. The menu's command comes
  // from "more", and the item it carries already has its play action filled in.
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_EQ(menus[0]->menu.kind, browse::ContextMenuRequest::Kind::LegacyAction);
  EXPECT_EQ(menus[0]->menu.command["cmd"][0], "stations");
  EXPECT_EQ(menus[0]->menu.item["actions"]["play"]["params"]["item_id"], 3);
  EXPECT_TRUE(sentWords().empty());

  // No context menu can be made: the row plays.
  ScreenRegistry::registerLayout(browse::kContextMenu, browse::ContextMenuFactory([](browse::ContextMenuRequest) {
                                   return std::shared_ptr<ViewController>();
                                 }));
  // The first context menu is closed before the second row is tapped.
  nav->popToRootViewControllerAnimated(false);
  tap(*menu, 1);
  ASSERT_EQ(sentWords().size(), 1u);
  // The command words come from the shared base and "item_id:4" from the second row's own
  // parameters. One command in total confirms that the first tap sent none.
  EXPECT_EQ(sentWords()[0], Value::array({"stations", "playlist", "play", "item_id:4"}));
}

TEST_F(MenuTaps, PicturesOpenInTheViewer) {
  // The first row has a picture and no action, so it just opens the viewer. The second asks for
  // big artwork and also has a "do" action, so its tap must do both.
  auto menu = menuWith(Value::array({Value{{"text", "Cover"}, {"style", "itemNoAction"}, {"icon", "/music/12/cover"}},
                                     Value{{"text", "Big"}, {"showBigArtwork", 1}, {"icon", "/music/13/cover"},
                                           {"actions", {{"do", {{"cmd", Value::array({"artwork", 13})}}}}}}}));
  show(menu);
  tap(*menu, 0);
  EXPECT_NE(dynamic_cast<YVSplashImage*>(menu->modalViewController()), nullptr);
  EXPECT_TRUE(sentWords().empty());
  // The first viewer must be gone before the second tap, or the next check would find the old one
  // and pass without a new picture.
  menu->dismissModalViewControllerAnimated(false);
  settleUi();
  tap(*menu, 1);
  EXPECT_NE(dynamic_cast<YVSplashImage*>(menu->modalViewController()), nullptr);
  ASSERT_EQ(sentWords().size(), 1u);
  EXPECT_EQ(sentWords()[0], Value::array({"artwork", 13}));
}

}  // namespace
}  // namespace yarvo
