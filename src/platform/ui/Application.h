#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/foundation/Trackable.h"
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
  // What the desktop windows report (tests call them the same way): the
  // key window gained or lost the focus; it was shown, or minimised or
  // hidden; it was closed. They produce the events in the phone's order:
  // resign active before entering the background, entering the foreground
  // before becoming active.
  void windowActivationChanged(bool active);
  void windowVisibilityChanged(bool visible);
  void terminate();

  // --- idle timer ---
  // Disabled: the desktop's screen saver is kept away (inhibited).
  bool isIdleTimerDisabled() const { return m_idleTimerDisabled; }
  void setIdleTimerDisabled(bool disabled);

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
  Application() = default;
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
  StatusBarStyle m_statusBarStyle = StatusBarStyle::Default;
  bool m_terminated = false;
  bool m_idleTimerDisabled = false;
};

}  // namespace yarvo::platform::ui
