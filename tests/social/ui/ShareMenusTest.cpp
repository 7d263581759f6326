// Sharing an item: the "I'm listening to" text and the share menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/Scheduler.h"
#include "server/ServerFakes.h"
#include "server/appstate/YVAppState.h"
#include "server/YVServer.h"
#include "social/LinkHosts.h"
#include "social/SocialTestSupport.h"
#include "social/ui/BVRadiosMenus.h"
#include "social/ui/SocialUiTestSupport.h"

namespace yarvo {
namespace {

using Texts = std::vector<std::string>;
using test::textsOf;

struct ShareMenus : test::SocialUiFixture {
  test::FakeStreams streams;
  test::ScopedServiceSettings hosts;
  void SetUp() override {
    // The base set-up clears the registry, the services and the strings first; TearDown undoes the
    // steps in reverse order.
    SocialUiFixture::SetUp();
    platform::Scheduler::main().useVirtualClock(true);
    // The host for track links is set to a fixed test name, so the expected texts below can spell
    // out the whole link.
    hosts.link(LinkHosts::kSpotifyOpen, "open.stream.test");
  }
  void TearDown() override {
    platform::Scheduler::main().useVirtualClock(false);
    SocialUiFixture::TearDown();
  }
};

const std::string kNote = "\u266a I'm listening to ";

TEST_F(ShareMenus, TheSharingText) {
  // The current server has the same address as the download link in the table's last row, which is
  // the private link that must stay out of the text.
  YVServer::setCurrentServer(YVServer::initWithURLString("192.168.7.9:9000"));
  // The rows fix which fields win. "text" beats the artist, and "remote_title" goes on a new line
  // and drops the album. An artist alone keeps its trailing comma. With links on,
  // "spotify:track:9z" becomes the path /track/9z; without a title the link follows the note
  // directly, with no line break.
  const struct {
    Value item;
    bool link;
    std::string text;
  } cases[] = {
      {Value{{"text", "Evening Waves"}, {"artist", "ignored"}}, false, kNote + "Evening Waves"},
      {Value{{"artist", "AdaRay"}, {"title", "Morning"}, {"album", "Morning"}}, false,
       kNote + "AdaRay, Morning from Morning"},
      {Value{{"title", "Live"}, {"remote_title", "Station X"}, {"album", "not shown"}}, false,
       kNote + "Live\n Station X"},
      {Value{{"artist", "AdaRay"}}, false, kNote + "AdaRay, "},
      {Value::object(), false, kNote},
      {Value{{"title", "Song"}, {"url", "spotify:track:9z"}}, true, kNote + "Song\nhttp://open.stream.test/track/9z"},
      {Value{{"title", "Song"}, {"url", "spotify:track:9z"}}, false, kNote + "Song"},
      {Value{{"url", "spotify:track:9z"}}, true, kNote + "http://open.stream.test/track/9z"},
      // no link, or a private one: the text alone
      {Value{{"title", "Song"}}, true, kNote + "Song"},
      {Value{{"title", "Mine"}, {"url", "http://192.168.7.9:9000/music/1/download.mp3"}}, true, kNote + "Mine"},
  };
  for (const auto& c : cases) {
    // The item is printed on a failure, since the rows share this one check.
    EXPECT_EQ(BVRadiosMenus::createSharingString(c.item, c.link), c.text) << c.item.dump();
  }
  // The joining word between title and album comes from the global strings, so "T from A" turns
  // into "T von A". The entry is removed afterwards because the app state outlives this test.
  YVAppState::addGlobalDict(Value{{"FROM", "von"}});
  EXPECT_EQ(BVRadiosMenus::createSharingString(Value{{"title", "T"}, {"album", "A"}}, false), kNote + "T von A");
  YVAppState::removeGlobalDictStrings({"FROM"});
}

TEST_F(ShareMenus, TheShareEntriesFollowTheSwitches) {
  const Value item{{"title", "Song"}, {"url", "spotify:track:9z"}};
  // Mail is written through the desktop's mail handler, always there.
  EXPECT_EQ(textsOf(BVRadiosMenus::shareCommand(item)), (Texts{"Share by Mail"}));

  // The base set-up installed an empty set of services, which is why the first check saw mail
  // alone.
  SocialServices social;
  social.twitterIsEnabled = [] { return true; };
  social.facebookIsEnabled = [] { return true; };
  SocialServices::install(social);
  const Value entries = BVRadiosMenus::shareCommand(item);
  EXPECT_EQ(textsOf(entries), (Texts{"Share on Twitter", "Share on Facebook", "Share by Mail"}));
  const struct {
    const char* icon;
    const char* screen;
  } expected[] = {{"yarvotwitter", "TweetViewController"}, {"opmlfacebook", "FBShareController"},
                  {"mail", "YVShareMailComposer"}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(entries[i]["menuIconID"], expected[i].icon);
    EXPECT_EQ(entries[i]["class"], expected[i].screen);
    EXPECT_EQ(entries[i]["YarvoItemType"], 256);
    // The whole item travels with the entry, so the screen that opens gets the link as well as the
    // title.
    EXPECT_EQ(entries[i]["modalData"], item);
  }
  // Facebook's switch stays on in the same object, so just the Twitter entry goes and the order of
  // the others is kept.
  social.twitterIsEnabled = [] { return false; };
  SocialServices::install(social);
  EXPECT_EQ(textsOf(BVRadiosMenus::shareCommand(item)), (Texts{"Share on Facebook", "Share by Mail"}));
}

TEST_F(ShareMenus, TheShareMenuItem) {
  // The translations are set before the menu is built, since its texts are looked up while it is
  // made. The base TearDown empties them again.
  platform::ui::setLocalizedStrings(Value{{"Share this...", "Teilen..."}, {"Share by Mail", "Per Mail"}});
  const Value item{{"title", "Song"}};
  const Value share = BVRadiosMenus::shareCommandDict(item);
  EXPECT_EQ(share["text"], "Teilen...");
  EXPECT_EQ(share["menuIconID"], "share");
  EXPECT_EQ(share["weight"], 0);
  // The weight has to be a number in kind too, not a text or a flag.
  EXPECT_TRUE(share["weight"].is_number());
  EXPECT_EQ(share["window"], Value({{"isContextMenu", 1}}));
  // With no services installed the submenu holds the mail entry alone, already translated.
  EXPECT_EQ(textsOf(share["item_loop"]), (Texts{"Per Mail"}));
}

}  // namespace
}  // namespace yarvo
