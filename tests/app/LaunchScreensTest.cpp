// What the launch shows once: the help splash, the tablet announcement,
// else the rating prompt with its counter.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/EditionAnnounceSplash.h"
#include "app/ShellFixture.h"
#include "app/RatingPrompt.h"
#include "app/YarvoAppAppDelegate.h"
#include "menus/YVMenu.h"
#include "platform/foundation/AppInfo.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/Application.h"
#include "support/ui/ShellDoubles.h"

namespace yarvo {
namespace {

struct StoreAddress {
  explicit StoreAddress(const char* variable, const char* value) : m_variable(variable) {
    setenv(variable, value, 1);
  }
  ~StoreAddress() { unsetenv(m_variable); }
  const char* m_variable;
};

TEST(RatingPrompt, TheSixteenthLaunchOfAVersionAsksOnceAndNotTwiceWithinTheInterval) {
  StoreAddress store("YARVO_STORE_RATING", "https://store.example/yarvo");
  YVAppState::removeAppStateForKey("YarvoRatingQuestion");
  RatingPrompt prompt;
  const double now = 2e9;
  std::vector<int> shownAt;
  for (int launch = 1; launch <= 40; ++launch) {
    if (prompt.ratingCheck(now + launch)) shownAt.push_back(launch);
  }
  EXPECT_EQ(shownAt, std::vector<int>{16});
  const Value state = YVAppState::getAppStateForKey("YarvoRatingQuestion");
  EXPECT_EQ(state["lastStartVersion"], platform::applicationVersion());
  EXPECT_EQ(state["startCount"], 39);
  EXPECT_EQ(state["askDate"], now + 16);

  // Another version starts counting again; an ask long ago does not hold it
  // back, one within the interval does (that version then never asks).
  for (double askDate : {now - 2e7, now - 5e6}) {
    YVAppState::addAppState(Value{{"lastStartVersion", platform::applicationVersion()}, {"startCount", 14},
                                  {"askDate", askDate}},
                            "YarvoRatingQuestion");
    EXPECT_EQ(prompt.ratingCheck(now), askDate < now - 1e7) << askDate;
  }
  YVAppState::addAppState(Value{{"lastStartVersion", "0.0.1"}, {"startCount", 14}}, "YarvoRatingQuestion");
  EXPECT_FALSE(prompt.ratingCheck(now));
  EXPECT_EQ(YVAppState::getAppStateForKey("YarvoRatingQuestion")["startCount"], 0);
}

TEST(RatingPrompt, WithoutAStoreAddressThereIsNoPrompt) {
  YVAppState::addAppState(Value{{"lastStartVersion", platform::applicationVersion()}, {"startCount", 14}},
                          "YarvoRatingQuestion");
  RatingPrompt prompt;
  EXPECT_FALSE(prompt.ratingCheck(2e9));
  EXPECT_FALSE(YVAppState::getAppStateForKey("YarvoRatingQuestion").contains("askDate"));
}

TEST(EditionAnnouncement, TheStorePageFollowsTheRegion) {
  EXPECT_EQ(EditionAnnounceSplash::make(), nullptr) << "no store addresses: nothing to announce";
  StoreAddress first("YARVO_STORE_EDITION_US_CA_JP", "https://store.example/us");
  StoreAddress second("YARVO_STORE_EDITION_OTHER", "https://store.example/world");
  EXPECT_NE(EditionAnnounceSplash::make(), nullptr);
  const struct {
    const char* locale;
    const char* address;
  } cases[] = {{"en_US", "https://store.example/us"}, {"fr_CA", "https://store.example/us"},
               {"ja_JP", "https://store.example/us"}, {"de_AT", "https://store.example/world"},
               {"x", "https://store.example/world"},  {"", "https://store.example/world"}};
  for (const auto& c : cases) EXPECT_EQ(EditionAnnounceSplash::storeAddressFor(c.locale), c.address) << c.locale;
}

struct LaunchScreens : test::ShellFixture {
  void SetUp() override {
    ShellFixture::SetUp();
    for (const char* key : {"lastStartupVersion", "seeniPadSplash", "YarvoRatingQuestion"}) {
      YVAppState::removeAppStateForKey(key);
    }
  }
  platform::ui::ViewController* presented() {
    return delegate->tabBarController()->containerController().modalViewController();
  }
};

TEST_F(LaunchScreens, TheFirstLaunchShowsTheHelpSplashOnce) {
  auto splash = std::make_shared<platform::ui::ViewController>();
  ScreenRegistry::registerLayout(layouts::kSplash, layouts::ScreenFactory([splash] { return splash; }));
  ASSERT_TRUE(launch());
  EXPECT_EQ(presented(), splash.get());
  EXPECT_EQ(YVAppState::getAppStateForKey("lastStartupVersion"), "1.2");
  EXPECT_TRUE(YVAppState::getAppStateForKey("YarvoRatingQuestion").is_null()) << "no rating check with a splash";
  delegate.reset();
  ASSERT_TRUE(launch());
  EXPECT_EQ(presented(), nullptr);
  EXPECT_EQ(YVAppState::getAppStateForKey("YarvoRatingQuestion")["startCount"], 0);
}

TEST_F(LaunchScreens, ASplashThatCannotBeShownIsNotMarkedSeen) {
  // The help screens register "Splash"; here it makes nothing.
  ScreenRegistry::registerLayout(layouts::kSplash, layouts::ScreenFactory([] { return nullptr; }));
  ASSERT_TRUE(launch());
  EXPECT_EQ(presented(), nullptr);
  EXPECT_TRUE(YVAppState::getAppStateForKey("lastStartupVersion").is_null());
  EXPECT_FALSE(YVAppState::getAppStateForKey("YarvoRatingQuestion").is_null()) << "the rating check ran instead";
}

}  // namespace
}  // namespace yarvo
