/*
 * Keeps at most one inhibition of the screen saver wanted and one handler for its activity, both
 * in a single process-wide state. Inhibit is asynchronous, so the state holds what the application
 * wants apart from what the service has granted, and the reply settles the two. Releasing an
 * inhibition needs the cookie from that reply.
 */
#include "platform/desktop/ScreenSaver.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include <optional>

#include "platform/desktop/detail/ScreenSaverSignals.h"
#include "platform/desktop/detail/SessionBus.h"
#include "platform/desktop/detail/SessionBus.h"
#include "platform/foundation/Log.h"

namespace yarvo::platform::desktop {

namespace {

const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString kInterface = QStringLiteral("org.freedesktop.ScreenSaver");
// Some desktops serve the screen saver at this shorter path as well.
const QString kShortPath = QStringLiteral("/ScreenSaver");

struct State {
  bool wanted = false;    // the application asks for the inhibition
  bool pending = false;   // an Inhibit call has not answered yet
  // Names the granted inhibition to UnInhibit; empty while none is held or the answer is still
  // out.
  std::optional<uint32_t> cookie;
  detail::ScreenSaverSignals* receiver = nullptr;  // lives for the process once made
};

State& state() {
  static State s;
  return s;
}

void unInhibit(uint32_t cookie) {
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("UnInhibit"));
  call << cookie;
  // Sent without waiting for an answer, so the main thread goes on at once.
  QDBusConnection::sessionBus().call(call, QDBus::NoBlock);
}

void inhibit() {
  auto found = detail::sessionBus("the screen saver cannot be kept away");
  if (!found) return;
  QDBusConnection bus = *found;
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Inhibit"));
  call << QStringLiteral("Yarvo") << QStringLiteral("Prevent sleep is on");
  // Set only once a bus is found; without one it stays false, and the next change from off to on
  // tries again.
  state().pending = true;
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [](QDBusPendingCallWatcher* w) {
    // The watcher has no parent, so it must free itself; deletion is deferred because it is still
    // emitting the signal that runs this.
    w->deleteLater();
    State& s = state();
    s.pending = false;
    QDBusPendingReply<uint32_t> reply = *w;
    if (reply.isError()) {
      logLine("The screen saver refused to stay away: " + reply.error().message().toStdString());
      return;
    }
    if (s.wanted) {
      s.cookie = reply.value();
    } else {
      unInhibit(reply.value());  // released while the call was on its way
    }
  });
}

}  // namespace

void ScreenSaver::setInhibited(bool inhibited) {
  State& s = state();
  if (s.wanted == inhibited) return;
  s.wanted = inhibited;
  if (inhibited) {
    // On, off, on before the answer sends a single Inhibit: the reply finds wanted true and keeps
    // the cookie.
    if (!s.pending && !s.cookie) inhibit();
  } else if (s.cookie) {
    unInhibit(*s.cookie);
    s.cookie.reset();
  }
}

// Answers what the application asked for, which may be ahead of the service's reply.
bool ScreenSaver::isInhibited() { return state().wanted; }

void ScreenSaver::watchActive(std::function<void(bool active)> handler) {
  State& s = state();
  if (!s.receiver) {
    // Nothing is being followed yet, so a null handler has nothing to stop.
    if (!handler) return;
    auto found = detail::sessionBus("the screen lock is not followed");
    if (!found) return;
    QDBusConnection bus = *found;
    s.receiver = new detail::ScreenSaverSignals();
    for (const QString& path : {kPath, kShortPath}) {
      bus.connect(QString(), path, kInterface, QStringLiteral("ActiveChanged"), s.receiver, SLOT(activeChanged(bool)));
    }
  }
  // Later calls only swap the handler; the bus connections are made once, with the receiver.
  s.receiver->handler = std::move(handler);
}

void ScreenSaver::resetForTesting() {
  State& s = state();
  s.wanted = false;
  s.pending = false;
  s.cookie.reset();
  if (s.receiver) s.receiver->handler = nullptr;
}

}  // namespace yarvo::platform::desktop
