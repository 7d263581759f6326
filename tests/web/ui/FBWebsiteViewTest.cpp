// The Facebook site's browser screen on the engine, headless, against a
// local fake of the mobile site and the dialog endpoints: it stays on the
// site, its two buttons, and Create New Post.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/net/FacebookSession.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "server/YVServer.h"
#include "server/players/YVPlayer.h"
#include "social/SocialTestSupport.h"
#include "social/YVFacebook.h"
#include "social/ui/SocialUiTestSupport.h"
#include "support/FakeFacebookService.h"
#include "web/ui/FBWebsiteView.h"
#include "web/ui/YVWebView.h"

namespace yarvo {
namespace {

using platform::net::URL;
using platform::net::WebDialogPage;

constexpr const char* kAppId = "987654321098765";
constexpr double kWait = 20;

// Puts the screen in a navigation controller and points the Facebook settings at a local service,
// so that its host counts as the site; pages of elsewhere lie outside it. dialogs collects the
// addresses that dialog pages ask to load, in order.
class FBWebsiteViewTest : public test::SocialUiFixture {
 protected:
  void SetUp() override {
    SocialUiFixture::SetUp();
    YVFacebook::resetSharedInstance();
    // The presenter starts the page but only records the address it wants loaded, so no dialog is
    // shown. The lambda holds this, so TearDown must take it out before the fixture is destroyed.
    platform::net::FacebookSession::setDialogPresenter(
        [this](std::shared_ptr<WebDialogPage> page, const std::string&) {
          page->start([this](const URL& url) { dialogs.push_back(url.absoluteString()); });
          return true;
        });
    screen = std::make_shared<FBWebsiteView>("Facebook", Value());
    nav = std::make_shared<platform::ui::NavigationController>(screen);
    screen->view();
  }
  void TearDown() override {
    nav.reset();
    screen.reset();
    // The current player is set through a static call and would otherwise outlive the test.
    YVPlayer::setCurrentPlayer(nullptr);
    platform::net::FacebookSession::setDialogPresenter(nullptr);
    YVFacebook::resetSharedInstance();
    SocialUiFixture::TearDown();
  }
  std::string site(const std::string& path) { return "http://" + service.mobileHost() + "/" + path; }
  // Waits up to kWait seconds until the engine itself reports exactly this address; the screen's
  // own link() can't show that the page is there.
  bool shows(const std::string& url) {
    return test::waitFor([&] { return screen->website()->webView()->currentURL() == url; }, kWait);
  }

  test::FakeFacebookService service{kAppId};
  test::FakeHttpServer elsewhere{"127.0.0.2"};
  // Members are built in the order they are declared: service must stand before settings, whose
  // values ask it for its addresses.
  test::ScopedServiceSettings settings{{{"facebook", "app_id"}, kAppId},
                                       {{"facebook", "dialog_url"}, service.dialogUrl()},
                                       {{"facebook", "mobile_host"}, service.mobileHost()},
                                       {{"facebook", "mobile_scheme"}, "http"}};
  std::shared_ptr<FBWebsiteView> screen;
  std::shared_ptr<platform::ui::NavigationController> nav;
  std::vector<std::string> dialogs;
};

TEST_F(FBWebsiteViewTest, ItGoesBackToTheSiteWhenShownElsewhereAndStaysOnTheSite) {
  EXPECT_EQ(FBWebsiteView::_facebookRootLink().absoluteString(), site(""));
  // With no link set yet, appearing sets the site's root, and noReload is already true before that
  // page has been waited for.
  screen->viewWillAppear(false);
  ASSERT_TRUE(screen->link());
  EXPECT_EQ(screen->link()->absoluteString(), site(""));
  EXPECT_TRUE(screen->noReload());

  screen->setLink(URL::parse(site("friends")));
  ASSERT_TRUE(shows(site("friends")));
  screen->viewWillAppear(false);
  EXPECT_EQ(screen->link()->absoluteString(), site("friends")) << "a page of the site stays";

  elsewhere.fallback([](const test::FakeHttpRequest&, const std::shared_ptr<test::FakeHttpExchange>& exchange) {
    exchange->reply(200, "<html><body>elsewhere</body></html>", {{"Content-Type", "text/html"}});
  });
  const std::string other = elsewhere.baseURL() + "page";
  screen->setLink(URL::parse(other));
  ASSERT_TRUE(shows(other));
  // The engine now shows a page of another host, so appearing again replaces it with the root,
  // while the friends page above was kept.
  screen->viewWillAppear(false);
  EXPECT_EQ(screen->link()->absoluteString(), site(""));
}

TEST_F(FBWebsiteViewTest, TheBarHoldsNowPlayingAndCreateNewPost) {
  auto* item = screen->navigationItem()->rightBarButtonItem();
  ASSERT_NE(item, nullptr);
  ASSERT_NE(item->customView(), nullptr);
  EXPECT_EQ(item->customView()->frame().size.width, FBWebsiteView::kButtonsWidth);
  EXPECT_EQ(item->customView()->frame().size.height, FBWebsiteView::kButtonsHeight);
  ASSERT_NE(screen->postButton(), nullptr);
  EXPECT_EQ(screen->postButton()->accessibilityLabel(), "Create New Post");
  EXPECT_EQ(screen->postButton()->frame(), platform::ui::Rect(0, 0, 32, 32));
  // The post button takes the 32 by 32 square at the left; the other subview is for Now Playing.
  EXPECT_EQ(item->customView()->subviews().size(), 2u);
}

// A post needs both a player and a track, so it is tried with neither, with a player alone, and
// with both. The last try goes through the button's touch event, which also proves that the button
// is wired to the dialog.
TEST_F(FBWebsiteViewTest, CreateNewPostOpensTheFeedDialogOnlyWithACurrentTrack) {
  screen->createNewPost();
  EXPECT_TRUE(dialogs.empty()) << "no player";
  auto server = YVServer::initWithURLString("127.0.0.1:9000");
  auto player = YVPlayer::YVPlayerWithID("00:04:20:12:34:56", server);
  YVPlayer::setCurrentPlayer(player);
  screen->createNewPost();
  EXPECT_TRUE(dialogs.empty()) << "no track";
  player->setCurrentTrack(Value{{"title", "Song"}, {"artist", "Band"}});
  screen->postButton()->sendActionsForControlEvents(platform::ui::ControlEvent::TouchUpInside);
  ASSERT_EQ(dialogs.size(), 1u);
  // rfind from position 0 can match only at the start, so the result 0 means that the address
  // begins with the feed endpoint.
  EXPECT_EQ(dialogs[0].rfind(service.dialogUrl() + "feed?", 0), 0u) << dialogs[0];
  // The artist, a comma, a space and the title, percent-encoded: "Band, Song" becomes
  // Band%2C%20Song.
  EXPECT_NE(dialogs[0].find("Band%2C%20Song"), std::string::npos);
}

}  // namespace
}  // namespace yarvo
