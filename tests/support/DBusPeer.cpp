/*
 * Puts a second connection on the session bus, sends method calls over it and turns the replies
 * into plain results. Calls go out asynchronously while the run loop turns, so a service on this
 * same thread can answer them. The same connection can export a screen saver object, whose call
 * log grows as the loop dispatches messages. The one check made on the application's own
 * connection blocks instead, because the bus itself answers it.
 */
#include "support/DBusPeer.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QDBusVirtualObject>

#include "platform/foundation/RunLoop.h"

namespace yarvo::test {

namespace {

const QString kScreenSaver = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kScreenSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString kBus = QStringLiteral("org.freedesktop.DBus");
const QString kBusPath = QStringLiteral("/org/freedesktop/DBus");
// How long an answer may take: generous, since a loaded machine (a
// sanitizer build, tests in parallel) answers late, and a call that
// answers costs no more.
constexpr int kAnswerMs = 30000;

QString qs(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

struct ScreenSaverObject final : QDBusVirtualObject {
  std::vector<std::string> calls;
  // Incremented before use, so the first Inhibit returns 42 and the next 43.
  uint32_t nextCookie = 41;

  QString introspect(const QString&) const override {
    return QStringLiteral(
        "<interface name=\"org.freedesktop.ScreenSaver\">"
        "<method name=\"Inhibit\"><arg type=\"s\" direction=\"in\"/><arg type=\"s\" direction=\"in\"/>"
        "<arg type=\"u\" direction=\"out\"/></method>"
        "<method name=\"UnInhibit\"><arg type=\"u\" direction=\"in\"/></method>"
        "<signal name=\"ActiveChanged\"><arg type=\"b\"/></signal></interface>");
  }
  // Matches on the member name alone, whatever the interface. Returning false makes QtDBus answer
  // with an error, which is also what an UnInhibit without arguments gets.
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.member() == QLatin1String("Inhibit")) {
      const uint32_t cookie = ++nextCookie;
      calls.push_back("Inhibit " + std::to_string(cookie));
      connection.send(message.createReply(QVariant::fromValue(cookie)));
      return true;
    }
    if (message.member() == QLatin1String("UnInhibit") && !message.arguments().isEmpty()) {
      calls.push_back("UnInhibit " + std::to_string(message.arguments()[0].toUInt()));
      connection.send(message.createReply());
      return true;
    }
    return false;
  }
};

struct DBusPeer::Impl {
  // QDBusConnection has no default constructor, so this placeholder stands until the DBusPeer
  // constructor assigns the real connection.
  QDBusConnection bus{QString()};
  ScreenSaverObject screenSaver;
  QString connectionName;

  QDBusMessage await(const QDBusMessage& call) {
    QDBusPendingCall pending = bus.asyncCall(call, kAnswerMs);
    // The loop waits 30000 / 1000.0 + 1 = 31 s, one second longer than the call's own timeout, so
    // a silent service ends as a timeout error. A call still unfinished gives an invalid message,
    // which callers reject by checking for ReplyMessage.
    platform::runloop::runUntil([&pending] { return pending.isFinished(); }, kAnswerMs / 1000.0 + 1);
    return pending.reply();
  }
};

DBusPeer::DBusPeer() : m_impl(std::make_unique<Impl>()) {
  // connectToBus() returns the existing connection when a name is reused, so each peer needs its
  // own: "yarvo-test-peer-1", then "-2".
  static int count = 0;
  m_impl->connectionName = QStringLiteral("yarvo-test-peer-%1").arg(++count);
  m_impl->bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_impl->connectionName);
}

DBusPeer::~DBusPeer() {
  // The bus must let go of the screen saver object before m_impl is destroyed: members die in
  // reverse order, so screenSaver goes while bus still exists.
  m_impl->bus.unregisterService(kScreenSaver);
  m_impl->bus.unregisterObject(kScreenSaverPath);
  QDBusConnection::disconnectFromBus(m_impl->connectionName);
}

bool DBusPeer::connected() const { return m_impl->bus.isConnected(); }

bool DBusPeer::call(const std::string& service, const std::string& path, const std::string& interface,
                    const std::string& method) {
  const QDBusMessage reply =
      m_impl->await(QDBusMessage::createMethodCall(qs(service), qs(path), qs(interface), qs(method)));
  return reply.type() == QDBusMessage::ReplyMessage;
}

Value DBusPeer::property(const std::string& service, const std::string& path, const std::string& interface,
                         const std::string& name) {
  QDBusMessage get = QDBusMessage::createMethodCall(qs(service), qs(path), QStringLiteral("org.freedesktop.DBus.Properties"),
                                                    QStringLiteral("Get"));
  get << qs(interface) << qs(name);
  const QDBusMessage reply = m_impl->await(get);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return Value();
  // Get wraps its result in a D-Bus variant; without unwrapping, the switch would see the
  // wrapper's type and not the property's.
  const QVariant v = reply.arguments()[0].value<QDBusVariant>().variant();
  switch (v.typeId()) {
    case QMetaType::Bool:
      return v.toBool();
    case QMetaType::Double:
      return v.toDouble();
    case QMetaType::QString:
      return v.toString().toStdString();
    default:
      // Integers of the various D-Bus widths end up here and become a signed 64-bit number; a type
      // with no such conversion, such as a string list, gives null.
      return v.canConvert<qlonglong>() ? Value(v.toLongLong()) : Value();
  }
}

bool DBusPeer::nameHasOwner(const std::string& name) {
  QDBusMessage ask = QDBusMessage::createMethodCall(kBus, kBusPath, kBus, QStringLiteral("NameHasOwner"));
  ask << qs(name);
  const QDBusMessage reply = m_impl->await(ask);
  return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() && reply.arguments()[0].toBool();
}

bool DBusPeer::reachedByApplication() {
  QDBusConnection application = QDBusConnection::sessionBus();
  if (!application.isConnected()) return false;
  // GetId takes no arguments and changes nothing, so only its place in the message order matters.
  const QDBusMessage reply =
      application.call(QDBusMessage::createMethodCall(kBus, kBusPath, kBus, QStringLiteral("GetId")), QDBus::Block,
                       kAnswerMs);
  return reply.type() == QDBusMessage::ReplyMessage;
}

bool DBusPeer::serveScreenSaver() {
  // The object is registered before the name, so whoever sees the name appear finds the object
  // already answering.
  return m_impl->bus.registerVirtualObject(kScreenSaverPath, &m_impl->screenSaver, QDBusConnection::SingleNode) &&
         m_impl->bus.registerService(kScreenSaver);
}

// The reference is valid as long as the peer lives, but a later call may reallocate the vector, so
// don't keep iterators while the loop runs.
const std::vector<std::string>& DBusPeer::screenSaverCalls() const { return m_impl->screenSaver.calls; }

void DBusPeer::sendActiveChanged(bool active) {
  // A signal without a destination is a broadcast: it reaches the connections that have a matching
  // watch.
  QDBusMessage signal = QDBusMessage::createSignal(kScreenSaverPath, kScreenSaver, QStringLiteral("ActiveChanged"));
  signal << active;
  m_impl->bus.send(signal);
}

}  // namespace yarvo::test
