// The registry of screen and layout factories the shell and the screens
// share.
#include <gtest/gtest.h>

#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "shell/ScreenRegistry.h"
#include "shell/ShellLayouts.h"

namespace yarvo {
namespace {

using platform::ui::View;
using platform::ui::ViewController;

// Checks that a screen or layout is made by the factory registered under its name, and what a
// caller gets when the name or the types do not match. The registry is reached through static
// functions and shared by the whole process, so the fixture empties it before and after each test.
// Each test registers a lambda or none, asks by name and judges by the returned pointer, where
// null means that nothing was made.
struct Registry : ::testing::Test {
  void SetUp() override { ScreenRegistry::clear(); }
  void TearDown() override { ScreenRegistry::clear(); }
};

TEST_F(Registry, AnUnregisteredClassOrLayoutCannotBeMade) {
  ScreenRequest request;
  EXPECT_FALSE(ScreenRegistry::hasScreen("BVAlbums"));
  // A name without an entry gives null, so callers have to check the pointer before using it.
  EXPECT_EQ(ScreenRegistry::makeScreen("BVAlbums", request), nullptr);
  EXPECT_FALSE(ScreenRegistry::hasLayout(layouts::kNowPlaying));
  EXPECT_EQ(ScreenRegistry::loadLayout<View>(layouts::kSpinner), nullptr);
}

TEST_F(Registry, AFactoryMakesItsScreenFromTheRequest) {
  std::string seenTitle;
  Value seenCommand;
  ScreenRegistry::registerScreen("BVXML", [&](const ScreenRequest& request) {
    seenTitle = request.title;
    seenCommand = request.command;
    auto screen = std::make_shared<ViewController>();
    screen->setTitle(request.title);
    return screen;
  });
  ScreenRequest request;
  request.title = "Podcasts";
  request.command = "podcast";
  auto screen = ScreenRegistry::makeScreen("BVXML", request);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->title(), "Podcasts");
  EXPECT_EQ(seenTitle, "Podcasts");
  EXPECT_EQ(seenCommand, "podcast");
  // Another name selects nothing, however close.
  EXPECT_EQ(ScreenRegistry::makeScreen("bvxml", request), nullptr);
}

TEST_F(Registry, ALaterRegistrationReplacesTheFactory) {
  ScreenRegistry::registerScreen("BVMenu", [](const ScreenRequest&) { return std::make_shared<ViewController>(); });
  ScreenRegistry::registerScreen("BVMenu", [](const ScreenRequest&) { return nullptr; });
  // The first factory would have returned a controller, so null shows that the second one ran.
  EXPECT_EQ(ScreenRegistry::makeScreen("BVMenu", {}), nullptr);
}

TEST_F(Registry, ALayoutLoadsOnlyWithTheTypesItWasRegisteredWith) {
  int made = 0;
  ScreenRegistry::registerLayout(layouts::kSpinner, layouts::SpinnerFactory([&made] {
                                   ++made;
                                   return std::make_shared<View>();
                                 }));
  EXPECT_NE(ScreenRegistry::loadLayout<View>(layouts::kSpinner), nullptr);
  // A caller that expects another type gets nothing and makes nothing.
  EXPECT_EQ(ScreenRegistry::loadLayout<ViewController>(layouts::kSpinner), nullptr);
  // The extra argument asks for a factory that takes an int, while the registered one takes
  // nothing. The mismatch is found before the call, so `made` stays at 1 from the first load.
  EXPECT_EQ(ScreenRegistry::loadLayout<View>(layouts::kSpinner, 5), nullptr);
  EXPECT_EQ(made, 1);
}

TEST_F(Registry, LayoutArgumentsReachTheFactory) {
  ScreenRegistry::registerLayout("Text", std::function<std::shared_ptr<ViewController>(std::string)>(
                                             [](std::string text) {
                                               auto page = std::make_shared<ViewController>();
                                               page->setTitle(text);
                                               return page;
                                             }));
  // std::string is named explicitly because the literal alone would be deduced as a character
  // type, which does not match the registered signature.
  auto page = ScreenRegistry::loadLayout<ViewController, std::string>("Text", "Help");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->title(), "Help");
}

TEST_F(Registry, AFactoryMayReplaceItselfWhileItRuns) {
  ScreenRegistry::registerLayout(layouts::kSpinner, layouts::SpinnerFactory([] {
                                   // The entry is overwritten while its own function is still
                                   // running, so the registry must keep that function alive until
                                   // it returns. The first load still yields the old factory's
                                   // view, and the second gets null from the new one.
                                   ScreenRegistry::registerLayout(layouts::kSpinner,
                                                                  layouts::SpinnerFactory([] { return nullptr; }));
                                   return std::make_shared<View>();
                                 }));
  EXPECT_NE(ScreenRegistry::loadLayout<View>(layouts::kSpinner), nullptr);
  EXPECT_EQ(ScreenRegistry::loadLayout<View>(layouts::kSpinner), nullptr);
}

}  // namespace
}  // namespace yarvo
