// A share menu's and the web look-up menu's entries, the application's own
// rows inside a row's "item_loop", keep their screens when the menu opens
// as a context menu, so tapping one opens its screen; a server's rows
// never do.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MenuUiTestSupport.h"
#include "browse/YVSortCodes.h"
#include "menus/ui/BVContextMenu.h"
#include "platform/ui/NavigationController.h"
#include "shell/ScreenRequest.h"

namespace yarvo {
namespace {

const Value kTrack{{"title", "Song"}, {"artist", "Band"}, {"url", "http://example.org/song"}};

// An entry names its screen in "class" and carries the shared item in "modalData". When the entry
// is tapped, that item has to turn up as the command of the ScreenRequest, with modal set. The
// look-up entry below passes its link in "classCMD" instead.
Value shareEntry(const char* text, const char* screenClass, const Value& item) {
  return Value{{"text", text}, {"menuIconID", "x"}, {"class", screenClass}, {"YarvoItemType", 256}, {"modalData", item}};
}

// The share row as the link utility makes it for an item.
Value shareRow(const Value& item) {
  return Value{{"item_loop", Value::array({shareEntry("Share on Twitter", "TweetViewController", item),
                                           shareEntry("Share on Facebook", "FBShareController", item),
                                           shareEntry("Share by Mail", "YVShareMailComposer", item)})},
               {"window", {{"isContextMenu", 1}}},
               {"menuIconID", "share"},
               {"weight", 0},
               {"text", "Share this..."}};
}

// The look-up row as the browser makes it for an item: built-in screens
// (128) of the browser with the page's link.
Value lookupRow() {
  return Value{{"item_loop", Value::array({Value{{"text", "Artist: Band"},
                                                 {"menuIconID", "yarvowiki"},
                                                 {"YarvoItemType", 128},
                                                 {"class", "BVWebView"},
                                                 {"classCMD", "http://wiki.example.org/Band"}}})},
               {"window", {{"isContextMenu", 1}}},
               {"menuIconID", "yarvobrowser"},
               {"weight", 0},
               {"text", "Lookup..."}};
}

// A test builds a menu with menuWithOwnRows, shows it, finds rows by text with indexOf, taps them
// and then reads from made which screens were asked for.
struct ShareMenuTaps : test::MenuUiFixture {
  std::vector<std::pair<std::string, ScreenRequest>> made;

  void SetUp() override {
    MenuUiFixture::SetUp();
    // The real context-menu screen, as the application has it.
    ScreenRegistry::registerLayout(browse::kContextMenu, browse::ContextMenuFactory([](browse::ContextMenuRequest r) {
                                     return BVContextMenu::make(r);
                                   }));
    // The four entry screens are replaced by a recorder, so a tap that opens one leaves its name
    // and request in made. The lambda takes name by value, since the loop variable is gone by the
    // time a tap runs it.
    for (const char* name : {"TweetViewController", "FBShareController", "YVShareMailComposer", "BVWebView"}) {
      ScreenRegistry::registerScreen(name, [this, name](const ScreenRequest& request) {
        made.emplace_back(name, request);
        return std::make_shared<test::OpenedScreen>();
      });
    }
  }
  void tap(BVMenu& menu, int r) {
    // Selects the row by calling the menu directly, with no touch, then lets the UI settle so that
    // an opened menu is on top before the test asks for topMenu().
    menu.didSelectRowAtContentIndexPath(row(r));
    settleUi();
  }
  static int indexOf(BVMenu& menu, const std::string& text) {
    const auto& rows = menu.myList()->theList();
    for (size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].value("text", "") == text) return static_cast<int>(i);
    }
    return -1;
  }
  // A server menu with one row of its own and the application's rows.
  std::shared_ptr<BVMenu> menuWithOwnRows(const Value& ownRows, const Value& serverRows) {
    auto menu = BVMenu::initWithTitle("Menu", command(), Value(), Value(), SortOrderText);
    // The application's rows go in through addCustomItems and the server's through the page, which
    // is the difference these tests turn on. The page answers the latest loader, so it has to
    // follow the making of this menu with no other menu made in between.
    menu->addCustomItems(ownRows);
    loaders.last().page(Value{{"count", serverRows.size()}, {"item_loop", serverRows}});
    test::settle(*menu->myList());
    return menu;
  }
  BVMenu* topMenu() const { return nav ? dynamic_cast<BVMenu*>(nav->topViewController()) : nullptr; }
};

TEST_F(ShareMenuTaps, TappingAShareEntryOpensItsScreenWithTheItem) {
  const std::vector<std::pair<std::string, std::string>> screens = {{"Share on Twitter", "TweetViewController"},
                                                                     {"Share on Facebook", "FBShareController"},
                                                                     {"Share by Mail", "YVShareMailComposer"}};
  for (const auto& [entry, screen] : screens) {
    SCOPED_TRACE(entry);
    // Emptied for each entry, or the second round would find two requests instead of one.
    made.clear();
    auto menu = menuWithOwnRows(Value::array({shareRow(kTrack)}), Value::array({Value{{"text", "Zed"}}}));
    show(menu);
    const int share = indexOf(*menu, "Share this...");
    ASSERT_GE(share, 0);
    tap(*menu, share);
    BVMenu* shareMenu = topMenu();
    ASSERT_NE(shareMenu, nullptr);
    // A tap that opened nothing would leave the first menu on top, which is also a BVMenu; this
    // comparison rules that out.
    ASSERT_NE(shareMenu, menu.get());
    ASSERT_TRUE(shareMenu->isContextMenu());
    test::settle(*shareMenu->myList());
    const int index = indexOf(*shareMenu, entry);
    ASSERT_GE(index, 0);
    tap(*shareMenu, index);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].first, screen);
    EXPECT_EQ(made[0].second.command, kTrack);
    EXPECT_TRUE(made[0].second.modal);
  }
}

TEST_F(ShareMenuTaps, TappingALookUpEntryOpensTheBrowserWithItsLink) {
  auto menu = menuWithOwnRows(Value::array({lookupRow()}), Value::array({Value{{"text", "Zed"}}}));
  show(menu);
  const int lookup = indexOf(*menu, "Lookup...");
  ASSERT_GE(lookup, 0);
  tap(*menu, lookup);
  BVMenu* lookupMenu = topMenu();
  ASSERT_NE(lookupMenu, nullptr);
  ASSERT_NE(lookupMenu, menu.get());
  test::settle(*lookupMenu->myList());
  const int entry = indexOf(*lookupMenu, "Artist: Band");
  ASSERT_GE(entry, 0);
  tap(*lookupMenu, entry);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].first, "BVWebView");
  // The link from "classCMD" arrives as the command, here a plain string and not an item object.
  EXPECT_EQ(made[0].second.command, "http://wiki.example.org/Band");
}

TEST_F(ShareMenuTaps, AServersRowsClaimingAScreenOpenNothing) {
  auto menu = menuWithOwnRows(Value::array(), Value::array({[] {
                                // The forged row is the row of the share test, with its classes
                                // and modal data; just the text and the way it comes in differ. So
                                // the result hangs on the row's origin, not on its contents.
                                Value row = shareRow(kTrack);
                                row["text"] = "Forged";
                                return row;
                              }()}));
  show(menu);
  const int forged = indexOf(*menu, "Forged");
  ASSERT_GE(forged, 0);
  tap(*menu, forged);
  // The server's row still opens its "item_loop" as a menu; what it loses is the screens of the
  // entries.
  BVMenu* shareMenu = topMenu();
  ASSERT_NE(shareMenu, nullptr);
  test::settle(*shareMenu->myList());
  for (const char* entry : {"Share on Twitter", "Share on Facebook", "Share by Mail"}) {
    const int index = indexOf(*shareMenu, entry);
    ASSERT_GE(index, 0);
    // The class is already gone from the listed row, so the tap below has no screen name to go by.
    EXPECT_FALSE(shareMenu->myList()->theList()[index].contains("class"));
    tap(*shareMenu, index);
  }
  EXPECT_TRUE(made.empty());
}

}  // namespace
}  // namespace yarvo
