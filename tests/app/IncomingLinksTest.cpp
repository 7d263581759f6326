// Links from outside: opened URLs and the clipboard, checked and offered as
// play menus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/IncomingLinks.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/ViewController.h"
#include "shell/SocialServices.h"
#include "support/ui/ShellDoubles.h"

namespace yarvo {
namespace {

using platform::Scheduler;

// A link checker that answers at once: every link is music unless it
// holds "text"; the play menu carries the link as its title.
struct Links : ::testing::Test {
  void SetUp() override {
    Scheduler::main().useVirtualClock(true);
    SocialServices social;
    social.checkLink = [this](const std::string& link, SocialServices::LinkCheckDone done) {
      checked.push_back(link);
      done(link.find("text") == std::string::npos, link);
    };
    social.urlContextMenu = [this](const std::string& link, const Value& title) {
      titles.push_back(title);
      auto menu = std::make_shared<platform::ui::ViewController>();
      menu->setTitle(link);
      return menu;
    };
    social.facebookAppUrl = [] { return std::string("fb1234"); };
    social.facebookHandleOpenURL = [this](const std::string& url) {
      facebookUrls.push_back(url);
      return facebookAnswer;
    };
    SocialServices::install(social);
    links = std::make_unique<IncomingLinks>(shell);
  }
  void TearDown() override {
    links.reset();
    SocialServices::install({});
    Scheduler::main().advance(100);
    Scheduler::main().useVirtualClock(false);
  }
  std::vector<std::string> menusShown() const {
    std::vector<std::string> out;
    for (const auto& m : shell.contextMenus) out.push_back(m->title());
    return out;
  }

  test::FakeShell shell;
  std::unique_ptr<IncomingLinks> links;
  std::vector<std::string> checked;
  std::vector<Value> titles;
  std::vector<std::string> facebookUrls;
  bool facebookAnswer = false;
};

TEST_F(Links, AnOpenedURLIsCheckedWholeHalfASecondLater) {
  EXPECT_TRUE(links->handleOpenURL("yarvo:http://radio.example/a.mp3 http://other.example/b"));
  EXPECT_TRUE(checked.empty());
  Scheduler::main().advance(0.5);
  EXPECT_EQ(checked, std::vector<std::string>{"yarvo:http://radio.example/a.mp3"});
  EXPECT_EQ(menusShown(), std::vector<std::string>{"yarvo:http://radio.example/a.mp3"});
  ASSERT_EQ(titles.size(), 1u);
  EXPECT_TRUE(titles[0].is_null());
  EXPECT_FALSE(links->handleOpenURL(""));
}

TEST_F(Links, AFacebookCallbackGoesToTheSessionUnsearched) {
  facebookAnswer = true;
  EXPECT_TRUE(links->handleOpenURL("fb1234://authorize#token=x&http://radio.example/a.mp3"));
  facebookAnswer = false;
  EXPECT_FALSE(links->handleOpenURL("fb1234://cancel"));
  Scheduler::main().advance(1);
  EXPECT_EQ(facebookUrls.size(), 2u);
  EXPECT_TRUE(checked.empty());
}

TEST_F(Links, AClipboardTextIsExaminedOnceFiveSecondsAfterTheWake) {
  platform::ui::Pasteboard::general().setString("hear http://radio.example/clip.mp3");
  links->handlePasteboardURL();
  Scheduler::main().advance(4.9);
  EXPECT_TRUE(checked.empty());
  Scheduler::main().advance(0.1);
  ASSERT_EQ(checked.size(), 1u);
  ASSERT_EQ(titles.size(), 1u);
  EXPECT_EQ(titles[0], "Clipboard");
  Scheduler::main().advance(20);  // past the lock
  links->handlePasteboardURL();   // the same text at the next wake
  Scheduler::main().advance(10);
  EXPECT_EQ(checked.size(), 1u);
  platform::ui::Pasteboard::general().setString("now http://radio.example/other.mp3");
  links->handlePasteboardURL();
  Scheduler::main().advance(5);
  EXPECT_EQ(checked.size(), 2u);
}

TEST_F(Links, AShownMenuLocksOutNewLinksForTenSeconds) {
  links->doOpenURLMenu(Value{{"urlString", "http://a.example/1.mp3"}});
  ASSERT_TRUE(links->isLocked());
  Scheduler::main().advance(9.9);
  links->doOpenURLMenu(Value{{"urlString", "http://b.example/2.mp3"}});
  EXPECT_EQ(checked.size(), 1u) << "dropped while locked, not queued";
  Scheduler::main().advance(0.1);
  EXPECT_FALSE(links->isLocked());
  links->doOpenURLMenu(Value{{"urlString", "http://b.example/2.mp3"}});
  EXPECT_EQ(checked.size(), 2u);
}

TEST_F(Links, TextsWithoutMusicLinksEndSilently) {
  links->doOpenURLMenu(Value{{"urlString", "radio.example/bare"}});
  links->doOpenURLMenu(Value{{"urlString", "http://a.example/plain-text.html"}});
  EXPECT_EQ(checked, std::vector<std::string>{"http://a.example/plain-text.html"});
  EXPECT_TRUE(shell.contextMenus.empty());
  EXPECT_FALSE(links->isLocked());
}

}  // namespace
}  // namespace yarvo
