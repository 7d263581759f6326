/*
 * Holds the one application object and connects the desktop with the program: window and lock
 * reports become life-cycle events, media commands become remote control events, and URLs go out
 * to the desktop. Everything starts with create(), which makes or adopts the QApplication; until
 * then shared() answers null. The life cycle is a small state machine over m_state,
 * m_windowVisible and m_locked, whose steps set the state before they call notify(), so observers
 * read the new state. Status bar settings are stored here, and the key window is asked to redraw.
 */
#include "platform/ui/Application.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/desktop/MediaPlayerService.h"
#include "platform/desktop/ScreenSaver.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Window.h"
#include "platform/ui/detail/AccessibilityBridge.h"
#include "platform/ui/detail/QtConvert.h"

namespace yarvo::platform::ui {

namespace {

Application* g_application = nullptr;

// A function-local static is built at the first call, so it does not depend on the order in which
// other static objects are built.
std::function<bool(const std::string&)>& urlOpener() {
  static std::function<bool(const std::string&)> opener;
  return opener;
}

}  // namespace

Application* Application::create(int argc, char** argv) {
  if (g_application) return g_application;
  // Qt allows one application object per process, and a plain core application cannot become a
  // QApplication, so this case fails. An existing QApplication is adopted, and argc and argv are
  // then ignored.
  if (QCoreApplication::instance() && !qobject_cast<QApplication*>(QCoreApplication::instance())) {
    logLine("The UI application must be made before the core application");
    return nullptr;
  }
  if (!QCoreApplication::instance()) {
    // Qt keeps references to argc and argv for the application's life.
    static int s_argc = 1;
    static std::vector<char*> s_argv;
    static char s_name[] = "yarvo";
    if (argv && argc > 0) {
      s_argc = argc;
      // Copies the pointers, not the text: the caller's strings must live as long as the
      // application, as those of main() do.
      s_argv.assign(argv, argv + argc);
    } else {
      s_argv = {s_name};
    }
    // The closing null follows the argv convention and is not counted in s_argc.
    s_argv.push_back(nullptr);
    auto* app = new QApplication(s_argc, s_argv.data());  // lives for the process
    app->setApplicationName(QStringLiteral("Yarvo"));
    // Closing the last window does not end the main loop; that is left to quit() and terminate().
    app->setQuitOnLastWindowClosed(false);
  }
  detail::installAccessibilityBridge();
  g_application = new Application();  // lives for the process
  return g_application;
}

Application* Application::shared() { return g_application; }

Application::Application() : m_remote(std::make_unique<RemoteControl>()) {}

Application::~Application() = default;

int Application::run() { return runloop::run(); }
void Application::quit(int code) { runloop::quit(code); }

Application::ObserverId Application::addLifecycleObserver(const Trackable* observer,
                                                          std::function<void(LifecycleEvent)> fn) {
  // A null observer gets the immortal token and so stays until it is removed by id. Ids count up
  // from 1, so a removed one is not handed out again.
  Observer o{m_nextId++, observer, observer ? observer->lifeToken() : immortalToken(), std::move(fn)};
  m_observers.push_back(std::move(o));
  return m_observers.back().id;
}

void Application::removeLifecycleObserver(ObserverId id) {
  std::erase_if(m_observers, [id](const Observer& o) { return o.id == id; });
}

void Application::notify(LifecycleEvent event) {
  std::erase_if(m_observers, [](const Observer& o) { return o.guard.expired(); });
  // Observers may add or remove observers in their callbacks, so the loop runs over a copy. One
  // removed during the pass still gets this event while its guard lives; one added waits for the
  // next.
  const auto snapshot = m_observers;
  for (const auto& o : snapshot) {
    auto alive = o.guard.lock();
    if (alive && o.fn) o.fn(event);
  }
}

// Showing walks from Background through Inactive to Active, with an event for each step, and
// hiding walks back. A repeated report matches no step and sends nothing. In a locked session
// showing stops at Inactive, and sessionLockChanged(false) makes the last step.
void Application::windowVisibilityChanged(bool visible) {
  if (m_terminated) return;
  m_windowVisible = visible;
  if (visible) {
    if (m_state == ApplicationState::Background) {
      m_state = ApplicationState::Inactive;
      notify(LifecycleEvent::WillEnterForeground);
    }
    // Tested anew, not as an else, so that the step out of the background carries on to here. It
    // also covers the first show, as the state starts as Inactive.
    if (m_state == ApplicationState::Inactive && !m_locked) {
      m_state = ApplicationState::Active;
      notify(LifecycleEvent::DidBecomeActive);
    }
    return;
  }
  if (m_state == ApplicationState::Active) {
    m_state = ApplicationState::Inactive;
    notify(LifecycleEvent::WillResignActive);
  }
  // From Inactive, as in a locked session, hiding sends DidEnterBackground alone.
  if (m_state != ApplicationState::Background) {
    m_state = ApplicationState::Background;
    notify(LifecycleEvent::DidEnterBackground);
  }
}

void Application::sessionLockChanged(bool locked) {
  if (m_terminated || locked == m_locked) return;
  // Stored whatever the state, so a lock that arrives while the window is hidden still counts when
  // it is shown. Unlocking activates a visible window; a hidden one stays in the background.
  m_locked = locked;
  if (locked) {
    if (m_state == ApplicationState::Active) {
      m_state = ApplicationState::Inactive;
      notify(LifecycleEvent::WillResignActive);
    }
  } else if (m_state == ApplicationState::Inactive && m_windowVisible) {
    m_state = ApplicationState::Active;
    notify(LifecycleEvent::DidBecomeActive);
  }
}

void Application::followSessionLock() {
  // The callback holds a bare this, which relies on the application living for the whole process.
  desktop::ScreenSaver::watchActive([this](bool active) { sessionLockChanged(active); });
}

Application::BackgroundTaskId Application::beginBackgroundTask(std::function<void()> expirationHandler) {
  const BackgroundTaskId id = m_nextTask++;
  m_tasks.emplace_back(id, std::move(expirationHandler));
  return id;
}

void Application::endBackgroundTask(BackgroundTaskId id) {
  // The handler is dropped without being called; an unknown or already ended id changes nothing.
  std::erase_if(m_tasks, [id](const auto& task) { return task.first == id; });
}

double Application::backgroundTimeRemaining() const { return std::numeric_limits<double>::infinity(); }

void Application::setIdleTimerDisabled(bool disabled) {
  m_idleTimerDisabled = disabled;
  desktop::ScreenSaver::setInhibited(disabled);
}

struct Application::RemoteControl {
  std::unique_ptr<desktop::MediaPlayerService> service;
  bool receiving = false;
};

void Application::beginReceivingRemoteControlEvents() {
  if (m_remote->receiving) return;
  m_remote->receiving = true;
  using Command = desktop::MediaPlayerService::Command;
  using Subtype = RemoteControlEvent::Subtype;
  m_remote->service = desktop::MediaPlayerService::start("yarvo", "Yarvo", [this](Command command) {
    // A command without a row here is ignored.
    static const std::pair<Command, Subtype> subtypes[] = {
        {Command::Play, Subtype::Play},           {Command::Pause, Subtype::Pause},
        {Command::Stop, Subtype::Stop},           {Command::PlayPause, Subtype::TogglePlayPause},
        {Command::Next, Subtype::NextTrack},      {Command::Previous, Subtype::PreviousTrack},
    };
    for (const auto& [c, subtype] : subtypes) {
      if (c == command) deliverRemoteControlEvent(RemoteControlEvent{RemoteControlEvent::kType, subtype});
    }
  });
  // The status may have been set while there was no service and it could just be stored, so it is
  // sent again now.
  setRemotePlaybackStatus(m_remoteStatus);
}

void Application::endReceivingRemoteControlEvents() {
  m_remote->receiving = false;
  // m_remoteStatus is kept, so the next begin shows the last status set.
  m_remote->service.reset();
}

bool Application::isReceivingRemoteControlEvents() const { return m_remote->receiving; }

void Application::setRemotePlaybackStatus(RemotePlaybackStatus status) {
  m_remoteStatus = status;
  if (!m_remote->service) return;
  using Status = desktop::MediaPlayerService::PlaybackStatus;
  m_remote->service->setPlaybackStatus(status == RemotePlaybackStatus::Playing  ? Status::Playing
                                       : status == RemotePlaybackStatus::Paused ? Status::Paused
                                                                                : Status::Stopped);
}

void Application::deliverRemoteControlEvent(const RemoteControlEvent& event) {
  // Without a key window the event is dropped, not queued.
  if (auto* w = Window::keyWindow()) w->remoteControlReceivedWithEvent(event);
}

void Application::terminate() {
  if (m_terminated) return;
  if (m_state == ApplicationState::Active) {
    m_state = ApplicationState::Inactive;
    notify(LifecycleEvent::WillResignActive);
  }
  // Set before the last event and quit(), so that a further terminate() or a window or lock report
  // during shutdown sends no more events.
  m_terminated = true;
  notify(LifecycleEvent::WillTerminate);
  quit(0);
}

void Application::redrawKeyWindow() {
  if (auto* w = Window::keyWindow()) w->requestRedraw();
}

void Application::setStatusBarHidden(bool hidden, bool /*animated*/) {
  if (hidden == m_statusBarHidden) return;
  m_statusBarHidden = hidden;
  redrawKeyWindow();
}

void Application::setStatusBarStyle(StatusBarStyle style, bool /*animated*/) {
  m_statusBarStyle = style;
  redrawKeyWindow();
}

void Application::setNetworkActivityIndicatorVisible(bool visible) {
  if (m_networkActivity == visible) return;
  m_networkActivity = visible;
  redrawKeyWindow();
}

InterfaceOrientation Application::statusBarOrientation() const {
  auto* w = Window::keyWindow();
  return w ? w->interfaceOrientation() : InterfaceOrientation::Portrait;
}

void Application::setStatusBarOrientation(InterfaceOrientation orientation, bool animated) {
  // Without a key window the orientation is not stored for later, and the getter goes on answering
  // Portrait.
  if (auto* w = Window::keyWindow()) w->setInterfaceOrientation(orientation, animated, true);
}

Rect Application::statusBarFrame() const {
  if (m_statusBarHidden) return {};
  // The width comes from the screen size for the current orientation, so it changes when the key
  // window turns.
  return {0, 0, Screen::main().sizeForOrientation(statusBarOrientation()).width, Screen::kStatusBarHeight};
}

namespace {
bool acceptableURL(const std::string& text, QUrl* out) {
  // Strict mode refuses malformed text that Qt's tolerant mode would try to repair.
  const QUrl url(detail::qs(text), QUrl::StrictMode);
  if (!url.isValid()) return false;
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
    if (url.host().isEmpty()) return false;
  } else if (scheme != QLatin1String("mailto")) {
    return false;
  }
  if (out) *out = url;
  return true;
}
}  // namespace

// Judges the form alone; the desktop is not asked, so openURL() may still answer false.
bool Application::canOpenURL(const std::string& url) const { return acceptableURL(url, nullptr); }

bool Application::openURL(const std::string& text) {
  QUrl url;
  if (!acceptableURL(text, &url)) return false;
  // The check above comes first, so a test opener receives just the URLs that would have gone to
  // the desktop.
  if (urlOpener()) return urlOpener()(text);
  return QDesktopServices::openUrl(url);
}

void Application::setURLOpenerForTesting(std::function<bool(const std::string&)> opener) {
  urlOpener() = std::move(opener);
}

}  // namespace yarvo::platform::ui
