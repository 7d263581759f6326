// The menu cell kit's base row: the row state an item gives (what leads
// further, the index, radio rows, track numbers), the link search in item
// texts, and where the artwork of a row comes from.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "MenuUiTestSupport.h"
#include "browse/YVAlbumArtwork.h"
#include "browse/ui/SBCellBase.h"
#include "platform/foundation/Paths.h"
#include "platform/net/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "shell/SocialServices.h"
#include "shell/YVShell.h"
#include "support/TestHome.h"

namespace yarvo {
namespace {

using namespace platform::ui;

// A menu screen that plays its track rows when touched (a track menu's
// answer), or lists home-menu nodes.
struct AnsweringMenu final : BVMenu {
  // Both answers are off by default; a test sets the one it needs before a cell is drawn, since
  // the cell asks the screen while drawing.
  bool touchToPlay = false;
  bool nodes = false;
  bool useTouchToPlay() const override { return touchToPlay; }
  bool isMenu() const override { return nodes; }
};

// Puts a recorder in place of the link check, so that a found link is noted and its answer waits
// until the test gives it. The other social services stay as they were, because the installed set
// is copied and just one entry replaced.
struct CellKit : test::MenuUiFixture {
  struct Check {
    std::string link;
    // Kept so that a test can answer late, after the row has been drawn, as a real check would.
    SocialServices::LinkCheckDone done;
  };
  std::vector<Check> checks;
  SocialServices previous;

  void SetUp() override {
    MenuUiFixture::SetUp();
    // Saved before the recorder goes in, as this is what TearDown puts back.
    previous = SocialServices::installed();
    SocialServices services = previous;
    services.checkLink = [this](const std::string& link, SocialServices::LinkCheckDone done) {
      checks.push_back({link, std::move(done)});
    };
    SocialServices::install(services);
    // The artwork store is shared by the whole process, so images and requests of an earlier test
    // would otherwise show up here.
    YVAlbumArtwork::shared().clearImageStack();
  }
  void TearDown() override {
    // The recorder captures this fixture, so it must be uninstalled before the fixture goes away;
    // a later link check would otherwise call into a dead object.
    SocialServices::install(previous);
    MenuUiFixture::TearDown();
  }

  static Value goAction() { return Value{{"go", {{"cmd", Value::array({"next"})}}}}; }
  // The item under test is row 0 and counts towards the total: a count of 26 gives the item and
  // "Row 1" to "Row 25". A count of 1 gives the item alone.
  static Value rowsWith(const Value& item, int count) {
    Value rows = Value::array({item});
    for (int i = 1; i < count; ++i) rows.push_back(Value{{"text", "Row " + std::to_string(i)}});
    return rows;
  }
  // The cell of a shown row.
  static SBCellBase* cellAt(BVMenu& menu, int r) {
    return dynamic_cast<SBCellBase*>(menu.tableView()->cellForRowAtIndexPath(row(r)));
  }
  static const Value& listRow(BVMenu& menu, int r) { return *menu.myList()->entryForRow(r); }
  // Gives an empty text both for a missing accessory view and for one that is not a label, which
  // is how the table of cases writes "no number shown".
  static std::string accessoryText(SBCellBase& cell) {
    auto* label = dynamic_cast<Label*>(cell.accessoryView());
    return label ? label->text() : std::string();
  }
};

TEST_F(CellKit, RowStateFollowsTheItem) {
  using Accessory = TableViewCellAccessoryType;
  // The pairs mark the borders. A "go" action leads further, but not with action 5 or nextWindow
  // "parent". At 25 rows there is no index; at 26 there is one, and the disclosure arrow gives way
  // to it. A track number is shown only if the text does not already begin with it: "7. Seventh"
  // gets none, "Seventh" gets "7".
  const struct {
    const char* name;
    Value item;
    int rows;
    bool touchToPlay;
    bool hasItems;
    bool hasIndex;
    Accessory accessory;
    const char* numberShown;  // the accessory label's text; "" for none
  } cases[] = {
      {"action 5", {{"text", "Five"}, {"action", 5}, {"actions", goAction()}}, 1, false, false, false, Accessory::None, ""},
      {"go", {{"text", "Further"}, {"actions", goAction()}}, 1, false, true, false, Accessory::DisclosureIndicator, ""},
      {"go with nextWindow", {{"text", "Back"}, {"actions", goAction()}, {"nextWindow", "parent"}}, 1, false, false,
       false, Accessory::None, ""},
      {"item_loop", {{"text", "Own rows"}, {"item_loop", Value::array({Value{{"text", "a"}}})}}, 1, false, true, false,
       Accessory::DisclosureIndicator, ""},
      {"type 128", {{"text", "Screen"}, {"YarvoItemType", 128}}, 1, false, true, false, Accessory::DisclosureIndicator, ""},
      {"isANode", {{"text", "Node"}, {"isANode", 1}}, 1, false, true, false, Accessory::DisclosureIndicator, ""},
      {"26 rows", {{"text", "Further"}, {"actions", goAction()}}, 26, false, true, true, Accessory::None, ""},
      {"25 rows", {{"text", "Further"}, {"actions", goAction()}}, 25, false, true, false, Accessory::DisclosureIndicator, ""},
      {"radio 1", {{"text", "On"}, {"radio", 1}}, 1, false, false, false, Accessory::Checkmark, ""},
      {"radio 0", {{"text", "Off"}, {"radio", 0}}, 1, false, false, false, Accessory::None, ""},
      {"no radio", {{"text", "Plain"}}, 1, false, false, false, Accessory::None, ""},
      {"7 labelled", {{"text", "7. Seventh"}, {"playlistIndex", "7"}}, 1, true, false, false, Accessory::None, ""},
      {"7 unlabelled", {{"text", "Seventh"}, {"playlistIndex", "7"}}, 1, true, false, false, Accessory::None, "7"},
      {"123", {{"text", "Long one"}, {"playlistIndex", "123"}}, 1, true, false, false, Accessory::None, "123"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto menu = menuWith(rowsWith(c.item, c.rows));
    show(menu);
    auto touching = std::make_shared<AnsweringMenu>();
    touching->touchToPlay = c.touchToPlay;
    // A fresh cell for each case, so that no flag or accessory of the case before can carry over.
    SBCellBase cell;
    // Cases with a track number are drawn for the screen that plays on touch, the others for the
    // menu itself. The list is the menu's in both cases, as the row count decides on the index.
    cell.drawItem(c.item, menu->myList().get(), c.touchToPlay ? static_cast<BVBase&>(*touching) : *menu);
    EXPECT_EQ(cell.flags().hasItems, c.hasItems);
    EXPECT_EQ(cell.flags().hasIndex, c.hasIndex);
    EXPECT_EQ(cell.accessoryType(), c.accessory);
    EXPECT_EQ(accessoryText(cell), c.numberShown);
    if (*c.numberShown) {
      // The number label is spoken ahead of the title, for example "7. Seventh", so it is not lost
      // to someone listening.
      EXPECT_EQ(cell.accessibilityLabel(), std::string(c.numberShown) + ". " + c.item["text"].get<std::string>());
    }
  }
}

TEST_F(CellKit, TheRowActionIsTheItemsOwnThenDoThenGoThenTheBases) {
  // Holds both actions, so a case using it shows which one wins and not merely which one exists.
  const Value doGo = {{"do", {{"cmd", Value::array({"d"})}}}, {"go", {{"cmd", Value::array({"g"})}}}};
  const struct {
    Value item;
    Value base;
    std::optional<std::string> action;
  } cases[] = {
      {{{"action", "play"}, {"actions", doGo}}, Value(), "play"},
      {{{"action", Value::array()}}, Value(), "none"},
      {{{"actions", doGo}}, Value(), "do"},
      {{{"actions", goAction()}}, Value(), "go"},
      {{{"actions", {{"do", "not a dictionary"}}}}, Value(), std::nullopt},
      {{{"text", "x"}}, Value{{"actions", goAction()}}, "go"},
      {{{"text", "x"}}, Value(), std::nullopt},
  };
  for (const auto& c : cases) {
    auto menu = menuWith(Value::array({c.item}), c.base);
    // An action named by the item beats its actions, and "do" beats "go". An empty list as action
    // gives "none", while a "do" that is no dictionary gives no value. The base's actions are
    // reached only through the list, when the item has none of its own.
    EXPECT_EQ(SBCellBase::findActionInItem(c.item, menu->myList().get(), *menu), c.action) << toJsonText(c.item);
  }
}

TEST_F(CellKit, ALinkInTheTextIsCheckedOncePerItemAndLeadsFurther) {
  auto menu = menuWith(Value::array({Value{{"text", "Hear http://music.example/a.mp3 now"}},
                                     Value{{"text", "No link here"}}}));
  show(menu);
  // Only the first row has a link to check. The link ends at the blank, so the word "now" is not
  // taken along.
  ASSERT_EQ(checks.size(), 1u);
  EXPECT_EQ(checks[0].link, "http://music.example/a.mp3");
  // The link is stored as soon as it is found, before the check has answered, and this is what
  // makes the row lead further in the meantime.
  EXPECT_EQ(listRow(*menu, 0)["weblink"], "http://music.example/a.mp3");
  EXPECT_EQ(cellAt(*menu, 0)->accessoryType(), TableViewCellAccessoryType::DisclosureIndicator);
  // The row without a link is marked so that it is never searched again.
  ASSERT_TRUE(listRow(*menu, 1).contains("executeURL"));
  // A null under the key means "searched, nothing found", and a missing key means "not searched
  // yet". That is why the key's presence is asserted separately.
  EXPECT_TRUE(listRow(*menu, 1)["executeURL"].is_null());
  EXPECT_EQ(cellAt(*menu, 1)->accessoryType(), TableViewCellAccessoryType::None);

  menu->redrawView();
  menu->tableView()->reloadData();
  EXPECT_EQ(checks.size(), 1u) << "a second draw queues no second check";

  // The checked music link becomes the link the row executes.
  checks[0].done(true, "http://music.example/final.mp3");
  // The answer comes long after the draw and has to reach both the stored item and the cell on
  // screen. The final address replaces the one found in the text.
  EXPECT_EQ(listRow(*menu, 0)["executeURL"], "http://music.example/final.mp3");
  EXPECT_EQ(cellAt(*menu, 0)->elements().executeURL, "http://music.example/final.mp3");
}

TEST_F(CellKit, AnItemNoActionRowWithALinkBecomesAUrlActionRow) {
  auto menu = menuWith(Value::array({Value{{"text", "See https://site.example/x"}, {"style", "itemNoAction"}},
                                     Value{{"text", "See https://site.example/y"}, {"style", "other"}},
                                     Value{{"text", "Nothing"}, {"style", "itemNoAction"}}}));
  show(menu);
  // Both conditions are needed: the second row has a link but another style, the third has the
  // style but no link, and neither is changed.
  EXPECT_EQ(listRow(*menu, 0)["style"], "urlAction");
  EXPECT_EQ(listRow(*menu, 1)["style"], "other");
  EXPECT_EQ(listRow(*menu, 2)["style"], "itemNoAction");
  // The style plays no part in the search itself: both rows with a link are checked.
  EXPECT_EQ(checks.size(), 2u);
}

TEST_F(CellKit, OnlyTheFirst64KiBOfAHugeTextAreSearched) {
  // At 1,048,576 characters the filler is sixteen times the 65,536 searched. In the first row the
  // link starts behind it and is missed; in the second it starts at the very beginning and is
  // found.
  const std::string mebibyte(1024 * 1024, 'a');
  auto menu = menuWith(Value::array({Value{{"text", mebibyte + " http://late.example/x"}},
                                     Value{{"text", "http://early.example/x " + mebibyte}}}));
  show(menu);
  ASSERT_EQ(checks.size(), 1u);
  EXPECT_EQ(checks[0].link, "http://early.example/x");
  // A link beyond the searched part counts as no link, so the row gets the same null mark and is
  // not searched again.
  EXPECT_TRUE(listRow(*menu, 0)["executeURL"].is_null());
}

TEST_F(CellKit, AnItemWithALinkAlreadyIsNotSearched) {
  // Either key is enough to stop the search, even though the text holds a different link. The
  // stored one is used and not overwritten.
  auto menu = menuWith(Value::array({Value{{"text", "http://a.example/"}, {"executeURL", "http://b.example/"}},
                                     Value{{"text", "http://a.example/"}, {"weblink", "http://c.example/"}}}));
  show(menu);
  EXPECT_TRUE(checks.empty());
  EXPECT_EQ(cellAt(*menu, 0)->elements().executeURL, "http://b.example/");
  EXPECT_TRUE(cellAt(*menu, 1)->flags().hasItems);
}

TEST_F(CellKit, ArtworkComesFromTheAlbumTheServerPathOrTheIconAddress) {
  // The album's own artwork, cached: a row that asks for album 15 shows it.
  const auto cover = platform::Image::decode(platform::files::read(test::fixturePath("cover-4x3.png")).value_or(""));
  // Stops here if the picture could not be read or decoded, since the first case would otherwise
  // compare against an empty image.
  ASSERT_TRUE(cover);
  // The first row has both an icon-id and an album_id: it waits under "5" but shows the picture
  // cached for album 15. The second builds a server path from its icon-id. The third trims the
  // blanks around its icon path, puts the server's address in front and leaves the {resizeParams}
  // part as it stands.
  const struct {
    Value item;
    std::string waitsFor;
    std::string queued;  // the outside image asked for; none for the album's
  } cases[] = {
      {{{"text", "Album's"}, {"icon-id", 5}, {"params", {{"album_id", 15}}}}, "5", ""},
      {{{"text", "Unknown"}, {"icon-id", 77}}, "http://127.0.0.1:9000/music/77/cover.png",
       "http://127.0.0.1:9000/music/77/cover.png"},
      {{{"text", "Sized"}, {"icon", " /imageproxy/a/image{resizeParams}.png "}},
       "http://127.0.0.1:9000/imageproxy/a/image{resizeParams}.png",
       "http://127.0.0.1:9000/imageproxy/a/image{resizeParams}.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(toJsonText(c.item));
    auto menu = menuWith(Value::array({c.item}));
    ASSERT_TRUE(menu->menuList()->hasImages());
    SBCellBase cell;
    cell.drawItem(c.item, menu->myList().get(), *menu);
    // Drawing may already have asked for images. The store is emptied between the draw and the
    // search, so what is queued below comes from the search, and the cover is cached afterwards
    // because clearing would drop it.
    YVAlbumArtwork::shared().clearImageStack();
    YVAlbumArtwork::shared().cacheImage("15", cover);
    cell.findImageForItem(c.item, menu->myList().get(), *menu);
    const Image image = cell.getImage();
    EXPECT_TRUE(cell.hasArtwork());
    EXPECT_EQ(cell.currentArtworkString(), c.waitsFor);
    if (c.queued.empty()) {
      // The test cover is 4 pixels wide, which identifies it as the image shown.
      EXPECT_EQ(image.pixelWidth(), 4);
    } else {
      const auto queued = YVAlbumArtwork::shared().queuedKeys();
      EXPECT_NE(std::find(queued.begin(), queued.end(), c.queued), queued.end());
    }
  }
}

TEST_F(CellKit, APlainRowWithoutAKnownIconHasNone) {
  auto menu = menuWith(Value::array({Value{{"text", "Bare"}, {"id", "bare.row"}}}));
  SBCellBase cell;
  cell.drawItem(listRow(*menu, 0), menu->myList().get(), *menu);
  // The result tells whether an icon was found; on false the image view must be left empty too, so
  // no wrong picture stays in the row.
  EXPECT_FALSE(cell.drawMenuImage4Item(listRow(*menu, 0)));
  EXPECT_TRUE(cell.imageView()->image().isNull());
}

TEST_F(CellKit, ArrivingIconsAreRememberedForTheHomeMenuOnNodeMenusOnly) {
  // Nothing is drawn into it; it only has to be an image that is not null, as null is what the
  // check below takes for "not remembered".
  const Image icon = Image::render(Size(8, 8), 1, [](DrawContext&) {});
  for (const bool nodes : {false, true}) {
    auto menu = std::make_shared<AnsweringMenu>();
    menu->nodes = nodes;
    // The remembered icons are read through a static call and are not tied to one menu, so each
    // round uses its own id and cannot find the other's icon.
    const std::string id = nodes ? "remembered.node" : "plain.row";
    SBCellBase cell;
    // Drawn without a list: the null pointer is a case drawItem has to cope with.
    cell.drawItem(Value{{"text", "Row"}, {"id", id}, {"menuIcon", "/icons/x.png"}}, nullptr, *menu);
    cell.setImage(icon);
    // The same arriving icon is expected to be kept only when the screen says it lists nodes; on a
    // plain menu the id must still have none.
    EXPECT_EQ(YVShell::getMainMenuIcon(id).isNull(), !nodes) << id;
  }
}

}  // namespace
}  // namespace yarvo
