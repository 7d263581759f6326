/*
 * Checks the shared Application object: its life cycle events, background tasks, remote control
 * events, URL opening and status bar, and the general pasteboard beside it. The life cycle state
 * follows from two inputs, window visibility and session lock, which the tests feed in directly.
 * Application, screen and pasteboard are shared by all tests of the process, so a test that
 * replaces a hook or shows a window puts it back or closes it at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "support/ui/UiTestSupport.h"

using namespace yarvo::platform;
using namespace yarvo::platform::ui;

TEST(Application, LifeCycleEventsFollowTheWindowAndTheLockInThePhonesOrder) {
  Application* app = Application::shared();
  ASSERT_NE(app, nullptr);
  Trackable owner;
  std::vector<LifecycleEvent> events;
  app->addLifecycleObserver(&owner, [&](LifecycleEvent e) { events.push_back(e); });
  EXPECT_EQ(app->applicationState(), ApplicationState::Inactive);
  app->windowVisibilityChanged(true);   // shown: active
  app->windowVisibilityChanged(true);   // no second event
  app->sessionLockChanged(true);        // locked: resigns active, stays in the foreground
  EXPECT_EQ(app->applicationState(), ApplicationState::Inactive);
  app->sessionLockChanged(false);       // unlocked: active again
  app->windowVisibilityChanged(false);  // minimised while active
  app->sessionLockChanged(true);        // locked while hidden: nothing more
  app->windowVisibilityChanged(true);   // shown while locked: foreground, not active
  EXPECT_EQ(app->applicationState(), ApplicationState::Inactive);
  app->sessionLockChanged(false);
  using E = LifecycleEvent;
  // Eight calls give seven events. Showing twice and locking while hidden add nothing, whereas
  // minimising an active window adds two, first the loss of active state and then the move to the
  // background.
  EXPECT_EQ(events, (std::vector<E>{E::DidBecomeActive, E::WillResignActive, E::DidBecomeActive, E::WillResignActive,
                                     E::DidEnterBackground, E::WillEnterForeground, E::DidBecomeActive}));
  EXPECT_EQ(app->applicationState(), ApplicationState::Active);
}

TEST(Application, ObserversThatAreGoneHearNothing) {
  Application* app = Application::shared();
  int calls = 0;
  {
    Trackable owner;
    // The owner passed here limits the life of the observer: once it is destroyed at the end of
    // the block, the callback must stay silent although it was never removed.
    app->addLifecycleObserver(&owner, [&](LifecycleEvent) { ++calls; });
  }
  app->windowVisibilityChanged(true);
  app->windowVisibilityChanged(false);
  EXPECT_EQ(calls, 0);
}

TEST(Application, BackgroundTasksNeverExpire) {
  Application* app = Application::shared();
  bool expired = false;
  const auto task = app->beginBackgroundTask([&expired] { expired = true; });
  EXPECT_NE(task, Application::kInvalidBackgroundTask);
  // An empty expiry handler is accepted, and each running task gets an identifier of its own.
  EXPECT_NE(app->beginBackgroundTask({}), task);
  EXPECT_GT(app->backgroundTimeRemaining(), 1e9);
  app->endBackgroundTask(task);
  EXPECT_FALSE(expired);
}

TEST(Application, RemoteControlEventsGoToTheKeyWindowsHandler) {
  auto window = yarvo::test::makeTestWindow();
  // The event is handed to the application and not to a window, so this window has to be the key
  // window for its handler to be reached.
  window->makeKeyAndVisible();
  std::vector<RemoteControlEvent::Subtype> seen;
  window->setRemoteControlHandler([&](const RemoteControlEvent& e) { seen.push_back(e.subtype); });
  Application::shared()->deliverRemoteControlEvent({RemoteControlEvent::kType, RemoteControlEvent::Subtype::NextTrack});
  EXPECT_EQ(seen, std::vector<RemoteControlEvent::Subtype>{RemoteControlEvent::Subtype::NextTrack});
  window->close();
}

TEST(Application, OnlyWebAndMailURLsGoToTheDesktop) {
  std::vector<std::string> opened;
  Application::setURLOpenerForTesting([&](const std::string& u) {
    opened.push_back(u);
    return true;
  });
  Application* app = Application::shared();
  EXPECT_TRUE(app->openURL("http://127.0.0.1:9000/"));
  EXPECT_TRUE(app->openURL("mailto:someone@example.invalid?subject=Hi"));
  EXPECT_FALSE(app->openURL("file:///etc/passwd"));
  EXPECT_FALSE(app->openURL("javascript:alert(1)"));
  // A permitted scheme alone is not enough; without a host the URL is refused.
  EXPECT_FALSE(app->openURL("http://"));
  EXPECT_FALSE(app->openURL("not a url"));
  EXPECT_EQ(opened.size(), 2u);
  // The opener refers to the local vector, so it must be taken out before that vector goes out of
  // scope.
  Application::setURLOpenerForTesting({});
}

TEST(Application, StatusBarStripAndApplicationFrame) {
  auto window = yarvo::test::makeTestWindow();
  window->makeKeyAndVisible();
  Application* app = Application::shared();
  EXPECT_EQ(Screen::main().applicationFrame(), Rect(0, 20, 320, 460));
  app->setStatusBarHidden(true);
  EXPECT_EQ(Screen::main().applicationFrame(), Rect(0, 0, 320, 480));
  // While hidden, the bar reports an empty frame, and its 20 points go to the application frame.
  EXPECT_EQ(app->statusBarFrame(), Rect());
  app->setStatusBarHidden(false);
  app->setStatusBarStyle(StatusBarStyle::BlackOpaque);
  // At scale 1 a pixel is a point, so 320 by 480 shows that the picture covers the whole window
  // and not just the application frame.
  const Image shot = window->snapshot(1);
  EXPECT_EQ(shot.pixelWidth(), 320);
  EXPECT_EQ(shot.pixelHeight(), 480);
  // Setting the bar's orientation turns the window with it. The frame is then 480 wide and 320 -
  // 20 = 300 high.
  app->setStatusBarOrientation(InterfaceOrientation::LandscapeLeft);
  EXPECT_EQ(window->interfaceOrientation(), InterfaceOrientation::LandscapeLeft);
  EXPECT_EQ(Screen::main().applicationFrame(), Rect(0, 20, 480, 300));
  window->close();
}

TEST(Application, PasteboardKeepsTextAndRecognisesURLs) {
  Pasteboard& p = Pasteboard::general();
  p.setString("hello");
  EXPECT_EQ(p.string(), "hello");
  EXPECT_EQ(p.url(), "");
  p.setString("http://127.0.0.1/music?id=3");
  EXPECT_EQ(p.url(), "http://127.0.0.1/music?id=3");
  // A URL is stored as text too, so both getters answer it, just as url() above found one in a
  // plain string.
  p.setURL("http://127.0.0.1/x");
  EXPECT_EQ(p.url(), "http://127.0.0.1/x");
  EXPECT_EQ(p.string(), "http://127.0.0.1/x");
}
