#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Trackable.h"
#include "platform/ui/RemoteControlEvent.h"
#include "platform/ui/Screen.h"

namespace yarvo::platform::ui {

class Window;

enum class ApplicationState { Active, Inactive, Background };

enum class LifecycleEvent {
  DidBecomeActive,
  WillResignActive,
  DidEnterBackground,
  WillEnterForeground,
  WillTerminate,
};

enum class StatusBarStyle { Default = 0, BlackTranslucent = 1, BlackOpaque = 2 };

// The UI application: the desktop's GUI application object, the main loop,
// the life-cycle events drawn from the windows' state, the status bar and
// handing URLs to the desktop. One per process, made before anything else
// touches Qt. Main thread only.
class Application {
 public:
  // Makes the application once; later calls answer the same one. Fails
  // (null) when a plain core application exists already.
  static Application* create(int argc = 0, char** argv = nullptr);
  // The application, or null before create().
  static Application* shared();

  // Runs the main loop until quit(); answers its exit code.
  int run();
  void quit(int code = 0);

  // --- life cycle ---
  // Inactive from the start until a window is activated.
  ApplicationState applicationState() const { return m_state; }
  using ObserverId = uint64_t;
  ObserverId addLifecycleObserver(const Trackable* observer, std::function<void(LifecycleEvent)> fn);
  void removeLifecycleObserver(ObserverId id);
  // The application is active while its window shows and the session is
  // unlocked; the focus moving to another window changes nothing. What
  // the desktop reports (tests call them the same way): the window was
  // shown, or minimised or hidden; the session locked or unlocked; the
  // window was closed. They produce the events in the phone's order: resign
  // active before entering the background (hiding), resign active alone
  // (locking), entering the foreground before becoming active.
  void windowVisibilityChanged(bool visible);
  void sessionLockChanged(bool locked);
  // Whether the application's window has the desktop's input focus (the
  // keyboard goes to it); false until the desktop first gives it. It takes
  // no part in the life cycle.
  bool hasInputFocus() const { return m_focused; }
  void windowFocusChanged(bool focused) { m_focused = focused; }
  bool isSessionLocked() const { return m_locked; }
  // Follows the desktop's screen lock from now on (the screen saver on the
  // session bus); nothing without one.
  void followSessionLock();
  void terminate();

  // --- background tasks ---
  // A desktop application keeps running in the background: a task is an
  // id that never expires (the handler is kept, never called).
  using BackgroundTaskId = uint64_t;
  static constexpr BackgroundTaskId kInvalidBackgroundTask = 0;
  BackgroundTaskId beginBackgroundTask(std::function<void()> expirationHandler);
  void endBackgroundTask(BackgroundTaskId id);
  // Seconds left for background tasks: unlimited.
  double backgroundTimeRemaining() const;

  // --- idle timer ---
  // Disabled: the desktop's screen saver is kept away (inhibited).
  bool isIdleTimerDisabled() const { return m_idleTimerDisabled; }
  void setIdleTimerDisabled(bool disabled);

  // --- remote control ---
  // While receiving, the desktop's media controls (MPRIS, the player
  // "yarvo") send their commands to the key window.
  void beginReceivingRemoteControlEvents();
  void endReceivingRemoteControlEvents();
  bool isReceivingRemoteControlEvents() const;
  // The playback state the media controls show.
  enum class RemotePlaybackStatus { Playing, Paused, Stopped };
  void setRemotePlaybackStatus(RemotePlaybackStatus status);
  RemotePlaybackStatus remotePlaybackStatus() const { return m_remoteStatus; }
  // Hands an event to the key window (the media controls, and tests).
  void deliverRemoteControlEvent(const RemoteControlEvent& event);

  // --- status bar ---
  bool isStatusBarHidden() const { return m_statusBarHidden; }
  void setStatusBarHidden(bool hidden, bool animated = false);
  StatusBarStyle statusBarStyle() const { return m_statusBarStyle; }
  void setStatusBarStyle(StatusBarStyle style, bool animated = false);
  // The key window's orientation; setting it turns the key window without
  // asking its controller.
  InterfaceOrientation statusBarOrientation() const;
  void setStatusBarOrientation(InterfaceOrientation orientation, bool animated = false);
  Rect statusBarFrame() const;
  // The network-activity spinner at the left of the status bar strip (page
  // loads of the in-app browser, the Twitter requests).
  bool isNetworkActivityIndicatorVisible() const { return m_networkActivity; }
  void setNetworkActivityIndicatorVisible(bool visible);

  // --- URLs ---
  // Hands an http, https or mailto URL to the desktop's handler; false for
  // any other scheme, a malformed URL or when the desktop refuses.
  bool openURL(const std::string& url);
  bool canOpenURL(const std::string& url) const;
  // Tests: where openURL goes instead of the desktop (empty restores it).
  static void setURLOpenerForTesting(std::function<bool(const std::string&)> opener);

  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

 private:
  Application();
  ~Application();
  void notify(LifecycleEvent event);
  void redrawKeyWindow();

  struct Observer {
    ObserverId id;
    const void* owner;
    std::weak_ptr<const void> guard;
    std::function<void(LifecycleEvent)> fn;
  };
  ApplicationState m_state = ApplicationState::Inactive;
  std::vector<Observer> m_observers;
  ObserverId m_nextId = 1;
  bool m_statusBarHidden = false;
  bool m_networkActivity = false;
  StatusBarStyle m_statusBarStyle = StatusBarStyle::Default;
  bool m_terminated = false;
  bool m_windowVisible = false;
  bool m_focused = false;
  bool m_locked = false;
  bool m_idleTimerDisabled = false;
  BackgroundTaskId m_nextTask = 1;
  std::vector<std::pair<BackgroundTaskId, std::function<void()>>> m_tasks;
  RemotePlaybackStatus m_remoteStatus = RemotePlaybackStatus::Stopped;
  struct RemoteControl;
  std::unique_ptr<RemoteControl> m_remote;
};

}  // namespace yarvo::platform::ui
