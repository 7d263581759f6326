// The Internet Radio screen headless: the tab the registry makes, rows and
// their icons (resource images, the directory's own image, loads by
// address and their arrival), and what each row opens.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MenuUiTestSupport.h"
#include "menus/YVRadios.h"
#include "menus/ui/BVRadios.h"
#include "platform/net/Image.h"
#include "platform/ui/DecodedImage.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "shell/ScreenRequest.h"

namespace yarvo {
namespace {

using namespace platform::ui;

// The XML browser as the registry makes it, with what it was made for.
struct XMLScreen : ViewController {
  std::string title;
  std::string cmd;
  // Criterion and search arrive as Values so that "none given" is a null, which the tests check
  // with is_null(), and differs from an empty text.
  Value criterion;
  int32_t sort = 0;
  Value search;
};

// The fixture swaps the XML browser for a recorder, so a tapped row can be judged by the arguments
// it passes on. Replies are fed by hand through loaders, opened context menus are read from menus,
// and top() tells which screen a tap has left in front.
struct RadioScreen : test::MenuUiFixture {
  // Holding shared pointers keeps a recorded screen alive after it has been popped, so its
  // arguments can still be compared by index in the order of opening.
  std::vector<std::shared_ptr<XMLScreen>> xml;

  void SetUp() override {
    MenuUiFixture::SetUp();
    // The factory captures this, so it may run only while the fixture lives. Its parameter list
    // has to match menus::XMLBrowserFactory, which the screens under test call.
    ScreenRegistry::registerLayout(
        menus::kXMLBrowser,
        menus::XMLBrowserFactory([this](std::string title, std::string cmd, Value criterion, int32_t sort, Value search) {
          auto screen = std::make_shared<XMLScreen>();
          screen->title = std::move(title);
          screen->cmd = std::move(cmd);
          screen->criterion = std::move(criterion);
          screen->sort = sort;
          screen->search = std::move(search);
          xml.push_back(screen);
          return screen;
        }));
  }

  // The screen is made by name through the registry, as the tab is, so the registration is tested
  // too. EXPECT is used because ASSERT returns without a value and does not compile in a function
  // that returns one.
  std::shared_ptr<BVRadios> radios() {
    ScreenRequest request;
    request.kind = ScreenRequest::Kind::BuiltinScreen;
    request.title = "Internet Radio";
    auto screen = std::dynamic_pointer_cast<BVRadios>(ScreenRegistry::makeScreen("BVRadios", request));
    EXPECT_NE(screen, nullptr);
    return screen;
  }
  // The screen shown with the radios and the music services answered.
  std::shared_ptr<BVRadios> shownWith(const Value& radioEntries, const Value& serviceEntries = Value::array()) {
    // The order matters: loaders.last() is looked up anew for each reply. Showing the screen asks
    // for the radios, and the second request has to be made while the clock moves 0.2 seconds.
    // Without that step the services page would go to the loader that already got the radios.
    auto screen = radios();
    show(screen);
    loaders.last().page(Value{{"count", radioEntries.size()}, {"radioss_loop", radioEntries}});
    platform::Scheduler::main().advance(0.2);
    loaders.last().page(Value{{"count", serviceEntries.size()}, {"music_servicess_loop", serviceEntries}});
    settleUi();
    return screen;
  }
  TableViewCell* cellAt(BVRadios& screen, int row) { return screen.tableView()->cellForRowAtIndexPath({0, row}); }
  // Gives null for a row out of view, which has no cell, and for a tagged view that is not an
  // ImageView.
  ImageView* iconAt(BVRadios& screen, int row) {
    TableViewCell* cell = cellAt(screen, row);
    return cell ? dynamic_cast<ImageView*>(cell->viewWithTag(BVRadios::kIconTag)) : nullptr;
  }
  // The row has to be in view, since the text goes into the field of its cell. A failed ASSERT
  // leaves this helper only, and the calling test runs on.
  void type(BVRadios& screen, int row, const std::string& text) {
    auto* field = dynamic_cast<TextField*>(cellAt(screen, row)->viewWithTag(BVRadios::kFieldTag));
    ASSERT_NE(field, nullptr);
    field->setText(text);
  }
  // Calls the delegate method directly, so no touch passes through the table and the row need not
  // be visible.
  void tap(BVRadios& screen, int row) { screen.didSelectRowAtIndexPath(*screen.tableView(), {0, row}); }
  // An icon or type that is not given leaves its key out of the entry altogether, instead of
  // storing a null or an empty text.
  static Value service(const std::string& cmd, const std::string& name, std::optional<std::string> icon = {},
                       const char* type = nullptr) {
    Value entry{{"cmd", cmd}, {"name", name}};
    if (icon) entry["icon"] = *icon;
    if (type) entry["type"] = type;
    return entry;
  }
};

TEST_F(RadioScreen, TheTabListsTheTypedAddressRowThenRadiosAndServicesWithTheirIcons) {
  // One radio and one service make three rows: 0 is the typed address, 1 the radio, 2 the service.
  // An entry's row is therefore its place in the joined list plus one.
  auto screen = shownWith(Value::array({service("local", "Local Radio")}),
                          Value::array({service("someservice", "Some Service", "plugins/Some/icon.png")}));
  EXPECT_EQ(screen->title(), "Internet Radio");
  TableView& table = *screen->tableView();
  ASSERT_EQ(screen->numberOfRowsInSection(table, 0), 3);
  EXPECT_EQ(screen->numberOfSectionsInTableView(table), 1);
  EXPECT_EQ(table.rowHeight(), 53);

  // The typed-address row: a field with the name as placeholder and the
  // search mark, no label.
  TableViewCell* url = cellAt(*screen, 0);
  auto* field = dynamic_cast<TextField*>(url->viewWithTag(BVRadios::kFieldTag));
  ASSERT_NE(field, nullptr);
  EXPECT_FALSE(field->isHidden());
  EXPECT_EQ(field->placeholder(), "Tune In URL");
  EXPECT_FALSE(url->viewWithTag(BVRadios::kSearchMarkTag)->isHidden());
  EXPECT_TRUE(url->viewWithTag(BVRadios::kNameTag)->isHidden());
  // The row's picture is a resource, so its cell carries kNoLoadTag below instead of a row number
  // and waits for no arriving image.
  EXPECT_TRUE(iconAt(*screen, 0)->image().isSameImage(BVRadios::serviceIconImage("url")));
  EXPECT_EQ(url->tag(), BVRadios::kNoLoadTag);

  TableViewCell* local = cellAt(*screen, 1);
  EXPECT_EQ(dynamic_cast<Label*>(local->viewWithTag(BVRadios::kNameTag))->text(), "Local Radio");
  EXPECT_TRUE(local->viewWithTag(BVRadios::kFieldTag)->isHidden());
  // This entry names no icon, and its picture is the one serviceIconImage gives for its command.
  EXPECT_TRUE(iconAt(*screen, 1)->image().isSameImage(BVRadios::serviceIconImage("local")));
  EXPECT_EQ(local->accessoryType(), TableViewCellAccessoryType::DisclosureIndicator);
  // An icon of the server is loaded by address; the cell waits under its row.
  EXPECT_EQ(cellAt(*screen, 2)->tag(), 2);
  // The loader exists here because row 2 has an icon to fetch. The next test has resource icons
  // alone and expects none.
  EXPECT_TRUE(screen->imageLoader());
  EXPECT_EQ(screen->getElementForIndexPath({0, 2}), "someservice");
}

TEST_F(RadioScreen, TheDirectorysOwnIconPathsTakeTheResourceImageAndLoadNothing) {
  // The two paths differ in the plugin's folder and in the "images" level, yet both have to lead
  // to the same "tunein" picture. The third entry has no icon key.
  auto screen = shownWith(Value::array({service("dir1", "Directory", "plugins/TuneIn/html/images/icon.png"),
                                        service("dir2", "Older directory", "plugins/RadioTime/html/icon.png"),
                                        service("plain", "Plain")}));
  EXPECT_FALSE(screen->imageLoader()) << "no image load started";
  for (int row : {1, 2}) {
    EXPECT_TRUE(iconAt(*screen, row)->image().isSameImage(BVRadios::serviceIconImage("tunein"))) << row;
    EXPECT_EQ(cellAt(*screen, row)->tag(), BVRadios::kNoLoadTag) << row;
  }
  EXPECT_TRUE(iconAt(*screen, 3)->image().isSameImage(Image::named(BVRadios::kRadioIcon))) << "no icon at all";

  // An arrival that ends like another row's path changes none of them.
  const Image before = iconAt(*screen, 1)->image();
  // Decoding a real PNG gives a usable image, so an unchanged cell cannot be put down to an
  // arrival that held nothing to draw.
  const auto arrived = platform::Image::decode(Image::named("cover75.png").pngData());
  // The address ends with exactly the path of row 1. A match by path alone would take it, so what
  // holds it off is that the cell is not waiting for a load.
  screen->announceImageLoaded(arrived, -1, "http://127.0.0.1:9000/plugins/TuneIn/html/images/icon.png");
  EXPECT_TRUE(iconAt(*screen, 1)->image().isSameImage(before));
}

TEST_F(RadioScreen, AnArrivingIconGoesToTheVisibleCellWaitingForItOnly) {
  // Thirty entries make the table longer than its view, which the last part of the test needs.
  // With the typed-address row in front, entry n is at row n + 1, so icon2.png belongs to row 3
  // and icon29.png to row 30.
  Value entries = Value::array();
  for (int i = 0; i < 30; ++i) {
    entries.push_back(service("svc" + std::to_string(i), "Service " + std::to_string(i),
                              "imageproxy/icon" + std::to_string(i) + ".png"));
  }
  auto screen = shownWith(entries);
  ASSERT_TRUE(screen->imageLoader());
  const auto arrived = platform::Image::decode(Image::named("cover75.png").pngData());
  // A conversion of its own from the same decoded image. It is a measure for the width check
  // below, as the cell holds another Image object.
  const Image drawn = imageFromDecoded(arrived);

  // Row 3 holds entry 2: its cell takes the image; another row's does not;
  // loads by album (row 0 and above) are not this screen's.
  const Image other = iconAt(*screen, 4)->image();
  const Image waiting = iconAt(*screen, 3)->image();
  // The address is the same as in the next call, so the 7 in place of -1 is the one reason for
  // this arrival to be ignored.
  screen->announceImageLoaded(arrived, 7, "http://127.0.0.1:9000/imageproxy/icon2.png");
  EXPECT_TRUE(iconAt(*screen, 3)->image().isSameImage(waiting));
  screen->announceImageLoaded(arrived, -1, "http://127.0.0.1:9000/imageproxy/icon2.png");
  EXPECT_FALSE(iconAt(*screen, 3)->image().isSameImage(waiting));
  EXPECT_EQ(iconAt(*screen, 3)->image().pixelWidth(), drawn.pixelWidth());
  EXPECT_TRUE(iconAt(*screen, 4)->image().isSameImage(other));

  // The last row is out of view: no visible cell takes its image.
  ASSERT_EQ(screen->tableView()->cellForRowAtIndexPath({0, 30}), nullptr);
  // The pictures are stored in the order of visibleCells() and compared by position afterwards.
  // That works because nothing scrolls or reloads the table between the two loops.
  std::vector<Image> visible;
  for (TableViewCell* cell : screen->tableView()->visibleCells()) {
    visible.push_back(dynamic_cast<ImageView*>(cell->viewWithTag(BVRadios::kIconTag))->image());
  }
  screen->announceImageLoaded(arrived, -1, "http://127.0.0.1:9000/imageproxy/icon29.png");
  size_t i = 0;
  for (TableViewCell* cell : screen->tableView()->visibleCells()) {
    EXPECT_TRUE(dynamic_cast<ImageView*>(cell->viewWithTag(BVRadios::kIconTag))->image().isSameImage(visible[i++]));
  }
}

// What the typed-address row opens: the play menu of the link, with
// "http://" in front of a text without a colon.
TEST_F(RadioScreen, TheTypedAddressOpensItsPlayMenu) {
  struct Case {
    const char* typed;
    const char* link;
  };
  // The second address has a colon in its scheme and another before the port, and has to come
  // through unchanged. The first has none and gets the prefix.
  for (const Case& c : {Case{"radio.example.org/live.mp3", "http://radio.example.org/live.mp3"},
                        Case{"http://radio.example.org:8000/a", "http://radio.example.org:8000/a"}}) {
    auto screen = shownWith(Value::array());
    // menus keeps growing over the cases, so the test compares with the count before the tap, not
    // with a fixed number.
    const size_t before = menus.size();
    type(*screen, 0, c.typed);
    tap(*screen, 0);
    ASSERT_EQ(menus.size(), before + 1) << c.typed;
    EXPECT_EQ(menus.back()->menu.kind, browse::ContextMenuRequest::Kind::Entries);
    // The link is looked for in the JSON text of the entries, so the test does not depend on which
    // entry or key carries it.
    EXPECT_NE(toJsonText(menus.back()->menu.entries).find(c.link), std::string::npos)
        << toJsonText(menus.back()->menu.entries);
    EXPECT_EQ(top(), menus.back().get()) << "shown";
  }
  // Nothing typed: nothing opens.
  auto screen = shownWith(Value::array());
  const size_t before = menus.size();
  // The field of this new screen is still empty, so the tap must neither add a menu nor change the
  // top screen.
  tap(*screen, 0);
  EXPECT_EQ(menus.size(), before);
  EXPECT_EQ(top(), screen.get());
}

TEST_F(RadioScreen, ServicesOpenAsServerMenusOrInTheXMLBrowser) {
  // The entries fill rows 1 to 4: a plain service, a search, a command with a form of its own, and
  // an entry without "cmd". The nullopt skips the icon so that the type can be given.
  const Value entries = Value::array({service("shoutcast", "Shoutcast"),
                                      service("searchradio", "Search", std::nullopt, "xmlbrowser_search"),
                                      service("siriusTopMenu", "Sirius"), Value{{"name", "No command"}}});
  // With context menus: server menus of the command's "items".
  server->setCanContextMenu(true);
  auto screen = shownWith(entries);
  tap(*screen, 1);
  auto* menu = dynamic_cast<BVMenu*>(top());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->cmd(), (Value{{"cmd", Value::array({"shoutcast", "items"})},
                                {"params", {{"menu", "shoutcast"}}}}));
  EXPECT_EQ(menu->listTitle(), "Shoutcast");
  // Each opened menu is popped before the next tap, so that top() tells what that tap alone has
  // opened.
  nav->popViewControllerAnimated(false);
  settleUi();

  // The quotes show that the typed text reaches both the title and the "search" parameter as it
  // is, without escaping.
  type(*screen, 2, "jazz \"cool\"");
  tap(*screen, 2);
  menu = dynamic_cast<BVMenu*>(top());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->listTitle(), "jazz \"cool\" - Search");
  EXPECT_EQ(*dictionaryForKey(menu->cmd(), "params"),
            (Value{{"menu", "searchradio"}, {"search", "jazz \"cool\""}}));
  nav->popViewControllerAnimated(false);
  settleUi();

  tap(*screen, 3);
  menu = dynamic_cast<BVMenu*>(top());
  ASSERT_NE(menu, nullptr);
  // Unlike the plain service, this command goes out as a single word without "items", and the menu
  // is sorted by text.
  EXPECT_EQ(menu->cmd(), (Value{{"cmd", Value::array({"siriusTopMenu"})},
                                {"params", {{"menu", "siriusTopMenu"}}}}));
  EXPECT_EQ(menu->sortOrder(), SortOrderText);
  nav->popViewControllerAnimated(false);
  settleUi();

  tap(*screen, 4);
  EXPECT_EQ(top(), screen.get()) << "a row without a command opens nothing";
  // None of the four taps may have used the XML browser, so the recorder is still empty and the
  // indexes below start at 0.
  EXPECT_TRUE(xml.empty());

  // Without context menus: the XML browser with the search text.
  server->setCanContextMenu(false);
  // The same screen is still up, so the server's setting has to be read at the tap and not kept
  // from when the screen was made.
  tap(*screen, 1);
  ASSERT_EQ(xml.size(), 1u);
  EXPECT_EQ(xml[0]->title, "Shoutcast");
  EXPECT_EQ(xml[0]->cmd, "shoutcast");
  EXPECT_TRUE(xml[0]->criterion.is_null());
  EXPECT_EQ(xml[0]->sort, SortOrderServer);
  EXPECT_TRUE(xml[0]->search.is_null());
  EXPECT_EQ(top(), xml[0].get());
  nav->popViewControllerAnimated(false);
  settleUi();
  // Nothing is typed again: the field still holds the text from the first half of the test, after
  // other screens were pushed and popped over it.
  tap(*screen, 2);
  ASSERT_EQ(xml.size(), 2u);
  EXPECT_EQ(xml[1]->title, "jazz \"cool\" - Search");
  EXPECT_EQ(xml[1]->search, Value("jazz \"cool\""));
}

// The older music-service plugin goes to the XML browser on servers below
// 7.5, versions compared as dotted numbers.
TEST_F(RadioScreen, SpotifyOpensTheXMLBrowserBelowVersion7Point5) {
  // With context menus on, a service would open as a server menu, so the version alone decides
  // here.
  server->setCanContextMenu(true);
  struct Case {
    const char* version;
    bool xmlBrowser;
  };
  // 7.10 is the telling case. As a text or as a decimal number it is below 7.5, but compared part
  // by part 10 is greater than 5, so it gets the server menu.
  for (const Case& c : {Case{"7.4.2", true}, Case{"7.5", false}, Case{"7.10", false}, Case{"7.5.1", false}}) {
    server->setVersion(std::string(c.version));
    auto screen = shownWith(Value::array({service("spotify", "Spotify")}));
    const size_t before = xml.size();
    tap(*screen, 1);
    // The recorder collects over all cases, hence the difference. The next check makes sure that
    // the other kind of screen opened when no XML browser did.
    EXPECT_EQ(xml.size(), before + (c.xmlBrowser ? 1 : 0)) << c.version;
    EXPECT_EQ(dynamic_cast<BVMenu*>(top()) != nullptr, !c.xmlBrowser) << c.version;
  }
}

TEST_F(RadioScreen, AFailingFirstRequestShowsTheExtraRowWithoutSpinnerOrBanner) {
  // shownWith() would answer both requests, so the screen is shown by hand and its first loader is
  // left pending. A negative numentries() stands for "still loading".
  auto screen = radios();
  show(screen);
  EXPECT_LT(screen->numentries(), 0) << "loading: the spinner shows";
  loaders.last().fail("timed out");
  settleUi();
  EXPECT_GE(screen->numentries(), 0) << "the spinner goes";
  EXPECT_EQ(screen->view()->viewWithTag(BVBase::kErrorBannerTag), nullptr);
  // The one row left is the typed address, which needs nothing from the server.
  EXPECT_EQ(screen->numberOfRowsInSection(*screen->tableView(), 0), 1);
  platform::Scheduler::main().advance(1);
  // A second has passed on the test clock. Starting the failed loader again would have raised the
  // count to 2.
  EXPECT_EQ(loaders.last().starts, 1);
}

TEST_F(RadioScreen, TheRadioCommandsReachTheMenuScreensRegistry) {
  shownWith(Value::array({service("radiolist", "Radio list")}));
  // Showing the screen with an answered radio page is what puts "radiolist" into this shared list.
  // The list may hold other commands as well, so the test searches it and does not compare it
  // whole.
  auto commands = ScreenRegistry::loadLayout<std::vector<std::string>>(menus::kRadioCommands);
  ASSERT_NE(commands, nullptr);
  EXPECT_NE(std::find(commands->begin(), commands->end(), "radiolist"), commands->end());
}

}  // namespace
}  // namespace yarvo
