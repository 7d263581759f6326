// The connection life of YVServer: the current-server switch, connecting
// and disconnecting every server, the streams' factory, what the server
// does at its stream's reports, and the observations the class makes once.
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/net/DeviceMacAddress.h"
#include "server/config/CloudServiceSettings.h"
#include "server/MacAddressText.h"
#include "server/ModelContext.h"
#include "server/SettingChange.h"
#include "server/appstate/YVAppState.h"
#include "server/players/YVLocalAudioController.h"
#include "server/connection/YVNotificationStream.h"
#include "server/YVServer.h"
#include "server/YVServerEvents.h"

namespace yarvo {

namespace {

constexpr const char* kServerStatusChannel = "/slim/serverstatus";

// The observations of the class, made when the first server is registered:
// the built-in player's disconnection, a stream becoming ready and the
// "enablePlayback" switch bring the built-in player back towards the
// current server. A part of the model context.
class ClassObservers final : public platform::Trackable {
 public:
  ~ClassObservers() override { platform::NotificationCenter::defaultCenter().removeObserver(this); }
  ClassObservers() {
    auto& center = platform::NotificationCenter::defaultCenter();
    center.addObserver(this, kPlayerConnectedNotification, nullptr, [](const platform::Notification&) {});
    center.addObserver(this, kPlayerDisconnectedNotification, nullptr, [](const platform::Notification&) {
      const auto current = YVServer::currentServer();
      if (current && YVServer::audioWish()) current->_checkAudioStream();
    });
    center.addObserver(this, YVServerEvents::kServerStreamConnected, nullptr, [](const platform::Notification& n) {
      const auto current = YVServer::currentServer();
      if (current && n.object == current.get() && YVServer::audioWish()) current->_checkAudioStream();
    });
    center.addObserver(this, kYarvoBoolSettingChanged, nullptr, [](const platform::Notification& n) {
      if (stringForKey(n.userInfo, kYarvoSettingName) != "enablePlayback") return;
      const auto current = YVServer::currentServer();
      if (!current) return;
      YVServer::setAudioWish(true);
      current->_checkAudioStream();
    });
  }
};

void ensureClassObservers() { ModelContext::instance().part<ClassObservers>(); }

}  // namespace

std::shared_ptr<ServerStream> YVServer::makeStream(const std::shared_ptr<YVServer>& server) {
  ensureClassObservers();
  if (const auto& factory = ModelContext::instance().options().streamFactory) return factory(server);
  // The stream knows the server only as its owner.
  return YVNotificationStream::initWithServer(
      std::shared_ptr<ServerStreamOwner>(server, static_cast<ServerStreamOwner*>(server.get())));
}

// --- the streaming connection's reports ---

const ServerEndpoint& YVServer::streamEndpoint() {
  language();  // decided before the first request goes out
  return m_endpoint;
}

ServerStreamOwner::DeviceIdentity YVServer::streamDeviceIdentity() { return {YVAppState::MAC(), YVAppState::UUID()}; }

void YVServer::streamWillOpen() {
  m_hasSubscription = false;
  clearIP();
  const CloudServiceSettings cloud = CloudServiceSettings::load();
  m_cloudServerHeaders.clear();
  for (const auto* name : {&cloud.serverHeader, &cloud.legacyServerHeader}) {
    if (!name->empty()) m_cloudServerHeaders.push_back(*name);
  }
}

void YVServer::streamOpened() {
  // The current server is the one to find again at the next start.
  if (currentServer().get() == this) {
    YVAppState::addAppState(urlIdentity(), "server_URL");
    YVAppState::addAppState(name(), "server_name");
  }
  YVAppState::setMAC(macText(platform::net::deviceMacAddress()));
}

void YVServer::streamHandshook(const std::string& clientId) { setClientId(clientId); }

void YVServer::streamClientForgotten() { setClientId(""); }

void YVServer::streamSubscribed() {
  requestCometSubscription(statusSubscription(), kServerStatusChannel, {},
                           platform::makeAction(this, &YVServer::updateServerCometCallback), {}, {});
}

void YVServer::streamSawServerHeader(const std::string& field) {
  for (const auto& name : m_cloudServerHeaders) {
    if (field.starts_with(name)) {
      setCanContextMenu(true);
      return;
    }
  }
}

void YVServer::streamAuthenticationDemanded(const platform::net::ProtectionSpace&) {
  // Its challenge brings up the password dialog when the server refuses
  // what the server holds.
  requestCMD(Value::array({"version", "?"}), {}, {}, {});
}

void YVServer::streamFoundStoredCredential(const platform::net::HttpCredential& credential) {
  setURLCredential(credential);
}

YVNotificationStream* YVServer::notificationStream() const {
  return dynamic_cast<YVNotificationStream*>(m_stream.get());
}

void YVServer::setCurrentServer(const std::shared_ptr<YVServer>& server) {
  const std::shared_ptr<YVServer> old = ModelContext::instance().servers().current();
  if (server == old) return;
  ModelContext::instance().servers().setCurrent(server);
  // The old server carries on as one that is not current.
  if (old && old->m_stream) old->m_stream->createStream(false);
  closeAudioStream(true);
  if (server) {
    if (server->m_stream) {
      // A connection opened a moment ago (a server made current as it
      // registers) has exchanged nothing yet; reopening it would only race
      // the first socket.
      if (server->m_stream->sState() != ServerStream::kOpened) server->m_stream->createStream(false);
    } else {
      server->m_hasSubscription = false;
      server->m_stream = makeStream(server);
    }
  }
  launchNotifications(YVServerEvents::kCurrentServerChangedBit, old, server);
  setAudioWish(server != nullptr);
}

void YVServer::disconnectAllServers(bool cancelScheduled) {
  const auto servers = ModelContext::instance().servers().servers();  // a copy: a stream call may register a server
  for (const auto& server : servers)
    if (server->m_stream) server->m_stream->disconnect(cancelScheduled);
  closeAudioStream(false);
}

void YVServer::disconnectNonCurrentServers(bool cancelScheduled) {
  const auto current = ModelContext::instance().servers().current();
  const auto servers = ModelContext::instance().servers().servers();  // a copy: a stream call may register a server
  for (const auto& server : servers)
    if (server != current && server->m_stream) server->m_stream->disconnect(cancelScheduled);
}

void YVServer::connectAllServers() {
  const auto servers = ModelContext::instance().servers().servers();  // a copy: a stream call may register a server
  for (const auto& server : servers)
    if (server->m_stream && !server->m_stream->isConnected()) server->m_stream->createStream(false);
}

}  // namespace yarvo
