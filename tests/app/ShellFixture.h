#pragma once

// A fresh shell for a test: the model wired to it, the fake built-in
// player, every screen registered and the fake Now Playing, an empty menu
// table; launch() makes the phone's delegate (without a server search)
// and runs its launch. On the virtual clock unless asked otherwise.

#include <gtest/gtest.h>

#include <memory>

#include "app/FakeBuiltinPlayer.h"
#include "app/YarvoAppAppDelegate.h"
#include "menus/YVMenu.h"
#include "platform/foundation/Scheduler.h"
#include "support/ui/ShellDoubles.h"

namespace yarvo::test {

class ShellFixture : public ::testing::Test {
 protected:
  explicit ShellFixture(bool virtualClock = true) : m_virtualClock(virtualClock) {}

  void SetUp() override {
    if (m_virtualClock) platform::Scheduler::main().useVirtualClock(true);
    ScreenRegistry::clear();
    YVMenu::clearAllMenus();
    remakeModelContext(YarvoAppAppDelegate::makeModelShell());
    installFakeBuiltinPlayer();
    YarvoAppAppDelegate::registerScreens();
    np = registerFakeNowPlaying();
  }
  void TearDown() override {
    delegate.reset();
    if (m_virtualClock) {
      platform::Scheduler::main().advance(1);
      platform::Scheduler::main().useVirtualClock(false);
    }
    ScreenRegistry::clear();
    YVMenu::clearAllMenus();
  }
  // True when the launch went through.
  bool launch() {
    delegate = std::make_unique<YarvoAppAppDelegate>(
        YarvoAppAppDelegate::Options{.searchServers = false, .tablet = false});
    return delegate->didFinishLaunching();
  }

  std::shared_ptr<FakeNowPlaying> np;
  std::unique_ptr<YarvoAppAppDelegate> delegate;

 private:
  bool m_virtualClock;
};

}  // namespace yarvo::test
