/*
 * Puts the application on the session bus as an MPRIS media player, so desktop controls and media
 * keys can steer it. start() registers the object and then its bus name; from then on
 * handleMessage() answers property reads and turns player methods into Command values for the
 * callback. setPlaybackStatus() goes the other way, storing the state and signalling the change.
 * The destructor takes name and object off the bus again.
 */
#include "platform/desktop/MediaPlayerService.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QStringList>
#include <QVariantMap>

#include "platform/desktop/detail/SessionBus.h"
#include "platform/foundation/Log.h"

namespace yarvo::platform::desktop {

namespace {

const QString kPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kRoot = QStringLiteral("org.mpris.MediaPlayer2");
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// Stopped leaves the switch for the final return, which also covers a value outside the enum. With
// no default case, compilers can warn about a newly added status.
QString statusText(MediaPlayerService::PlaybackStatus status) {
  switch (status) {
    case MediaPlayerService::PlaybackStatus::Playing:
      return QStringLiteral("Playing");
    case MediaPlayerService::PlaybackStatus::Paused:
      return QStringLiteral("Paused");
    case MediaPlayerService::PlaybackStatus::Stopped:
      break;
  }
  return QStringLiteral("Stopped");
}

}  // namespace

// The object at /org/mpris/MediaPlayer2, answering the bus by hand: the two
// MPRIS interfaces and their properties.
struct MediaPlayerService::Impl final : QDBusVirtualObject {
  // Kept because the destructor has to release the same name.
  std::string busName;
  QString identity;
  std::function<void(Command)> onCommand;
  PlaybackStatus status = PlaybackStatus::Stopped;

  // The C++ type of each value decides its D-Bus type and has to match the introspection text:
  // bool for b, QString for s, QStringList for as.
  QVariantMap rootProperties() const {
    return {
        {QStringLiteral("CanQuit"), false},
        {QStringLiteral("CanRaise"), false},
        {QStringLiteral("HasTrackList"), false},
        {QStringLiteral("Identity"), identity},
        {QStringLiteral("DesktopEntry"), QStringLiteral("yarvo")},
        {QStringLiteral("SupportedUriSchemes"), QStringList()},
        {QStringLiteral("SupportedMimeTypes"), QStringList()},
    };
  }

  // Built on every request, so PlaybackStatus is the current one. Position is cast to qlonglong
  // because its declared type x is a 64-bit integer; a plain int would go out as i.
  QVariantMap playerProperties() const {
    // MPRIS reserves the NoTrack path for having no current track. It is wrapped as an object path
    // since a plain string would carry the wrong D-Bus type.
    QVariantMap metadata{{QStringLiteral("mpris:trackid"),
                          QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack")))}};
    return {
        {QStringLiteral("PlaybackStatus"), statusText(status)},
        {QStringLiteral("Rate"), 1.0},
        {QStringLiteral("Metadata"), metadata},
        {QStringLiteral("Volume"), 1.0},
        {QStringLiteral("Position"), qlonglong(0)},
        {QStringLiteral("MinimumRate"), 1.0},
        {QStringLiteral("MaximumRate"), 1.0},
        {QStringLiteral("CanGoNext"), true},
        {QStringLiteral("CanGoPrevious"), true},
        {QStringLiteral("CanPlay"), true},
        {QStringLiteral("CanPause"), true},
        {QStringLiteral("CanSeek"), false},
        {QStringLiteral("CanControl"), true},
    };
  }

  // An unknown interface gives an empty map, which turns Get into an error reply and GetAll into
  // an empty one.
  QVariantMap propertiesOf(const QString& interface) const {
    if (interface == kRoot) return rootProperties();
    if (interface == kPlayer) return playerProperties();
    return {};
  }

  // Describes the object to clients that ask what it offers. The text is written by hand, so a
  // property or method added here also needs its entry in the property maps or in handleMessage(),
  // and the other way round. Other paths get an empty answer.
  QString introspect(const QString& path) const override {
    if (path != kPath) return {};
    return QStringLiteral(
        "<interface name=\"org.mpris.MediaPlayer2\">"
        "<method name=\"Raise\"/><method name=\"Quit\"/>"
        "<property name=\"CanQuit\" type=\"b\" access=\"read\"/>"
        "<property name=\"CanRaise\" type=\"b\" access=\"read\"/>"
        "<property name=\"HasTrackList\" type=\"b\" access=\"read\"/>"
        "<property name=\"Identity\" type=\"s\" access=\"read\"/>"
        "<property name=\"DesktopEntry\" type=\"s\" access=\"read\"/>"
        "<property name=\"SupportedUriSchemes\" type=\"as\" access=\"read\"/>"
        "<property name=\"SupportedMimeTypes\" type=\"as\" access=\"read\"/>"
        "</interface>"
        "<interface name=\"org.mpris.MediaPlayer2.Player\">"
        "<method name=\"Next\"/><method name=\"Previous\"/><method name=\"Pause\"/>"
        "<method name=\"PlayPause\"/><method name=\"Stop\"/><method name=\"Play\"/>"
        "<method name=\"Seek\"><arg name=\"Offset\" type=\"x\" direction=\"in\"/></method>"
        "<method name=\"SetPosition\"><arg name=\"TrackId\" type=\"o\" direction=\"in\"/>"
        "<arg name=\"Position\" type=\"x\" direction=\"in\"/></method>"
        "<method name=\"OpenUri\"><arg name=\"Uri\" type=\"s\" direction=\"in\"/></method>"
        "<signal name=\"Seeked\"><arg name=\"Position\" type=\"x\"/></signal>"
        "<property name=\"PlaybackStatus\" type=\"s\" access=\"read\"/>"
        "<property name=\"Rate\" type=\"d\" access=\"readwrite\"/>"
        "<property name=\"Metadata\" type=\"a{sv}\" access=\"read\"/>"
        "<property name=\"Volume\" type=\"d\" access=\"readwrite\"/>"
        "<property name=\"Position\" type=\"x\" access=\"read\"/>"
        "<property name=\"MinimumRate\" type=\"d\" access=\"read\"/>"
        "<property name=\"MaximumRate\" type=\"d\" access=\"read\"/>"
        "<property name=\"CanGoNext\" type=\"b\" access=\"read\"/>"
        "<property name=\"CanGoPrevious\" type=\"b\" access=\"read\"/>"
        "<property name=\"CanPlay\" type=\"b\" access=\"read\"/>"
        "<property name=\"CanPause\" type=\"b\" access=\"read\"/>"
        "<property name=\"CanSeek\" type=\"b\" access=\"read\"/>"
        "<property name=\"CanControl\" type=\"b\" access=\"read\"/>"
        "</interface>");
  }

  // Sorts a call by interface and then by member. True means a reply was sent here; false leaves
  // the message unhandled, as for an unknown member or interface. Each branch that returns true
  // sends exactly one reply.
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    const QString interface = message.interface();
    const QString member = message.member();
    const QList<QVariant> args = message.arguments();
    if (interface == kProperties) {
      // The argument count is checked before args[0] and args[1] are read, as the sender decides
      // what arrives. The two are the interface and the property name.
      if (member == QLatin1String("Get") && args.size() == 2) {
        const QVariantMap all = propertiesOf(args[0].toString());
        const auto it = all.find(args[1].toString());
        if (it == all.end()) {
          connection.send(message.createErrorReply(QDBusError::InvalidArgs, QStringLiteral("No such property")));
        } else {
          // Get is defined to return a variant, so the value is wrapped in QDBusVariant;
          // unwrapped, it would go out under its bare type and clients would see a wrong
          // signature.
          connection.send(message.createReply(QVariant::fromValue(QDBusVariant(*it))));
        }
        return true;
      }
      if (member == QLatin1String("GetAll") && args.size() == 1) {
        connection.send(message.createReply(propertiesOf(args[0].toString())));
        return true;
      }
      if (member == QLatin1String("Set")) {
        // Rate and Volume stay as they are: the player's own volume is
        // steered in the application.
        connection.send(message.createReply());
        return true;
      }
      return false;
    }
    // D-Bus allows a method call without an interface. Such a call is matched by member name
    // alone, against the root methods first and then the player's. Property calls have to name
    // their interface.
    const bool anyInterface = interface.isEmpty();
    if ((anyInterface || interface == kRoot) &&
        (member == QLatin1String("Raise") || member == QLatin1String("Quit"))) {
      // Neither can be done (CanRaise and CanQuit are false): answered empty.
      connection.send(message.createReply());
      return true;
    }
    if (!anyInterface && interface != kPlayer) return false;
    static const std::pair<const char*, Command> commands[] = {
        {"Play", Command::Play},   {"Pause", Command::Pause}, {"Stop", Command::Stop},
        {"PlayPause", Command::PlayPause}, {"Next", Command::Next}, {"Previous", Command::Previous},
    };
    // Names are compared exactly, including case. A new command needs a row in the table and a
    // method in the introspection text.
    for (const auto& [name, command] : commands) {
      if (member == QLatin1String(name)) {
        // The reply goes out before the callback, so it does not depend on how long the command
        // takes or what it does. An empty callback still gets the caller a normal reply.
        connection.send(message.createReply());
        if (onCommand) onCommand(command);
        return true;
      }
    }
    if (member == QLatin1String("Seek") || member == QLatin1String("SetPosition") ||
        member == QLatin1String("OpenUri")) {
      // Not seekable and no schemes offered: these do nothing.
      connection.send(message.createReply());
      return true;
    }
    return false;
  }
};

// Answers null when there is no session bus, when the object cannot be registered or when the name
// cannot be had. The callback and identity are stored before registration, since calls may arrive
// as soon as the object is on the bus.
std::unique_ptr<MediaPlayerService> MediaPlayerService::start(const std::string& name, const std::string& identity,
                                                              std::function<void(Command)> onCommand) {
  auto found = detail::sessionBus("media keys do not reach the application");
  if (!found) return nullptr;
  QDBusConnection bus = *found;
  auto impl = std::make_unique<Impl>();
  // MPRIS clients find players by this prefix: a name of "demo" gives org.mpris.MediaPlayer2.demo.
  impl->busName = "org.mpris.MediaPlayer2." + name;
  impl->identity = QString::fromStdString(identity);
  impl->onCommand = std::move(onCommand);
  // Comes before the name, so a client that sees the name appear finds the object already there.
  // SingleNode limits it to this path without the paths below it.
  if (!bus.registerVirtualObject(kPath, impl.get(), QDBusConnection::SingleNode)) {
    logLine("The media player object cannot be registered: " + bus.lastError().message().toStdString());
    return nullptr;
  }
  if (!bus.registerService(QString::fromStdString(impl->busName))) {
    logLine("The media player name " + impl->busName + " is taken");
    // The connection holds a plain pointer to impl, which is destroyed on return, so the object
    // has to be taken off first.
    bus.unregisterObject(kPath);
    return nullptr;
  }
  return std::unique_ptr<MediaPlayerService>(new MediaPlayerService(std::move(impl)));
}

MediaPlayerService::MediaPlayerService(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

MediaPlayerService::~MediaPlayerService() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  // The reverse of start(): the name goes first, so clients stop finding the player before its
  // object disappears. m_impl is destroyed after this body, so the object is still alive while it
  // is unregistered.
  bus.unregisterService(QString::fromStdString(m_impl->busName));
  bus.unregisterObject(kPath);
}

const std::string& MediaPlayerService::busName() const { return m_impl->busName; }

void MediaPlayerService::setPlaybackStatus(PlaybackStatus status) {
  // Setting the same status again sends no signal.
  if (status == m_impl->status) return;
  // Stored before the signal, so a client that reads the property in response gets the new value.
  m_impl->status = status;
  QDBusMessage signal = QDBusMessage::createSignal(kPath, kProperties, QStringLiteral("PropertiesChanged"));
  // PropertiesChanged carries the interface, the changed values and a list of properties whose
  // values must be fetched again. The new status is sent along, so that list is empty.
  signal << kPlayer << QVariantMap{{QStringLiteral("PlaybackStatus"), statusText(status)}} << QStringList();
  QDBusConnection::sessionBus().send(signal);
}

MediaPlayerService::PlaybackStatus MediaPlayerService::playbackStatus() const { return m_impl->status; }

}  // namespace yarvo::platform::desktop
