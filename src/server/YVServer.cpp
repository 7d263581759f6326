/*
 * Registers servers and answers their names, addresses and requests. initWithURLString normalises
 * the address and then works on the main thread: it finds or creates the server, and finalizeInit
 * applies the name and stored configuration and may make it current. Addresses are looked up on
 * demand and build on each other: the MAC needs the IPv4 address, which needs the host resolved.
 * The server list and the current server live in the model context, the error state in
 * YVConnectionError.
 */
#include "server/YVServer.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/Text.h"
#include "platform/net/ArpTable.h"
#include "platform/net/HostResolver.h"
#include "platform/net/Reachability.h"
#include "server/MacAddressText.h"
#include "server/ModelContext.h"
#include "server/appstate/YVAppState.h"
#include "server/YVConnectionError.h"
#include "server/connection/YVJSONRPCRequest.h"
#include "server/YVServerEvents.h"
#include "server/YVServerURL.h"

namespace yarvo {

namespace net = platform::net;

namespace {

// A new server may take over as current when a known player shows up on it
// only within this time after its registration.
constexpr double kSeenBeforeDelay = 120;

}  // namespace

YVServer::YVServer(net::URL baseURL) : m_endpoint(std::move(baseURL)) {}

// Both calls use this object's address as the key. The timer set in initOnMainThread holds a raw
// pointer, so it must be cancelled before the memory goes.
YVServer::~YVServer() {
  YVJSONRPCRequest::cancelGarbage(this);
  platform::Scheduler::main().cancelAll(this);
}

// --- creation and lookup ---

std::shared_ptr<YVServer> YVServer::initWithURLString(const std::string& urlText,
                                                      const std::optional<std::string>& name) {
  const auto normalized = YVServerURL::normalizeURL(urlText);
  if (!normalized) return nullptr;
  const net::URL base = net::URL::parse(*normalized);
  if (!base.isValid() || base.host().empty()) return nullptr;
  // Look-up and insertion happen together on the main thread, so two
  // threads registering one address get one server.
  std::shared_ptr<YVServer> server;
  platform::performOnMainAndWait([&] { server = registerOnMainThread(*normalized, base, name); });
  return server;
}

std::shared_ptr<YVServer> YVServer::registerOnMainThread(const std::string& normalized, const net::URL& base,
                                                         const std::optional<std::string>& name) {
  std::shared_ptr<YVServer> server = findServer(normalized);
  if (!server) {
    server = std::shared_ptr<YVServer>(new YVServer(base));
    initOnMainThread(server);
  }
  // Runs for a server found in the list as well, so registering an address again can rename the
  // server, make it current or reopen its stream.
  server->finalizeInit(name);
  return server;
}

void YVServer::initOnMainThread(const std::shared_ptr<YVServer>& server) {
  ModelContext::instance().servers().add(server);
  server->m_hasSubscription = false;
  server->m_stream = makeStream(server);
  // Announced only once the server is listed and has its stream, so a handler can find it and use
  // both.
  server->launchNotifications(YVServerEvents::kServerAddedBit);
  // The raw pointer keeps the timer from holding the server alive for the whole delay.
  YVServer* raw = server.get();
  platform::Scheduler::main().performAfter(raw, "resetSeenBefore", kSeenBeforeDelay,
                                           [raw] { raw->m_seenBefore = true; });
}

void YVServer::finalizeInit(const std::optional<std::string>& name) {
  if (name && name != m_name) setName(*name);
  loadConfigData();
  // The server that was current in the last run takes over from a current
  // server of another name while its own connection has not got far.
  const Value lastName = YVAppState::getAppStateForKey("server_name");
  const auto current = ModelContext::instance().servers().current();
  // Implies that a name was given, which makes reading *name in the condition below valid.
  const bool isLastCurrent = name && lastName.is_string() && *name == lastName.get<std::string>();
  const StreamState state = m_stream ? m_stream->sState() : ServerStream::kNotOpened;
  const bool connecting =
      state == ServerStream::kNotOpened || state == ServerStream::kWaitingToReconnect || state == ServerStream::kOpened;
  // The first server registered becomes current whatever its name. Later, if the last run ended on
  // "Den" and "Attic" is current, registering "Den" switches to it as long as its stream is still
  // closed, waiting or just opened.
  if (!current || (isLastCurrent && connecting && current->name() != *name)) setCurrentServer(shared_from_this());
  // The current server is read again, because the line above may have changed it.
  if (ModelContext::instance().servers().current().get() == this && m_stream && !m_stream->isConnected()) m_stream->createStream(true);
}

std::shared_ptr<YVServer> YVServer::reachableServer(const std::string& urlText,
                                                    const std::optional<std::string>& name, bool synchronous) {
  // Checked before registration, so an unreachable address leaves no server in the list.
  if (!urlReachable(urlText)) return nullptr;
  std::shared_ptr<YVServer> server = initWithURLString(urlText, name);
  if (server) platform::performOnMainAndWait([&] { server->setManualServerConfig(!synchronous); });
  return server;
}

std::optional<std::string> YVServer::normalizeURL(const std::string& urlText) {
  return YVServerURL::normalizeURL(urlText);
}

std::shared_ptr<YVServer> YVServer::findServer(const std::string& urlText) {
  const auto key = YVServerURL::identityKey(urlText);
  return key ? ModelContext::instance().servers().findByIdentityKey(*key) : nullptr;
}

std::shared_ptr<YVServer> YVServer::findServer(const Value& urlText) {
  return urlText.is_string() ? findServer(urlText.get<std::string>()) : nullptr;
}

std::shared_ptr<YVServer> YVServer::findServerByIP(const std::string& dottedAddress) {
  const auto address = net::parseIPv4(dottedAddress);
  if (!address || *address == 0) return nullptr;
  for (const auto& server : ModelContext::instance().servers().servers()) {
    if (server->ip() == *address) return server;
  }
  return nullptr;
}

std::vector<std::shared_ptr<YVServer>> YVServer::allServers() {
  std::vector<std::shared_ptr<YVServer>> copy;
  platform::performOnMainAndWait([&] { copy = ModelContext::instance().servers().servers(); });
  return copy;
}

std::shared_ptr<YVServer> YVServer::currentServer() { return ModelContext::instance().servers().current(); }

// --- names ---

std::string YVServer::name() const {
  if (m_name) return *m_name;
  if (m_configuredName) return *m_configuredName;
  return host();
}

void YVServer::setName(const std::string& name) {
  if (m_name == name) return;
  // The displayed name is taken before both fields change. Giving a server shown by its host name
  // that same text stores it, but announces nothing.
  const std::string before = this->name();
  m_name = name;
  m_configuredName.reset();
  if (name != before) announceNameChange();
}

void YVServer::setConfiguredName(const std::optional<std::string>& name) {
  // Applying a stored record sets the same name again at every start.
  if (name == m_configuredName) return;
  const std::string displayed = this->name();
  m_configuredName = name;
  // Clearing the configured name of a server without its own name is announced too, since an empty
  // optional equals no text.
  if (name != displayed && !m_name) announceNameChange();
}

void YVServer::announceNameChange() { launchNotifications(YVServerEvents::kServerNameChangedBit); }

// --- addresses ---

void YVServer::findIP() {
  const auto address = net::resolveIPv4(m_endpoint.url.host());
  // A failed look-up stores nothing, so m_IP stays empty and the next call tries again. The text
  // and the number are set together, so m_IP stands for both.
  if (!address) return;
  m_ip = *address;
  m_IP = net::ipv4Text(*address);
}

std::optional<std::string> YVServer::IP() {
  if (!m_IP) findIP();
  return m_IP;
}

uint32_t YVServer::ip() {
  if (!m_IP) findIP();
  return m_ip;
}

void YVServer::clearIP() {
  m_IP.reset();
  m_ip = 0;
}

void YVServer::findMAC() {
  const uint32_t address = ip();
  // Without a resolved address there is nothing to look for in the ARP table.
  if (address == 0) return;
  for (const auto& entry : net::ArpTable::read()) {
    if (entry.address != address) continue;
    platform::logLine("sin_addr: " + net::ipv4Text(entry.address));
    m_mac = entry.mac;
    // The canonical form, so the text matches stored records and player
    // ids exactly.
    m_MAC = macText(entry.mac);
    platform::logLine("MAC: " + *m_MAC);
    return;
  }
}

std::optional<std::string> YVServer::MAC() {
  if (!m_MAC) findMAC();
  return m_MAC;
}

std::optional<net::MacAddress> YVServer::mac() {
  if (!m_MAC) findMAC();
  return m_mac;
}

std::string YVServer::language() {
  // A flag marks the choice as made, so the device is asked at most once and a language set
  // earlier wins.
  if (!m_languageDecided) setLanguage(YVAppState::deviceLanguageCode());
  return m_endpoint.language;
}

std::vector<std::string> YVServer::ignoredarticles() {
  if (!m_ignoredarticles) {
    const Value stored = YVAppState::getAppStateForKey("ignoredarticles");
    // Nothing is kept when no stored list exists, so the next call looks again; a stored empty
    // list is kept.
    if (!stored.is_array()) return {};
    std::vector<std::string> articles;
    for (const auto& article : stored) {
      if (article.is_string()) articles.push_back(article.get<std::string>());
    }
    m_ignoredarticles = std::move(articles);
  }
  return *m_ignoredarticles;
}

bool YVServer::canPlaytrackalbum() const {
  // An unknown version answers false. The parts compare as numbers, so "7.10" passes although it
  // sorts below "7.6" as text.
  return m_capabilities.version && platform::compareVersionTexts(*m_capabilities.version, "7.6") >= 0;
}

// --- reachability and error state ---

bool YVServer::urlReachable(const std::string& urlText) {
  return net::Reachability::shared()->isHostReachable(YVServerURL::reachabilityHost(urlText));
}

int YVServer::errorState() { return YVConnectionError::state(); }

void YVServer::setErrorState(int state) { YVConnectionError::setState(state); }

void YVServer::evaluateConnectionError() {
  const auto& current = ModelContext::instance().servers().current();
  // Without a current server the evaluation gets no address.
  YVConnectionError::evaluate(current ? std::optional<std::string>(current->urlIdentity()) : std::nullopt);
}

std::optional<std::string> YVServer::currentError() { return YVConnectionError::currentText(); }

// --- requests ---

void YVServer::requestCMD(const Value& fragment, const YVPlayerRef& player, YVResultAction action,
                          YVErrorAction error) {
  auto request = YVJSONRPCRequest::RequestWithServer(shared_from_this(), player, fragment);
  // The actions are set before the call, so an outcome that comes at once finds them in place.
  request->setTarget(std::move(action), std::move(error));
  request->call();
}

}  // namespace yarvo
