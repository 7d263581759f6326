// The shell's class operations as the screens reach them.
#include <gtest/gtest.h>

#include "platform/ui/DrawContext.h"
#include "support/ui/ShellDoubles.h"

namespace yarvo {
namespace {

// Checks the static YVShell functions, some of which pass a call on to the current delegate while
// others keep icons, invalidated menu keys or an icon loader themselves. A FakeShell becomes the
// delegate when it is made and records the menu calls it receives, and square() supplies an image
// that is not null. This state outlives a single call, so the order of steps within a test
// matters.
platform::ui::Image square() {
  return platform::ui::Image::render({10, 10}, 1, [](platform::ui::DrawContext& ctx) {
    ctx.setFillColor(platform::ui::Color::black());
    ctx.fillRect({0, 0, 10, 10});
  });
}

TEST(Shell, TheDelegateIsTheLastMadeUntilItGoes) {
  EXPECT_EQ(YVShell::appDelegate(), nullptr);
  {
    test::FakeShell first;
    EXPECT_EQ(YVShell::appDelegate(), &first);
    {
      test::FakeShell second;
      EXPECT_EQ(YVShell::appDelegate(), &second);
    }
    // The first shell is still alive here, but the end of the second does not bring it back as
    // delegate.
    EXPECT_EQ(YVShell::appDelegate(), nullptr);
  }
  EXPECT_EQ(YVShell::appDelegate(), nullptr);
}

TEST(Shell, MenuItemOperationsGoToTheDelegateAndDoNothingWithoutOne) {
  YVShell::initYarvoMenuItems(0x400);  // no delegate: nothing happens
  test::FakeShell shell;
  YVShell::initYarvoMenuItems(0x9FC00);
  YVShell::initYarvoMenuItems(0x200, Value{{"id", "favorites"}, {"text", "Mine"}});
  YVShell::removeYarvoMenuItems(0x10000);
  // The call made before the shell existed was dropped, not queued, so two additions are recorded
  // and not three.
  ASSERT_EQ(shell.addedMenuItems.size(), 2u);
  EXPECT_EQ(shell.addedMenuItems[0].first, 0x9FC00u);
  EXPECT_TRUE(shell.addedMenuItems[0].second.is_null());
  EXPECT_EQ(shell.addedMenuItems[1].second["text"], "Mine");
  EXPECT_EQ(shell.removedMenuItems, std::vector<uint32_t>{0x10000});
}

TEST(Shell, TheIconTableKeepsImagesAndIgnoresNone) {
  EXPECT_TRUE(YVShell::getMainMenuIcon("serverPlugin").isNull());
  YVShell::setMainMenuIcon(platform::ui::Image(), "serverPlugin");
  EXPECT_TRUE(YVShell::getMainMenuIcon("serverPlugin").isNull());
  YVShell::setMainMenuIcon(square(), "serverPlugin");
  EXPECT_FALSE(YVShell::getMainMenuIcon("serverPlugin").isNull());
  // A built-in id takes a loaded icon in place of its own.
  YVShell::setMainMenuIcon(square(), "myMusicAlbums");
  // The width of 10 is that of square(), which shows that the loaded icon was returned.
  EXPECT_EQ(YVShell::getMainMenuIcon("myMusicAlbums").size().width, 10);
}

TEST(Shell, AnInvalidatedIconIsTakenOnce) {
  YVShell::invalidateMenu4Key(Value());
  YVShell::invalidateMenu4Key("radios");
  // Asking for another key does not use up the mark on "radios". The matching call does, so the
  // same question then fails.
  EXPECT_FALSE(YVShell::takeInvalidatedMenuKey("podcast"));
  EXPECT_TRUE(YVShell::takeInvalidatedMenuKey("radios"));
  EXPECT_FALSE(YVShell::takeInvalidatedMenuKey("radios"));
}

TEST(Shell, TheMenuIconLoaderAnswersUntilTheMenusInstallOne) {
  const Value item{{"id", "x"}, {"menuIcon", "/plugins/x.png"}, {"node", "home"}};
  EXPECT_TRUE(YVShell::loadArtwork4Item(item).isNull());
  YVShell::setMenuIconLoader([](const Value& i) { return i["id"] == "x" ? square() : platform::ui::Image(); });
  EXPECT_FALSE(YVShell::loadArtwork4Item(item).isNull());
  // The loader is shared state, so it is taken out again before other tests run.
  YVShell::setMenuIconLoader(nullptr);
}

TEST(Shell, TheNowPlayingLayoutMakesTheDoubleShellsNowPlaying) {
  ScreenRegistry::clear();
  test::FakeShell shell;
  EXPECT_EQ(shell.getNowPlaying(), nullptr);
  auto np = test::registerFakeNowPlaying();
  EXPECT_EQ(shell.getNowPlaying(), np);
  EXPECT_EQ(shell.NPviewController(), np);
  ScreenRegistry::clear();
}

}  // namespace
}  // namespace yarvo
