/*
 * Checks what loading the bookmarks answers for each state of the store: nothing there, a list
 * without a version, a list with one, and a value that is no list. The list and the version lie
 * under two separate keys, and the outcome depends on both. The fixture removes both keys around
 * each test, because the app state is reached through static calls and could otherwise carry over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/appstate/YVAppState.h"
#include "social/SocialTestSupport.h"
#include "web/YVBookmarkList.h"

namespace yarvo {
namespace {

class YVBookmarkListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clear();
    // Four of the nine defaults configured, the newest among them.
    settings.set("bookmarks", "link1", "https://sound.example/");
    settings.set("bookmarks", "icon1", "https://sound.example/icon.png");
    settings.set("bookmarks", "link2", "https://hype.example/");
    settings.set("bookmarks", "link5", "https://gum.example/");
    settings.set("bookmarks", "link9", "https://forum.example/thread");
    settings.set("bookmarks", "icon9", "https://forum.example/logo.png");
  }
  void TearDown() override { clear(); }
  static void clear() {
    YVAppState::removeAppStateForKey(Value(YVBookmarkList::kBookmarksKey), true);
    YVAppState::removeAppStateForKey(Value(YVBookmarkList::kVersionKey), true);
  }
  static std::vector<std::string> titles(const Value& list) {
    std::vector<std::string> out;
    for (const auto& b : list) out.push_back(b.value("title", ""));
    return out;
  }

  test::ScopedServiceSettings settings;
};

TEST_F(YVBookmarkListTest, FirstStartStoresTheConfiguredDefaultsAndTheVersion) {
  const Value list = YVBookmarkList::loadAll("42");
  EXPECT_EQ(titles(list), (std::vector<std::string>{"SoundCloud", "The Hype Machine", "Stereogum",
                                                    "What are you listening to right now?"}));
  EXPECT_EQ(list[0]["iconUrl"], "https://sound.example/icon.png");
  // link2 has no icon2 beside it, so the entry gets no iconUrl key at all rather than an empty
  // one.
  EXPECT_FALSE(list[1].contains("iconUrl"));
  for (const auto& b : list) EXPECT_FALSE(b.contains("inMyApps"));
  EXPECT_EQ(YVAppState::getAppStateForKey(Value(YVBookmarkList::kBookmarksKey)), list);
  EXPECT_EQ(YVAppState::getAppStateForKey(Value(YVBookmarkList::kVersionKey)), "42");
}

TEST_F(YVBookmarkListTest, AListWithoutTheVersionGetsTheNewestDefaultOnceEvenAfterAStopBetweenWrites) {
  Value mine = Value::array({Value::object({{"title", "Mine"}, {"url", "https://mine.example/"}})});
  // The list is stored while the version is absent, so the first loadAll appends the link9 entry
  // behind the user's own.
  YVBookmarkList::store(mine);
  const Value once = YVBookmarkList::loadAll("42");
  EXPECT_EQ(titles(once), (std::vector<std::string>{"Mine", "What are you listening to right now?"}));
  // The version was lost (a stop before the app state was written): the
  // newest default is there already and is not added again.
  YVAppState::removeAppStateForKey(Value(YVBookmarkList::kVersionKey), true);
  EXPECT_EQ(titles(YVBookmarkList::loadAll("42")), titles(once));
}

TEST_F(YVBookmarkListTest, AListWithTheVersionStaysAsItIsAfterTheUserDeletedTheNewest) {
  YVBookmarkList::loadAll("42");
  Value mine = Value::array({Value::object({{"title", "Mine"}, {"url", "https://mine.example/"}})});
  YVBookmarkList::store(mine);
  // The version stored above is 42 and the one asked with is 43, yet nothing is added: that a
  // version is present counts here, not its value.
  EXPECT_EQ(titles(YVBookmarkList::loadAll("43")), (std::vector<std::string>{"Mine"}));
}

TEST_F(YVBookmarkListTest, AStoredValueThatIsNoListGivesTheDefaults) {
  // A string where the list belongs leads to the defaults even though a version is present; the 4
  // are the configured ones.
  YVAppState::addAppState(Value("broken"), Value(YVBookmarkList::kBookmarksKey), true);
  YVAppState::addAppState(Value("41"), Value(YVBookmarkList::kVersionKey));
  EXPECT_EQ(YVBookmarkList::loadAll("42").size(), 4u);
}

}  // namespace
}  // namespace yarvo
