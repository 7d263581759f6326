// The bookmark selector in both roles: the widest icon, the My Apps
// toggles, the new-bookmark row.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/foundation/NotificationCenter.h"
#include "platform/net/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "server/appstate/YVAppState.h"
#include "server/YVServerEvents.h"
#include "web/YVBookmarkList.h"
#include "web/ui/YVBookmarkSelector.h"

namespace yarvo {
namespace {

using platform::ui::IndexPath;

// Renders an empty square and passes it through PNG, because the selector is handed the decoded
// platform::Image and not the platform::ui::Image that render returns. The picture stays blank as
// the tests compare widths alone; at scale 1, a width of 57 gives a picture 57 pixels wide.
std::shared_ptr<const platform::Image> pictureOfWidth(int width) {
  const auto image = platform::ui::Image::render({double(width), double(width)}, 1, [](platform::ui::DrawContext&) {});
  return platform::Image::decode(image.pngData());
}

// Sets title and url and nothing more, so a later contains("inMyApps") can be true only if the
// selector added that key.
Value bookmark(const std::string& title, const std::string& url) { return Value{{"title", title}, {"url", url}}; }

// Gives each test the same stored list, One, Two, Three, at indexes 0 to 2. The app state and the
// best icons are reached through static calls and so outlive a selector; they are reset here so
// that no test sees what an earlier one left.
class YVBookmarkSelectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clear();
    YVBookmarkSelector::resetBestIconsForTesting();
    YVBookmarkList::store(Value::array({bookmark("One", "https://one.example/"), bookmark("Two", "https://two.example/"),
                                        bookmark("Three", "https://three.example/")}));
    // The value comes first and the key second.
    YVAppState::addAppState(Value("1"), Value(YVBookmarkList::kVersionKey));
  }
  void TearDown() override { clear(); }
  static void clear() {
    YVAppState::removeAppStateForKey(Value(YVBookmarkList::kBookmarksKey), true);
    YVAppState::removeAppStateForKey(Value(YVBookmarkList::kVersionKey), true);
  }
  // Brings a selector to the state the tests need: a frame, then viewWillAppear, then layout, so
  // that the table can be asked for its cells. The same pointer is returned, which lets the call
  // wrap the construction.
  static std::shared_ptr<YVBookmarkSelector> shown(std::shared_ptr<YVBookmarkSelector> selector) {
    selector->view()->setFrame({0, 0, 320, 460});
    selector->viewWillAppear(false);
    selector->view()->layoutIfNeeded();
    return selector;
  }
};

TEST_F(YVBookmarkSelectorTest, TheWidestIconWinsWhicheverArrivesFirst) {
  const auto narrow = pictureOfWidth(57), wide = pictureOfWidth(114);
  // Both orders must end alike. Narrow first: 57 sets iconUrl, then 114 replaces it. Wide first:
  // 114 sets it and the later 57 is ignored.
  for (bool wideFirst : {false, true}) {
    // Without this reset the second pass would begin with the 114 wide icon of the first.
    YVBookmarkSelector::resetBestIconsForTesting();
    Value proposal = bookmark("Site", "https://site.example/");
    proposal["allIcons"] = Value::array({"https://site.example/57.png", "https://site.example/114.png"});
    auto selector = shown(YVBookmarkSelector::initWithNewBookmark(proposal));
    // Shown once, the candidates are watched.
    ASSERT_TRUE(selector->newBookmark()->contains("allIconsLoading"));
    const auto first = wideFirst ? wide : narrow;
    const auto second = wideFirst ? narrow : wide;
    const std::string firstLink = wideFirst ? "https://site.example/114.png" : "https://site.example/57.png";
    const std::string secondLink = wideFirst ? "https://site.example/57.png" : "https://site.example/114.png";
    selector->announceImageLoaded(first, -1, firstLink);
    EXPECT_EQ((*selector->newBookmark())["iconUrl"], firstLink);
    selector->announceImageLoaded(second, -1, secondLink);
    EXPECT_EQ((*selector->newBookmark())["iconUrl"], "https://site.example/114.png") << wideFirst;
    EXPECT_EQ(YVBookmarkSelector::bestIcon("https://site.example/")->width(), 114);
    // Album artwork (a row other than -1) is not an icon.
    selector->announceImageLoaded(pictureOfWidth(300), 0, "https://site.example/114.png");
    EXPECT_EQ(YVBookmarkSelector::bestIcon("https://site.example/")->width(), 114);
  }
}

TEST_F(YVBookmarkSelectorTest, TwoTogglesAreStoredAndRebuildTheHomeMenuOnceWhenTheScreenCloses) {
  int rebuilds = 0;
  platform::Trackable observer;
  // The callback counts into a local by reference, hence the removeObserver at the end of the
  // test.
  platform::NotificationCenter::defaultCenter().addObserver(&observer, YVServerEvents::kCurrentServerChanged, nullptr,
                                                            [&](const platform::Notification&) { ++rebuilds; });
  auto selector = shown(std::make_shared<YVBookmarkSelector>("WebApps Setup", Value()));
  ASSERT_TRUE(selector->isEditing());
  auto& table = *selector->tableView();
  // Section 1 holds the bookmarks. Row 1 is left alone, to show that a toggle changes just its own
  // bookmark.
  for (int row : {0, 2}) {
    auto* cell = table.cellForRowAtIndexPath(IndexPath{1, row});
    ASSERT_NE(cell, nullptr);
    auto* toggle = dynamic_cast<platform::ui::Button*>(cell->editingAccessoryView());
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->accessibilityLabel(), "Show in MyApps");
    selector->accessoryButtonTapped(*toggle);
  }
  // Not stored before the screen closes.
  EXPECT_FALSE(YVAppState::getAppStateForKey(Value(YVBookmarkList::kBookmarksKey))[0].contains("inMyApps"));
  selector->viewWillDisappear(false);
  // A second close with nothing newly toggled must not post again; the count stays at 1.
  selector->viewWillDisappear(false);
  const Value stored = YVAppState::getAppStateForKey(Value(YVBookmarkList::kBookmarksKey));
  EXPECT_EQ(stored[0]["inMyApps"], true);
  EXPECT_FALSE(stored[1].contains("inMyApps"));
  EXPECT_EQ(stored[2]["inMyApps"], true);
  EXPECT_EQ(rebuilds, 1);
  platform::NotificationCenter::defaultCenter().removeObserver(&observer);
}

TEST_F(YVBookmarkSelectorTest, TheNewBookmarkRowNeitherEditsNorDeletesAndChoosingItAddsIt) {
  auto selector = shown(YVBookmarkSelector::initWithNewBookmark(bookmark("New", "https://new.example/")));
  selector->setEditing(true, false);
  auto& table = *selector->tableView();
  // Section 0 holds the proposed bookmark, apart from the stored ones in section 1.
  const IndexPath first{0, 0};
  EXPECT_FALSE(selector->canEditRowAtIndexPath(table, first));
  EXPECT_EQ(selector->editingStyleForRowAtIndexPath(table, first), platform::ui::TableViewCellEditingStyle::None);
  auto* cell = table.cellForRowAtIndexPath(first);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->editingAccessoryView(), nullptr);
  EXPECT_EQ(cell->textLabel()->text(), "Add bookmark: New");
  // Delete on the proposal's row is ignored, so the list still has three entries.
  selector->commitEditingStyle(table, platform::ui::TableViewCellEditingStyle::Delete, first);
  EXPECT_EQ(selector->allBookmarks().size(), 3u);
  // A bookmark row deletes and stores at once; past the end nothing.
  selector->commitEditingStyle(table, platform::ui::TableViewCellEditingStyle::Delete, IndexPath{1, 1});
  selector->commitEditingStyle(table, platform::ui::TableViewCellEditingStyle::Delete, IndexPath{1, 9});
  EXPECT_EQ(YVAppState::getAppStateForKey(Value(YVBookmarkList::kBookmarksKey)).size(), 2u);
  // Deleting row 1 left One and Three; choosing the proposal appends it, which is why it is found
  // at index 2.
  selector->didSelectRowAtIndexPath(table, first);
  const Value stored = YVAppState::getAppStateForKey(Value(YVBookmarkList::kBookmarksKey));
  ASSERT_EQ(stored.size(), 3u);
  EXPECT_EQ(stored[2]["url"], "https://new.example/");
}

// Records the link it is told, so an empty string means that no choice arrived.
struct Chooser : YVBookmarkSelectorDelegate, platform::Trackable {
  void bookmarkSelectorBookmarkSelected(YVBookmarkSelector&, const std::string& link) override { chosen = link; }
  std::string chosen;
};

TEST_F(YVBookmarkSelectorTest, ChoosingABookmarkTellsTheBrowserAndWithoutOneNothingHappens) {
  auto home = shown(std::make_shared<YVBookmarkSelector>("WebApps Setup", Value()));
  // This selector has no delegate: the choice must be harmless and leave the three stored
  // bookmarks as they were.
  home->didSelectRowAtIndexPath(*home->tableView(), IndexPath{1, 1});
  EXPECT_EQ(YVAppState::getAppStateForKey(Value(YVBookmarkList::kBookmarksKey)).size(), 3u);
  auto sheet = shown(YVBookmarkSelector::initWithNewBookmark(std::nullopt));
  Chooser chooser;
  sheet->setDelegate(&chooser);
  // Without a proposal section 0 is empty but still there, so the bookmarks stay in section 1 and
  // row 1 is Two.
  EXPECT_EQ(sheet->numberOfRowsInSection(*sheet->tableView(), 0), 0);
  sheet->didSelectRowAtIndexPath(*sheet->tableView(), IndexPath{1, 1});
  EXPECT_EQ(chooser.chosen, "https://two.example/");
}

}  // namespace
}  // namespace yarvo
