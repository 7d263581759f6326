/*
 * Runs each help test on simulated time in a window of its own. TearDown() closes the window
 * first, then moves the clock 120 seconds so that delayed work comes due, and only then clears the
 * state, which also removes marks written that late. A derived SetUp() has to call this one before
 * it shows anything, because clearState() would wipe its menu entries.
 */
#pragma once

// What the help screens' tests share: the virtual clock, a window, the
// seen marks and the registry cleared before and after each test.

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/foundation/Scheduler.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/EditMenu.h"
#include "platform/ui/Window.h"
#include "server/appstate/YVAppState.h"
#include "shell/HelpOverlayHost.h"
#include "shell/ScreenRegistry.h"
#include "support/ui/UiTestSupport.h"

namespace yarvo::test {

class HelpFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Scheduler::main().useVirtualClock(true);
    ScreenRegistry::clear();
    clearState();
    window->makeKeyAndVisible();
  }
  void TearDown() override {
    window->close();
    platform::Scheduler::main().advance(120);
    clearState();
    ScreenRegistry::clear();
  }
  // Static and repeatable, so tests also call it between cases. It covers the marks, the settings,
  // the URL opener and the edit menu; strings added to the global table stay.
  static void clearState() {
    for (const HelpOverlayKind* kind : {&help::kNowPlaying, &help::kContext, &help::kMode, &help::kMultiPlayer}) {
      YVAppState::removeAppStateForKey(Value(kind->helpKey));
    }
    for (const char* name : {"YARVO_HELP_HELP_SITE", "YARVO_HELP_WEB_SITE", "YARVO_HELP_SUPPORT_ADDRESS"}) {
      unsetenv(name);
    }
    platform::ui::Application::setURLOpenerForTesting({});
    platform::ui::EditMenu::shared().setMenuItems({});
    platform::ui::EditMenu::shared().hide();
  }

  std::shared_ptr<platform::ui::Window> window = makeTestWindow();
};

}  // namespace yarvo::test
