// The menu lists: what a command menu asks for, the steps of its first and
// later pages (the application's rows, the count correction, window and
// base fields, the error row), the analysis of the rows, errors without a
// retry, data menus and node menus.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "browse/ListTestSupport.h"
#include "browse/YVSortCodes.h"
#include "menus/YVMenu.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/ValueAccess.h"
#include "support/model/ModelTestContext.h"

namespace yarvo {
namespace {

// Menus are loaded through fake loaders: a test registers the application's items, creates a menu,
// feeds reply pages to the last loader and checks rows, count, state and window fields. The first
// page does most of the work, since there the application's rows join, repeats go, and the count
// gets a correction that later pages keep. Data menus and node menus have no reply to wait for and
// fill on a later turn of the virtual clock. The registered items are shared by every menu, so
// they are cleared before and after each test.
struct MenuList : ::testing::Test {
  test::FakeLoaders loaders;
  test::ListOwner owner;

  void SetUp() override {
    platform::Scheduler::main().useVirtualClock(true);
    YVMenu::clearAllMenus();
  }
  void TearDown() override {
    YVMenu::clearAllMenus();
    // Lets work still queued run before the loaders and the owner are destroyed with the fixture.
    platform::Scheduler::main().advance(1);
  }

  // The id names the node whose registered items join the first page; the default null gives a
  // menu of server rows only. Sorting by text is the default because the analysis of the rows may
  // replace it.
  std::shared_ptr<YVMenu> command(const Value& id = Value(), int32_t sort = SortOrderText) {
    return YVMenu::initWithCommand(Value{{"cmd", Value::array({"settings", "items"})}, {"params", {{"menu", 1}}}},
                                   id, sort, owner.action(), 100);
  }
  static std::vector<std::string> texts(const YVBaseList& list) {
    std::vector<std::string> out;
    for (const Value& row : list.theList()) out.push_back(stringForKey(row, "text").value_or("-"));
    return out;
  }
};

TEST_F(MenuList, ACommandMenuAsksForItsCommandWithTheApplicationsParameters) {
  auto menu = command();
  const auto& loader = loaders.last();
  EXPECT_EQ(loader.starts, 1);
  EXPECT_EQ(loader.loopKey, "item_loop");
  EXPECT_EQ(loader.countKey, "count");
  // The command's own "menu" parameter stays, and the application's two are added beside it.
  EXPECT_EQ(loader.command, (Value{{"cmd", Value::array({"settings", "items"})},
                                   {"params", {{"menu", 1}, {"useContextMenu", 1}, {"userInterfaceIdiom", "Yarvo"}}}}));
  EXPECT_EQ(loader.first, 100);
  EXPECT_EQ(loader.further, 200);
  loader.page(Value{{"count", 1}, {"item_loop", Value::array({Value{{"text", "One"}}})}});
  // The loader reference taken above is still the one in use after the reload, so the changed page
  // size can be read from it.
  menu->refreshList(YVBaseList::RefreshMode::Reload);
  EXPECT_EQ(loader.further, 300) << "a reload pages as the track lists do";

  // A command without parameters gets none.
  auto bare = YVMenu::initWithCommand(Value{{"cmd", Value::array({"menu"})}}, Value(), SortOrderText,
                                      owner.action(), 10);
  EXPECT_EQ(loaders.last().command, (Value{{"cmd", Value::array({"menu"})}}));
}

TEST_F(MenuList, TheFirstPageTakesTheHomeItemsOfItsNodeAndCorrectsTheCount) {
  // This item's label is not in the first page, so its row is simply inserted. The next one,
  // "Player Settings", meets a server row with the same label.
  YVMenu::addMenuItem(Value{{"id", "YarvoSettings"}, {"node", "settings"}, {"text", "Yarvo Settings"},
                            {"weight", 1}, {"YarvoItemType", 128}, {"class", "BVSettings"}},
                      true);
  YVMenu::addMenuItem(Value{{"id", "bitrate"}, {"node", "settings"}, {"text", "Player Settings"},
                            {"YarvoItemType", 128}, {"class", "BVSPlaybackSettings"}},
                      true);
  auto menu = command(Value("settings"));
  // Custom items join after the application's rows. Weight 0 puts one on top and the others follow
  // the server's rows; an item whose label is already shown is left out.
  menu->setCustomItems(Value::array({Value{{"text", "Look up"}, {"weight", 0}},  // on top
                                     Value{{"text", "Audio"}},                    // shown already
                                     Value{{"id", "unlabelled"}},                 // no label repeats nothing
                                     Value{{"text", "At the end"}, {"weight", 5}}}));
  // Five server rows, of which two go: the repeated label and the bare string. The text with an
  // escaped line break must come out with a real one.
  const Value rows = Value::array({Value{{"text", "Player Settings"}, {"id", "dup"}},  // an application row's label
                                   "not a row", Value{{"text", "Audio"}}, Value{{"text", "Two\\nlines"}},
                                   Value{{"id", "noText"}}});
  loaders.last().page(Value{{"count", 6}, {"item_loop", rows}});
  // Inserted 2, removed 2, added 3: the count is lowered by -3.
  EXPECT_EQ(menu->numentries(), 9);
  // Five server rows less 2, plus 2 registered and 3 custom ones, make 8 rows here. The corrected
  // count is 9 because one server row is still to come. The two "-" are the rows without a text.
  EXPECT_EQ(texts(*menu), (std::vector<std::string>{"Look up", "Yarvo Settings", "Player Settings", "Audio",
                                                    "Two\nlines", "-", "-", "At the end"}));
  EXPECT_EQ(menu->theList()[2]["class"], "BVSPlaybackSettings") << "the application's own row, not the server's";
  // 8 rows of 9, so the list still waits for a page.
  EXPECT_EQ(menu->state(), ListStateMore);

  // The last page: nothing of the application's comes again.
  loaders.last().page(
      Value{{"count", 6}, {"offset", 5}, {"item_loop", Value::array({Value{{"text", "Yarvo Settings"}}})}});
  EXPECT_EQ(menu->count(), 9u);
  // The same label that the application's row has is kept here, since repeats are removed on the
  // first page only.
  EXPECT_EQ(texts(*menu).back(), "Yarvo Settings");
  EXPECT_EQ(menu->state(), ListStateLoaded);
}

TEST_F(MenuList, ACorrectionHoldsForEveryPageOfTheRequest) {
  // Only one item is registered for the node, yet both server rows called "Own" must give way to
  // it.
  YVMenu::addMenuItem(Value{{"id", "own"}, {"node", "radio"}, {"text", "Own"}, {"YarvoItemType", 128}}, true);
  auto menu = command(Value("radio"));
  // Four server rows of which three go, one application row comes: 2 less.
  loaders.last().page(Value{{"count", 6},
                            {"item_loop", Value::array({Value{{"text", "Own"}}, Value{{"text", "Own"}}, 7,
                                                        Value{{"text", "a"}}})}});
  // 6 from the server, less the three rows removed, plus the one inserted: 6 - 3 + 1 = 4.
  EXPECT_EQ(menu->numentries(), 4);
  // The reply says 6 again, so the correction of 2 has to be applied anew. Taken as it stands, the
  // list would wait for two rows that were thrown away.
  loaders.last().page(
      Value{{"count", 6}, {"offset", 4}, {"item_loop", Value::array({Value{{"text", "b"}}, Value{{"text", "c"}}})}});
  EXPECT_EQ(texts(*menu), (std::vector<std::string>{"Own", "a", "b", "c"}));
  EXPECT_EQ(menu->numentries(), 4);
  EXPECT_EQ(menu->state(), ListStateLoaded) << "complete, not failed for rows that will never come";
}

TEST_F(MenuList, ServerRowsLoseTheApplicationsKeys) {
  auto menu = command();
  // The row carries keys that the application's own items use, and so does the row nested in its
  // "item_loop".
  loaders.last().page(Value{
      {"count", 1},
      {"item_loop", Value::array({Value{{"text", "Trojan"},
                                        {"YarvoItemType", 128},
                                        {"class", "BVSettings"},
                                        {"classCMD", "x"},
                                        {"modalData", 1},
                                        {"item_loop", Value::array({Value{{"text", "Inner"}, {"class", "BVHelp"},
                                                                          {"YarvoItemType", 256}}})}}})}});
  ASSERT_EQ(menu->count(), 1u);
  const Value& row = menu->theList()[0];
  for (const char* key : {"YarvoItemType", "class", "classCMD", "modalData"}) EXPECT_FALSE(row.contains(key)) << key;
  // Cleaning goes down into nested rows too. Those can become a menu of their own later, through
  // initWithData().
  EXPECT_EQ(row["item_loop"][0], (Value{{"text", "Inner"}}));
}

// A menu whose replies hold their rows under another key (as slideshows do).
struct OtherLoopMenu final : YVMenu {
  // One override serves both sides: it is the key the loader is asked to page by and the key the
  // menu reads its rows from.
  std::string loopIdentifier() const override { return "loop_loop"; }
  static std::shared_ptr<OtherLoopMenu> make(YVBaseList::ListAction action) {
    // The object is complete and held by a shared pointer before the load starts. Started from a
    // base constructor, the call to loopIdentifier() would not reach this override.
    std::shared_ptr<OtherLoopMenu> menu(new OtherLoopMenu());
    menu->startWithCommand(Value{{"cmd", Value::array({"slides"})}}, Value(), SortOrderServer, std::move(action), 10);
    return menu;
  }
};

TEST_F(MenuList, RowsAreReadUnderTheListsLoopKey) {
  auto menu = OtherLoopMenu::make(owner.action());
  EXPECT_EQ(loaders.last().loopKey, "loop_loop");
  loaders.last().page(Value{{"count", 2},
                            {"loop_loop", Value::array({Value{{"text", "a"}, {"class", "BVSettings"}},
                                                        Value{{"text", "b\\nc"}}})}});
  // The usual treatment of server rows applies under this key as well: line breaks are made real,
  // and "class" is removed.
  EXPECT_EQ(texts(*menu), (std::vector<std::string>{"a", "b\nc"}));
  EXPECT_FALSE(menu->theList()[0].contains("class"));
  EXPECT_FALSE(menu->isError());

  auto other = OtherLoopMenu::make(owner.action());
  loaders.last().page(Value{{"count", 1}, {"item_loop", Value::array({Value{{"text", "elsewhere"}}})}});
  EXPECT_TRUE(other->isError()) << "rows under another key are no rows of this list";
}

TEST_F(MenuList, AReplyWithoutRowsIsTheErrorRow) {
  // The text of the error row comes from the "error" message if there is one, else from the error
  // number, else it is empty. An "item_loop" that is not an array counts as no rows.
  const struct {
    Value reply;
    const char* text;
  } cases[] = {
      {Value{{"count", 0}}, ""},
      {Value{{"networkerror", 404}}, "404"},
      {Value{{"networkerror", "x"}, {"error", "Line one\\nLine two"}}, "Line one\nLine two"},
      {Value{{"count", 3}, {"item_loop", "not rows"}}, ""},
  };
  for (const auto& c : cases) {
    auto menu = command();
    loaders.last().page(c.reply);
    ASSERT_EQ(menu->count(), 1u) << toJsonText(c.reply);
    EXPECT_EQ(menu->theList()[0], (Value{{"text", c.text}})) << toJsonText(c.reply);
    EXPECT_TRUE(menu->isError());
    EXPECT_TRUE(menu->isFullscreen());
    // The list ends as loaded, not failed: the reply did arrive, and the error is a row in it.
    EXPECT_EQ(menu->state(), ListStateLoaded);
  }
}

TEST_F(MenuList, WindowAndBaseFieldsMakeTextPagesTitlesAndSetUpWindows) {
  auto page = command();
  // No rows at all, but a "textArea" in the window: that makes a text page instead of the error
  // row.
  loaders.last().page(Value{{"title", "News"}, {"window", {{"textArea", "Hello\\nthere"}, {"windowId", "w1"}}}});
  EXPECT_EQ(page->title(), "News");
  EXPECT_TRUE(page->isFullscreen());
  EXPECT_FALSE(page->isError());
  ASSERT_EQ(page->count(), 1u);
  // The text becomes the only row, under "textarea" in small letters, while the window field is
  // spelled "textArea".
  EXPECT_EQ(page->theList()[0], (Value{{"textarea", "Hello\nthere"}}));
  EXPECT_EQ(page->windowFields()["windowId"], "w1");

  auto setup = command();
  // Here the window lies inside "base", and its "setupWindow" is what makes the menu modal.
  const Value base = {{"actions", {{"go", {{"cmd", Value::array({"x"})}}}}},
                      {"window", {{"setupWindow", 1}, {"text", "Set up"}, {"textarea", "Use This Player\\nnow"}}}};
  loaders.last().page(Value{{"count", 1}, {"base", base}, {"item_loop", Value::array({Value{{"text", "Next"}}})}});
  EXPECT_TRUE(setup->isModal());
  EXPECT_EQ(setup->title(), "Set up");
  EXPECT_EQ(setup->baseFields(), base);
  // The window's text is put in front of the server's rows as a row without a label, hence the
  // "-".
  EXPECT_EQ(texts(*setup), (std::vector<std::string>{"-", "Next"}));
  // "This Player" becomes "This " and the device's model, which the shell tells.
  EXPECT_EQ(setup->theList()[0]["textarea"], "Use This " + test::shell().model + "\nnow");
}

TEST_F(MenuList, TheAnalysisFindsImagesLinesIndexAndOrder) {
  auto menu = command();
  loaders.last().page(Value{{"count", 3},
                            {"item_loop", Value::array({Value{{"text", "Apple\\nred\\nround"}},
                                                        Value{{"text", "Banana"}, {"radio", 1}},
                                                        Value{{"text", "Cherry"}, {"icon-id", 12}}})}});
  // Only the third row has a picture, so the analysis has to look beyond the first row.
  EXPECT_TRUE(menu->hasImages());
  EXPECT_TRUE(menu->noIndex());
  // Two line breaks in the first label make three lines; the tallest row decides.
  EXPECT_EQ(menu->maxLines(), 3);
  // Apple, Banana, Cherry are in order, so the sort asked for is kept.
  EXPECT_EQ(menu->sort(), SortOrderText);

  // Out of order: the server's order and a numbered index.
  auto zebra = command();
  // "Zebra" before "apple" breaks the order at the second row. The 28 further rows bring the menu
  // to 30, long enough for more than one numbered block.
  Value rows = Value::array({Value{{"text", "Zebra"}}, Value{{"text", "apple"}}});
  for (int i = 0; i < 28; ++i) rows.push_back(Value{{"text", "b" + std::to_string(i)}});
  loaders.last().page(Value{{"count", 30}, {"item_loop", rows}});
  EXPECT_EQ(zebra->sort(), SortOrderServer);
  // 30 rows give blocks of 25 and 5, hence two dots.
  EXPECT_EQ(zebra->indexArray(), std::vector<std::string>(2, "."));

  // Text keys give the server's index; a slider ends the analysis.
  auto keyed = command();
  loaders.last().page(Value{{"count", 2},
                            {"item_loop", Value::array({Value{{"text", "a"}, {"params", {{"textkey", "A"}}}},
                                                        Value{{"text", "b"}}})}});
  // One row with a key is enough: the second row has none, and the first carries it only among its
  // parameters.
  EXPECT_EQ(keyed->sort(), SortOrderTextkey);
  auto slider = command();
  loaders.last().page(Value{{"count", 2},
                            {"item_loop", Value::array({Value{{"text", "Volume"}, {"slider", 1}},
                                                        Value{{"text", "x\\ny"}, {"icon", "a.png"}}})}});
  // The second row has an icon and two lines, but the slider in the row before it ends the
  // analysis, so neither is seen and the lines stay at 0.
  EXPECT_FALSE(slider->hasImages());
  EXPECT_EQ(slider->maxLines(), 0);
}

TEST_F(MenuList, AFailedLoadIsNotRetried) {
  auto menu = command();
  loaders.last().fail("[CONN] Connect error.");
  EXPECT_EQ(menu->state(), ListStateFailed);
  EXPECT_EQ(menu->lastError(), "[CONN] Connect error.");
  EXPECT_EQ(menu->numentries(), 0);
  // Still the one start from creation: the failure is final until someone reloads the menu.
  EXPECT_EQ(loaders.last().starts, 1);
  // The owner is told of the failure as well, so a view need not ask the menu for its state.
  EXPECT_EQ(owner.states.back(), ListStateFailed);
}

TEST_F(MenuList, ADataMenuShowsTheItemsRowsOnTheNextTurn) {
  const Value item = {{"text", "Parent"},
                      {"base", {{"actions", {{"do", {{"cmd", Value::array({"x"})}}}}}}},
                      {"item_loop", Value::array({Value{{"text", "One"}, {"class", "BVSettings"}},
                                                  Value{{"text", "Two\\nlines"}}, "junk"})}};
  auto menu = YVMenu::initWithData(item, SortOrderText, owner.action(), 3);
  // The rows wait for the next turn, but the line count and the base fields checked next are ready
  // at once, so a view can lay itself out before the rows arrive.
  EXPECT_EQ(menu->count(), 0u);
  EXPECT_EQ(menu->maxLines(), 2);
  EXPECT_EQ(menu->baseFields()["actions"]["do"]["cmd"][0], "x");
  platform::Scheduler::main().advance(0);
  ASSERT_TRUE(test::settle(*menu));
  // The item's rows are treated like server rows: the string is dropped, the line break made real
  // and "class" removed, as checked below.
  EXPECT_EQ(texts(*menu), (std::vector<std::string>{"One", "Two\nlines"}));
  EXPECT_FALSE(menu->theList()[0].contains("class"));
  EXPECT_EQ(menu->state(), ListStateLoaded);
  // The whole fill is reported to the owner in a single call.
  EXPECT_EQ(owner.calls, 1);
}

TEST_F(MenuList, NodeMenusListTheirNodesByWeightAndFollowTheirChanges) {
  // Text and id are the same here, so the order of the labels shows the order of the items.
  auto item = [](const char* id, const char* node, int weight) {
    return Value{{"id", id}, {"node", node}, {"text", id}, {"weight", weight}, {"YarvoItemType", 8}};
  };
  YVMenu::addMenuItem(item("radio", "home", 20), false);
  YVMenu::addMenuItem(item("albums", "myMusic", 900), false);
  YVMenu::addMenuItem(item("apps", "home", 5), false);
  YVMenu::addMenuItem(item("elsewhere", "extras", 1), false);
  auto menu = YVMenu::initWithNodes(Value::array({"home", "myMusic"}), owner.action());
  EXPECT_EQ(menu->state(), ListStateLoaded);
  // Radio, apps and albums count; "elsewhere" belongs to a node this menu does not list. State and
  // count are set at once, while the rows come on a later turn.
  EXPECT_EQ(menu->numentries(), 3);
  platform::Scheduler::main().advance(0);
  ASSERT_TRUE(test::settle(*menu));
  // By node ("home" before "myMusic"), then by weight.
  EXPECT_EQ(texts(*menu), (std::vector<std::string>{"apps", "radio", "albums"}));

  // Registering an item does not by itself change a menu that is already shown; the menu has to be
  // told through notifyMenus().
  YVMenu::addMenuItem(item("search", "myMusic", 1), false);
  YVMenu::notifyMenus(Value());
  platform::Scheduler::main().advance(0);
  EXPECT_EQ(menu->count(), 3u) << "an announcement of everything leaves a node menu as it is";
  YVMenu::notifyMenus(Value::array({"extras"}));
  platform::Scheduler::main().advance(0);
  EXPECT_EQ(menu->count(), 3u) << "other nodes leave it too";
  // Names one of the menu's own nodes, so now the item registered above is picked up.
  YVMenu::notifyMenus(Value::array({"myMusic"}));
  platform::Scheduler::main().advance(0);
  platform::Scheduler::main().advance(0);
  ASSERT_TRUE(test::settle(*menu));
  // "search" has the smallest weight of all, 1, yet stands after "radio" with 20, because the node
  // decides first. Within "myMusic" it comes before "albums" with 900.
  EXPECT_EQ(texts(*menu), (std::vector<std::string>{"apps", "radio", "search", "albums"}));
}

}  // namespace
}  // namespace yarvo
