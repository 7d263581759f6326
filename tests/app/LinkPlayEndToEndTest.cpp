// A music link on the clipboard, end to end: after a wake the real link
// checker asks the fake music server's web page (it answers "audio/mpeg"),
// the play menu comes up as a context menu screen, and its Play sends the
// link to the current player over the server's Bayeux connection.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/IncomingLinks.h"
#include "menus/ui/BVContextMenu.h"
#include "menus/ui/MenuScreens.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "server/connection/YVNotificationStream.h"
#include "server/players/YVPlayer.h"
#include "server/YVServer.h"
#include "shell/ScreenRegistry.h"
#include "shell/SocialServices.h"
#include "social/MusicLinkCache.h"
#include "social/ui/SocialScreens.h"
#include "support/FakeHttpServer.h"
#include "support/FakeMusicServer.h"
#include "support/ui/ShellDoubles.h"
#include "support/ui/UiTestSupport.h"

namespace yarvo {
namespace {

using platform::Scheduler;
using platform::runloop::runUntil;

constexpr const char* kPlayer = "00:04:20:12:00:07";

struct LinkPlayEndToEnd : ::testing::Test {
  test::FakeMusicServer fake;
  test::FakeShell shell;
  std::unique_ptr<IncomingLinks> links;
  std::shared_ptr<YVServer> server;
  std::mutex mutex;
  std::vector<Value> commands;  // what the player was sent

  void SetUp() override {
    Scheduler::main().useVirtualClock(true);
    ScreenRegistry::clear();
    SocialServices::install({});
    MusicLinkCache::shared().clear();
    registerMenuScreens();
    registerSocialScreens();
    fake.http().route("HEAD", "/stream", [](const test::FakeHttpRequest&, const std::shared_ptr<test::FakeHttpExchange>& e) {
      e->beginReply(200, {{"Content-Type", "audio/mpeg"}}, std::nullopt);
      e->close();
    });
    fake.bayeux().onRequest([this](const Value& request, const std::string&) -> std::optional<Value> {
      const Value words = request.is_array() && request.size() == 2 ? request[1] : Value::array();
      if (!words.empty() && words[0] == "serverstatus") {
        return Value{{"players_loop", Value::array({Value{{"playerid", kPlayer}, {"name", "Kitchen"}, {"isplayer", 1},
                                                          {"connected", 1}}})},
                     {"player count", 1},
                     {"version", "7.9.0"}};
      }
      if (request.is_array() && request.size() == 2 && request[0] == kPlayer) {
        std::lock_guard lock(mutex);
        commands.push_back(request[1]);
      }
      return Value::object();
    });
    server = YVServer::initWithURLString(fake.baseURL());
    YVServer::setCurrentServer(server);
    ASSERT_TRUE(runUntil([this] { return server->notificationStream()->state() == YVNotificationStream::kSubscribed; }, 10));
    YVPlayer::setCurrentPlayer(YVPlayer::YVPlayerWithID(kPlayer, server));
    links = std::make_unique<IncomingLinks>(shell);
  }
  void TearDown() override {
    links.reset();
    YVPlayer::setCurrentPlayer(nullptr);
    YVServer::setCurrentServer(nullptr);
    server.reset();
    runUntil([] { return false; }, 0.05);
    Scheduler::main().advance(100);
    Scheduler::main().useVirtualClock(false);
    ScreenRegistry::clear();
    SocialServices::install({});
    MusicLinkCache::shared().clear();
  }
  bool sentToPlayer(const Value& words) {
    return runUntil([&] {
      std::lock_guard lock(mutex);
      return std::find(commands.begin(), commands.end(), words) != commands.end();
    }, 10);
  }
};

TEST_F(LinkPlayEndToEnd, AClipboardMusicLinkPlaysFromItsMenu) {
  const std::string link = fake.baseURL() + "stream";
  platform::ui::Pasteboard::general().setString("have a listen: " + link);
  links->handlePasteboardURL();  // the wake
  Scheduler::main().advance(5);
  ASSERT_TRUE(runUntil([&] { return !shell.contextMenus.empty(); }, 10));
  auto menu = std::dynamic_pointer_cast<BVContextMenu>(shell.contextMenus.front());
  ASSERT_TRUE(menu) << "the play menu is a context menu screen";

  auto window = test::makeTestWindow();
  auto nav = std::make_shared<platform::ui::NavigationController>(menu);
  window->setRootViewController(nav);
  Scheduler::main().advance(0.5);
  window->layoutIfNeeded();
  ASSERT_TRUE(menu->myList());
  ASSERT_GE(menu->myList()->count(), 4u);
  EXPECT_EQ(menu->myList()->theList()[0]["text"], "Play");

  menu->didSelectRowAtIndexPath(*menu->tableView(), {0, 0});
  EXPECT_TRUE(sentToPlayer(Value::array({"playlist", "load", link, "fadeInSecs:1"})));
  window.reset();
}

}  // namespace
}  // namespace yarvo
