// The menu screen itself, headless: what the registered factory makes for
// each request, when lists are made and reloaded, sections and headers,
// the cell class of each kind of row and its height, and artwork that
// arrives for the rows in view.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MenuUiTestSupport.h"
#include "browse/YVSortCodes.h"
#include "menus/ui/MenuCellRegistry.h"
#include "browse/ui/SBCellBase.h"
#include "platform/net/Image.h"
#include "platform/ui/NavigationItem.h"
#include "shell/ScreenRequest.h"

namespace yarvo {
namespace {

using namespace platform::ui;

// A cell that records what it was given.
struct RecordingCell final : SBCellBase {
  explicit RecordingCell(const std::string& identifier) : SBCellBase(identifier) {}
  // Nothing is painted: the row and its "wait" string are kept, and the base class's drawItem is
  // not called.
  void drawItem(const Value& item, const YVBaseList*, BVBase&) override {
    drawn = item;
    waitingFor = stringForKey(item, "wait");
  }
  // Announced artwork is matched against this string, so a row's "wait" value decides which images
  // its cell takes.
  std::optional<std::string> currentArtworkString() const override { return waitingFor; }
  // Images are appended rather than replaced, so the size of the list tells how many deliveries
  // reached the cell.
  void setImage(const Image& image) override { images.push_back(image); }
  Value drawn;
  std::optional<std::string> waitingFor;
  std::vector<Image> images;
};

struct MenuScreen : test::MenuUiFixture {
  // Builds numbered rows run by run, in the order given: {"Alpha", 2}, {"Charlie", 1} gives "Alpha
  // 0", "Alpha 1", "Charlie 0". The order matters, because rows out of alphabetical order change
  // how a menu is sectioned.
  static Value rowsOf(std::initializer_list<std::pair<const char*, int>> runs) {
    Value rows = Value::array();
    for (const auto& [prefix, n] : runs) {
      for (int i = 0; i < n; ++i) rows.push_back(Value{{"text", std::string(prefix) + " " + std::to_string(i)}});
    }
    return rows;
  }
  // Asks the menu for its sections and titles as a table view would. A section without a header
  // yields an empty string, so positions in the result are section numbers. The menu needs its
  // table view, so show it first.
  std::vector<std::string> headers(BVMenu& menu) {
    std::vector<std::string> out;
    TableView& table = *menu.tableView();
    for (int s = 0; s < menu.numberOfSectionsInTableView(table); ++s) out.push_back(menu.titleForHeaderInSection(table, s));
    return out;
  }
};

TEST_F(MenuScreen, TheFactoryMakesEachKindOfMenu) {
  ScreenRequest node;
  node.kind = ScreenRequest::Kind::NodeMenu;
  node.title = "Settings";
  node.nodes = Value::array({"settings", "advancedSettings"});
  // makeScreen hands back a general screen pointer. The cast gives null for a screen of another
  // class as well as for no screen, so the next assertion covers both.
  auto nodeMenu = std::dynamic_pointer_cast<BVMenu>(ScreenRegistry::makeScreen("BVMenu", node));
  ASSERT_NE(nodeMenu, nullptr);
  EXPECT_TRUE(nodeMenu->isRoot());
  EXPECT_TRUE(nodeMenu->isMenu());
  // The request names no sort order; a node menu sorts by node weight without being told.
  EXPECT_EQ(nodeMenu->sortOrder(), SortOrderNodeWeight);
  EXPECT_EQ(nodeMenu->myList(), nullptr) << "made when first shown";

  // A tab of a server item: root, its list made when shown.
  ScreenRequest tab;
  tab.kind = ScreenRequest::Kind::ServerMenu;
  tab.item = Value{{"id", "radio"}, {"actions", {{"go", command("radios")}}}};
  tab.title = "Radio";
  tab.command = command("radios");
  tab.menuId = "radio";
  tab.sortOrder = SortOrderText;
  // Counted before the screen is made, so the two checks below can tell a loader made by the
  // factory from one made by showing the menu.
  const size_t before = loaders.made.size();
  auto tabMenu = std::dynamic_pointer_cast<BVMenu>(ScreenRegistry::makeScreen("BVMenu", tab));
  ASSERT_NE(tabMenu, nullptr);
  EXPECT_TRUE(tabMenu->isRoot());
  EXPECT_EQ(loaders.made.size(), before);
  show(tabMenu);
  ASSERT_EQ(loaders.made.size(), before + 1);
  EXPECT_EQ(loaders.last().command["cmd"][0], "radios");
  EXPECT_EQ(tabMenu->navigationItem()->title(), "Radio");

  // A modal server menu with the application's rows (the cloud
  // registration): loads at once, modal, the rows on its first page.
  ScreenRequest modal;
  modal.kind = ScreenRequest::Kind::ServerMenu;
  modal.title = "Register";
  modal.command = Value{{"cmd", Value::array({"register", 0, 100, "service:SN"})}};
  modal.sortOrder = SortOrderText;
  modal.customItems = Value::array({Value{{"text", "Already registered"}, {"weight", 0}}});
  modal.modal = true;
  // This menu is never shown in the test. Its loader must therefore exist as soon as the factory
  // returns, unlike the tab's, or the page below would go to the wrong loader.
  auto modalMenu = std::dynamic_pointer_cast<BVMenu>(ScreenRegistry::makeScreen("BVMenu", modal));
  ASSERT_NE(modalMenu, nullptr);
  EXPECT_FALSE(modalMenu->isRoot());
  EXPECT_TRUE(modalMenu->isModal());
  // The server sends one row and the request brought one of its own, which makes the count of 2.
  // The request's row, with weight 0, comes first.
  loaders.last().page(Value{{"count", 1}, {"item_loop", Value::array({Value{{"text", "Sign up"}}})}});
  ASSERT_EQ(modalMenu->myList()->count(), 2u);
  EXPECT_EQ(modalMenu->myList()->theList()[0]["text"], "Already registered");

  // An "item_loop" that is not an array makes no menu at all, so callers must be ready for null.
  EXPECT_EQ(BVMenu::initWithTitle("x", Value{{"item_loop", "no rows"}}, SortOrderText), nullptr);
}

TEST_F(MenuScreen, AScreenShownAgainReloadsItsList) {
  auto menu = menuWith(rowsOf({{"Row", 3}}));
  show(menu);
  // Taken before the second menu exists, because last() may name another loader afterwards.
  auto& loader = loaders.last();
  const int starts = loader.starts;
  auto other = menuWith(rowsOf({{"Other", 1}}));
  push(other);
  // Popping without animation brings the first menu back, and settleUi lets the pending work
  // finish before the starts are read. Exactly one more start is expected, so a double reload
  // would fail too.
  nav->popViewControllerAnimated(false);
  settleUi();
  EXPECT_EQ(loader.starts, starts + 1);
}

TEST_F(MenuScreen, LongMenusAreHeadedByTheirLettersShortOnesByTheirTitle) {
  auto root = BVMenu::initWithRootTitle("Genres", command(), Value(), Value(), SortOrderText);
  show(root);
  // Sixty rows in alphabetical order are enough for letter headers. No row starts with B, and the
  // title between "A" and "C" is empty.
  loaders.last().page(Value{{"count", 60}, {"item_loop", rowsOf({{"Alpha", 30}, {"Charlie", 30}})}});
  ASSERT_TRUE(test::settle(*root->myList()));
  const auto letters = headers(*root);
  ASSERT_EQ(letters.size(), 4u);
  EXPECT_EQ(letters, (std::vector<std::string>{"", "A", "", "C"}));
  // The index strip holds the whole letter array, not just the letters that have rows.
  EXPECT_EQ(root->sectionIndexTitlesForTableView(*root->tableView()), YVBaseList::letterIndexArray());

  // Thirty rows: too few for letters.
  auto thirty = BVMenu::initWithRootTitle("Few", command(), Value(), Value(), SortOrderText);
  show(thirty);
  loaders.last().page(Value{{"count", 30}, {"item_loop", rowsOf({{"Alpha", 15}, {"Charlie", 15}})}});
  // The four sections are still there and merely lose their titles, so the number of rows decides
  // the headers and not the sectioning.
  EXPECT_EQ(headers(*thirty), (std::vector<std::string>{"", "", "", ""}));

  // A short menu opened from a row: its title heads it.
  auto shortMenu = menuWith(rowsOf({{"Row", 3}}), Value(), "Short");
  show(shortMenu);
  EXPECT_EQ(headers(*shortMenu), std::vector<std::string>{"Short"});
  // The title stands in the header, so the navigation bar leaves it out.
  EXPECT_EQ(shortMenu->navigationItem()->title(), "");

  // Out of order: the server's order in blocks.
  auto mixed = BVMenu::initWithRootTitle("Mixed", command(), Value(), Value(), SortOrderText);
  show(mixed);
  // "Zulu" ahead of "Alpha" contradicts the text order asked for, so the list falls back to the
  // server's order. Thirty rows then give two sections, the second headed "25".
  loaders.last().page(Value{{"count", 30}, {"item_loop", rowsOf({{"Zulu", 1}, {"Alpha", 29}})}});
  EXPECT_EQ(mixed->myList()->sort(), SortOrderServer);
  EXPECT_EQ(headers(*mixed), (std::vector<std::string>{"", "25"}));
}

// Each case needs just the keys that pick its cell. Both spellings of "textarea" count, a
// "checkbox" of 0 still makes a switch, and a slider nested as the sole row of "item_loop" makes
// its parent a slider.
TEST_F(MenuScreen, EachKindOfRowHasItsCellClass) {
  const struct {
    Value row;
    const char* identifier;
  } cases[] = {
      {Value{{"text", "plain"}}, "SBCellBase"},
      {Value{{"text", "t"}, {"textarea", "x"}}, "SBCellVar"},
      {Value{{"text", "t"}, {"TextArea", "x"}}, "SBCellVar"},
      {Value{{"text", "t"}, {"icon", "a.png"}, {"showBigArtwork", 1}}, "SBCellVar"},
      {Value{{"text", "t"}, {"slider", 1}}, "SBCellSlider"},
      {Value{{"text", "t"}, {"input", {{"len", 1}}}}, "SBCellInput"},
      {Value{{"text", "t"}, {"selectedIndex", 1}}, "SBCellSelection"},
      {Value{{"text", "t"}, {"checkbox", 0}}, "SBCellSwitch"},
      {Value{{"text", "t"}, {"item_loop", Value::array({Value{{"slider", 1}}})}}, "SBCellSlider"},
  };
  for (const auto& c : cases) {
    // The row under test is always row 0 of a fresh two-row menu, so no case can affect the next
    // one.
    auto menu = menuWith(Value::array({c.row, Value{{"text", "other"}}}));
    show(menu);
    EXPECT_EQ(menu->findCellIdentifierForIndexPath(row(0)), c.identifier) << toJsonText(c.row);
  }
  // The icon belongs to the second row, yet the first gets the image cell: one row with artwork
  // changes the plain rows of the whole menu, and the row height with them.
  auto images = menuWith(Value::array({Value{{"text", "a"}}, Value{{"text", "b"}, {"icon-id", 5}}}));
  show(images);
  EXPECT_EQ(images->findCellIdentifierForIndexPath(row(0)), "SBCellImage");
  EXPECT_EQ(images->bvRowHeight(), 75);
  // The C++ literal holds a backslash and an "n", not a line break. The menu has to read that pair
  // as a break to choose the two-line cell.
  auto twoLines = menuWith(Value::array({Value{{"text", "a\\nb"}}}));
  show(twoLines);
  EXPECT_EQ(twoLines->findCellIdentifierForIndexPath(row(0)), "SBCellDual");
  // The style comes from the base given at creation, and it selects the image cell although the
  // row has no icon. The page can be delivered before show because this menu loads at once.
  auto multiline = BVMenu::initWithTitle("M", command(), Value{{"menuStyle", "multiline"}}, Value(), SortOrderText);
  loaders.last().page(Value{{"count", 1}, {"item_loop", Value::array({Value{{"text", "a"}}})}});
  show(multiline);
  EXPECT_EQ(multiline->findCellIdentifierForIndexPath(row(0)), "SBCellImage");

  // A text row is as tall as its text.
  auto page = menuWith(Value::array({Value{{"text", "Row"}},
                                     Value{{"textarea", std::string(40, 'w') + " and on\\nand on\\nand on\\nand on"}}}));
  // The plain row keeps 46 while the long text must exceed 75, the height of an image row, so a
  // fixed height for both would fail.
  show(page);
  TableView& table = *page->tableView();
  EXPECT_EQ(page->heightForRowAtIndexPath(table, row(0)), 46);
  EXPECT_GT(page->heightForRowAtIndexPath(table, row(1)), 75);
}

TEST_F(MenuScreen, ArtworkReachesTheCellsThatWaitForIt) {
  // Registering under the name of the plain cell swaps in the recorder. It has to happen before
  // the menu is shown, since the visible cells are made then.
  MenuCellRegistry::registerCell("SBCellBase", {[](const std::string& id) -> std::shared_ptr<SBCellBase> {
                                                  return std::make_shared<RecordingCell>(id);
                                                },
                                                [](const Value&, const YVBaseList*, BVBase&) { return 46.0; }});
  // Two rows wait for artwork by name. The third has no "wait" and can be reached through its
  // album_id alone.
  auto menu = menuWith(Value::array({Value{{"text", "five"}, {"wait", "5"}},
                                     Value{{"text", "url"}, {"wait", "icons/radio.png"}},
                                     Value{{"text", "album"}, {"params", {{"album_id", "15"}}}}}));
  show(menu);
  std::vector<RecordingCell*> cells;
  for (TableViewCell* c : menu->tableView()->visibleCells()) cells.push_back(dynamic_cast<RecordingCell*>(c));
  ASSERT_EQ(cells.size(), 3u);
  // Finds a cell by the text it drew, so the test does not depend on the order of visibleCells.
  // The null check skips cells that are not recorders.
  auto cellOf = [&](const char* text) {
    for (RecordingCell* c : cells) {
      if (c && c->drawn["text"] == text) return c;
    }
    return static_cast<RecordingCell*>(nullptr);
  };
  ASSERT_NE(cellOf("five"), nullptr);
  EXPECT_EQ(cellOf("five")->tag(), 0);
  const auto image = platform::Image::decode(Image::named("cover75.png").pngData());

  // "15" ends in "5", so matching a short id by its ending would wrongly deliver here.
  menu->announceImageLoaded(image, -1, "15");
  EXPECT_TRUE(cellOf("five")->images.empty()) << "\"5\" takes no image of \"15\"";
  menu->announceImageLoaded(image, -1, "5");
  EXPECT_EQ(cellOf("five")->images.size(), 1u);
  // The cell waits for "icons/radio.png", and the full address ends with it, which is enough for a
  // path.
  menu->announceImageLoaded(image, -1, "http://127.0.0.1:9000/icons/radio.png");
  EXPECT_EQ(cellOf("url")->images.size(), 1u) << "an address by its ending";
  // With 0 as the second argument the image goes to the row whose album_id is "15". A count of 1
  // also shows that the earlier call with -1 did not reach this row.
  menu->announceImageLoaded(image, 0, "15");
  EXPECT_EQ(cellOf("album")->images.size(), 1u);
  // The first id, "5", matches the waiting cell. Its count goes from 1 to 2, so none of the calls
  // in between touched it.
  menu->announceTrackImageLoaded(image, "5", "77");
  EXPECT_EQ(cellOf("five")->images.size(), 2u);
}

}  // namespace
}  // namespace yarvo
