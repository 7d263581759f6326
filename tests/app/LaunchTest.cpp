// The launch: the root container, the built-in items and the first
// main-menu build.
#include <gtest/gtest.h>

#include "app/ShellFixture.h"
#include "app/MainMenu.h"
#include "app/YarvoAppAppDelegate.h"
#include "menus/YVMenu.h"
#include "menus/ui/BVMenu.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/Window.h"
#include "server/YVServer.h"
#include "support/model/ModelTestContext.h"
#include "support/ui/ShellDoubles.h"

namespace yarvo {
namespace {

using platform::ui::NavigationController;
using platform::ui::ViewController;

struct Launch : test::ShellFixture {
  void SetUp() override {
    YVServer::setCurrentServer(nullptr);  // a launch without a server, and no tab stored
    YarvoAppAppDelegate::removeAppStateForKey("openTab");
    ShellFixture::SetUp();
  }
  void launch() {
    ASSERT_TRUE(ShellFixture::launch());
    platform::Scheduler::main().advance(0);
  }
};

TEST_F(Launch, TheTabsAreTheWindowsRootAndOpenOnSettingsWithNowPlaying) {
  launch();
  ASSERT_EQ(YarvoAppAppDelegate::appDelegate(), delegate.get());
  ASSERT_NE(delegate->window(), nullptr);
  YVTabBarInterface* tabs = delegate->tabBarController();
  EXPECT_EQ(delegate->window()->rootViewController(), &tabs->containerController());
  // Without a server, the home nodes with children are the tabs, and the
  // built-in screens of the libraries registered so far (Help).
  std::vector<std::string> ids;
  for (const auto& c : tabs->viewControllers()) ids.push_back(delegate->mainMenu().menuIdFor(c.get()));
  EXPECT_EQ(ids, (std::vector<std::string>{"extras", "settings", "YarvoHelp"}));
  auto* open = dynamic_cast<NavigationController*>(tabs->selectedViewController());
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(delegate->mainMenu().menuIdFor(open), "settings");
  EXPECT_EQ(open->topViewController(), np.get());
  // The node tab is the menu screen of its node.
  auto* settings = dynamic_cast<BVMenu*>(open->viewControllers().front().get());
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(settings->isRoot());
  EXPECT_EQ(settings->nodes(), std::vector<std::string>{"settings"});
}

TEST_F(Launch, ARegisteredScreenAppearsAsATabAndTheStoredTabOpens) {
  ScreenRegistry::registerScreen("BVAlbums", [](const ScreenRequest& r) {
    auto screen = std::make_shared<ViewController>();
    screen->setTitle(r.title);
    return screen;
  });
  YarvoAppAppDelegate::addAppState("extras", "openTab");
  launch();
  EXPECT_EQ(delegate->mainMenu().menuIdFor(delegate->tabBarController()->selectedViewController()), "extras");
  // The albums item comes with a server that offers it.
  YarvoAppAppDelegate::initYarvoMenuItems(0x1);
  delegate->mainMenu().announceMenuChanged(Value::array({"myMusic"}));
  YVTabBarInterface* tabs = delegate->tabBarController();
  ASSERT_EQ(tabs->viewControllers().size(), 4u);
  EXPECT_EQ(delegate->mainMenu().menuIdFor(tabs->viewControllers()[0].get()), "myMusicAlbums");
  EXPECT_EQ(tabs->viewControllers()[0]->tabBarItem()->title(), "Albums");
}

TEST_F(Launch, TheLayoutsAnswerNoneUntilRegisteredAndTheSpinnerSaysLoading) {
  ScreenRegistry::clear();
  launch();
  EXPECT_EQ(delegate->getNowPlaying(), nullptr);
  EXPECT_EQ(delegate->showPasswordQuest(), nullptr);
  YarvoAppAppDelegate::registerScreens();
  auto spinner = delegate->spinner();
  ASSERT_NE(spinner, nullptr);
  EXPECT_EQ(delegate->spinner(), spinner);
  auto np2 = test::registerFakeNowPlaying();
  EXPECT_EQ(delegate->getNowPlaying(), np2);
  EXPECT_TRUE(np2->hidesBottomBarWhenPushed());
}

}  // namespace
}  // namespace yarvo
