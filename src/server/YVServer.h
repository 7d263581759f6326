#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/foundation/Trackable.h"
#include "platform/foundation/Value.h"
#include "platform/net/HttpCredential.h"
#include "platform/net/MacAddress.h"
#include "platform/net/URL.h"
#include "server/ServerAnnounce.h"
#include "server/connection/ServerEndpoint.h"
#include "server/connection/ServerStream.h"
#include "server/connection/ServerStreamOwner.h"
#include "server/players/YVPlayerRef.h"
#include "server/connection/YVRequestActions.h"
#include "server/YVServerRows.h"

namespace yarvo {

class ScreenHandle;
struct ServerMenuTables;
class YVNotificationStream;
class YVPlayer;

// One music server: its addresses, names, capabilities and status values.
// The class keeps the registry of every server met (never two for one
// normalised address) and the current server.
//
// Threads: creation (initWithURLString, reachableServer) may be called from
// any thread; the registration itself runs on the main thread while the
// caller waits. Everything else is main-thread only.
class YVServer : public platform::Trackable, public std::enable_shared_from_this<YVServer>, private ServerStreamOwner {
 public:
  // The tri-state of a capability learnt as "yes"; 1 means not yet learnt.
  static constexpr int32_t kYes = 2147483647;
  static constexpr int32_t kNotLearnt = 1;

  struct Capabilities {
    int32_t canContextMenu = kNotLearnt;
    bool canGlobalsearch = false;
    std::string playtrackalbumFormatString;
    std::optional<std::string> version;
  };

  virtual ~YVServer();
  YVServer(const YVServer&) = delete;
  YVServer& operator=(const YVServer&) = delete;

  // --- creation and lookup ---

  // The registered server with this address, or a new registered one,
  // which may become current; a given name that differs from the server's
  // own becomes its name. Null for a text that names no http server
  // (another scheme, no host, an unusable address). Any thread.
  static std::shared_ptr<YVServer> initWithURLString(const std::string& urlText,
                                                     const std::optional<std::string>& name = std::nullopt);
  // The same once the host has been found reachable (blocking the calling
  // thread); null when it is not. A server not asked for synchronously
  // counts as configured by hand. Any thread.
  static std::shared_ptr<YVServer> reachableServer(const std::string& urlText,
                                                   const std::optional<std::string>& name, bool synchronous);

  static std::optional<std::string> normalizeURL(const std::string& urlText);
  // The registered server whose identity matches the text; null for an
  // unknown address, another scheme, or a value that is not a text.
  static std::shared_ptr<YVServer> findServer(const std::string& urlText);
  static std::shared_ptr<YVServer> findServer(const Value& urlText);
  static std::shared_ptr<YVServer> findServer(const char* urlText) { return findServer(std::string(urlText ? urlText : "")); }
  // The first registered server whose resolved IPv4 address is the dotted
  // text; null for a text that is no address or 0.0.0.0. May resolve the
  // servers' host names.
  static std::shared_ptr<YVServer> findServerByIP(const std::string& dottedAddress);
  // Every server in order of registration. Any thread (a copy made on the
  // main thread while the caller waits).
  static std::vector<std::shared_ptr<YVServer>> allServers();
  static std::shared_ptr<YVServer> currentServer();
  // Same identity text.
  bool isEqual(const YVServer& other) const { return urlIdentity() == other.urlIdentity(); }

  // --- addresses and names ---

  // What the streaming connection and the requests read of the server.
  const ServerEndpoint& endpoint() const { return m_endpoint; }
  // The JSON-RPC address: "jsonrpc.js" against the base address.
  const platform::net::URL& url() const { return m_endpoint.url; }
  // The normalised base address (scheme http, host and port).
  const platform::net::URL& baseURL() const { return m_endpoint.baseURL; }
  // The base address as text; the server's key in stored state.
  const std::string& urlIdentity() const { return m_endpoint.identity(); }
  virtual std::string host() const { return m_endpoint.url.host(); }
  // The Bayeux address: "cometd" against the base address.
  platform::net::URL cometURL() const { return m_endpoint.cometURL(); }

  // The discovered or given name, else the configured name, else the host.
  std::string name() const;
  bool hasName() const { return m_name.has_value(); }
  // Stores the name and drops the configured one; announces a name change
  // unless the displayed name stays the same.
  void setName(const std::string& name);
  const std::optional<std::string>& configuredName() const { return m_configuredName; }
  // Announces a name change unless the text is the displayed name or the
  // server has a name of its own (which wins).
  void setConfiguredName(const std::optional<std::string>& name);

  // The IPv4 address as dotted text or network-order number, resolved from
  // the host on first need (blocking); nothing or 0 while it does not
  // resolve, tried again on the next call.
  std::optional<std::string> IP();
  uint32_t ip();
  // Forgets the address, so the next use resolves the host again.
  void clearIP();
  // The MAC address from the device's ARP table, looked up on first need;
  // nothing for a server that is not on the local network.
  std::optional<std::string> MAC();
  std::optional<platform::net::MacAddress> mac();

  // The two-letter upper-case language of requests: the one set, else the
  // device's (then kept).
  std::string language();
  void setLanguage(const std::string& language) {
    m_endpoint.language = language;
    m_languageDecided = true;
  }
  // The articles sorting ignores; without a server's own list, the stored
  // one (then kept).
  std::vector<std::string> ignoredarticles();

  // --- capabilities ---
  const Capabilities& capabilities() const { return m_capabilities; }
  const std::optional<std::string>& version() const { return m_capabilities.version; }
  void setVersion(const std::optional<std::string>& version) { m_capabilities.version = version; }
  const std::string& playtrackalbumFormatString() const { return m_capabilities.playtrackalbumFormatString; }
  // The server's play-from-index command template, learnt from its answer
  // to the capability query.
  void setPlaytrackalbumFormatString(const std::string& format) { m_capabilities.playtrackalbumFormatString = format; }
  // Both exactly when the context-menu capability has been learnt as yes.
  bool canContextMenu() const { return m_capabilities.canContextMenu == kYes; }
  bool canMute() const { return canContextMenu(); }
  // Marks the capability as learnt: yes, or no.
  void setCanContextMenu(bool can) { m_capabilities.canContextMenu = can ? kYes : 0; }
  void setCanGlobalsearch(bool can) { m_capabilities.canGlobalsearch = can; }
  bool canGlobalsearch() const { return m_capabilities.canGlobalsearch; }
  // A version is known and not below 7.6, compared as dotted numbers.
  bool canPlaytrackalbum() const;
  // Whether the server has a local music library.
  virtual bool hasMyMusic() const { return true; }

  // --- status values ---
  int32_t numplayers() const { return m_numplayers; }
  void setNumplayers(int32_t count) { m_numplayers = count; }
  const Value& serverinfo() const { return m_serverinfo; }
  bool hasSubscription() const { return m_hasSubscription; }
  void setHasSubscription(bool has) { m_hasSubscription = has; }
  bool noGenreFilter() const { return m_noGenreFilter; }
  int32_t browseagelimit() const { return m_browseagelimit; }
  uint32_t cacheInfo() const { return m_cacheInfo; }
  void setCacheInfo(uint32_t bits) { m_cacheInfo = bits; }
  const std::string& clientId() const { return m_endpoint.clientId; }
  void setClientId(const std::string& id) { m_endpoint.clientId = id; }
  bool manualServerConfig() const { return m_manualServerConfig; }
  void setManualServerConfig(bool manual) { m_manualServerConfig = manual; }
  int32_t WOLPort() const { return m_WOLPort; }
  void setWOLPort(int32_t port) { m_WOLPort = port; }
  bool useLossless() const { return m_useLossless; }
  // YES from 120 s after registration: the server may no longer take the
  // current status when a known player shows up on it.
  bool seenBefore() const { return m_seenBefore; }

  // The credential with which the server's requests answer authentication
  // challenges of its own host and port.
  const std::optional<platform::net::HttpCredential>& URLCredential() const { return m_endpoint.credential; }
  void setURLCredential(const std::optional<platform::net::HttpCredential>& credential) {
    m_endpoint.credential = credential;
  }

  // --- reachability and the connection error state ---
  // Whether the host of the address text is reachable (blocking). Any thread.
  static bool urlReachable(const std::string& urlText);
  bool isReachable() const { return urlReachable(urlIdentity()); }
  static int errorState();
  static void setErrorState(int state);
  // Sets the error state from the network situation; called when requests
  // fail and by screens before they show the error text.
  static void evaluateConnectionError();
  // The text of the error state; nothing for a state outside 0 to 6.
  static std::optional<std::string> currentError();

  // --- requests ---
  // Sends one command by JSON-RPC at once; the outcome goes to the action
  // or the error action (see YVJSONRPCRequest).
  void requestCMD(const Value& fragment, const YVPlayerRef& player, YVResultAction action, YVErrorAction error);
  // The next request id: 1 first.
  int32_t newRequestID() { return ++m_lastid; }
  // Signs request parameters; plain servers sign nothing. A failure when
  // the request must not be sent (then nothing that needed signing is left
  // in the parameters). The requests sign through the endpoint's signer,
  // which does the same.
  virtual Result<void> signParams(Value& params) {
    (void)params;
    return Result<void>::success();
  }

  // --- server events (YVServerEvents.cpp) ---
  // For every bit of the mask that names an event (YVServerEvents.h) and
  // that the target has not registered yet, one observation of that event
  // calling the target's handler; a bit registered again is delivered once.
  // The target unregisters before it goes away; a gone target is never
  // called. Main thread.
  template <class T>
    requires(std::is_base_of_v<platform::Trackable, T> && std::is_base_of_v<ServerAnnounce, T>)
  static void registerServerNotifier(T* target, uint32_t mask) {
    registerServerNotifier(static_cast<const platform::Trackable*>(target), static_cast<ServerAnnounce*>(target),
                           mask);
  }
  static void registerServerNotifier(const platform::Trackable* life, ServerAnnounce* target, uint32_t mask);
  // Removes every server-event observation of the target, whatever
  // registered it.
  static void unregisterNotifiersForTarget(const platform::Trackable* target);
  // The bits the target is registered for.
  static uint32_t registeredServerEvents(const platform::Trackable* target);
  // Posts the events of the bits 0x200, 0x400, 0x800, 0x1000, 0x4000 and
  // 0x20 that are set, in that order, with this server as object.
  void launchNotifications(uint32_t bits);
  // 0x100: "YarvoServersCurrentServerChanged" with the old server as object
  // and "oldServer", "newServer" (identities, null for none) and
  // "notificationName"; then 0x2000 with the old server as object and
  // "errorState" and "notificationName". Old and new may be equal (every
  // screen reloads).
  static void launchNotifications(uint32_t bits, const std::shared_ptr<YVServer>& oldServer,
                                  const std::shared_ptr<YVServer>& newServer);

  // --- connection life (YVServerConnection.cpp) ---
  // Makes the server current (null: none): the old server's stream
  // reconnects as a server that is not current, the built-in player leaves
  // it, the new server's stream reconnects (or is made), 0x100 is raised
  // and the built-in player is wished towards the new server. Nothing when
  // it already is current.
  static void setCurrentServer(const std::shared_ptr<YVServer>& server);
  // Every stream disconnects; then the built-in player stops unless it plays.
  static void disconnectAllServers(bool cancelScheduled);
  // Every stream but the current server's disconnects.
  static void disconnectNonCurrentServers(bool cancelScheduled);
  // Every stream that is not connected opens a new connection.
  static void connectAllServers();
  // The server's streaming connection, made at registration (by the model
  // context's stream factory) and owned by the server; null only before
  // that.
  ServerStream* serverStream() const { return m_stream.get(); }

  // --- status (YVServerStatus.cpp) ---
  // Handles one status dictionary: the first of a connection refreshes the
  // capabilities and raises 0x4000; then the built-in player, the library
  // totals and caches (current server), the preferences, the players
  // (created, updated, removed), the take-over and player choice, the
  // version rule, and 0x20. Anything but a dictionary is ignored.
  virtual void updateServerCallback(const Value& status);
  // Asks once for the status; the request id or -1.
  int32_t requestStatusUpdate();
  // The status command (without the subscription word).
  static Value statusCommand();
  // The status subscription every subscribed connection opens: the status
  // command with "subscribe:60".
  static Value statusSubscription();
  // Refresh after the first status of a connection: the plug-in texts
  // (current server only) and the two capability queries.
  void updateServer();
  // Reply action of the capability queries.
  void canCometCallback(const Value& reply);
  // Lets this server take over as current when the user's player shows up
  // on it in time, and chooses the current player (the status's first
  // player is the candidate); true when it made this server current.
  bool switchServerIfNeeded(const std::shared_ptr<YVPlayer>& chosen);
  // Marks the library caches invalid when the stored library state is of
  // another server or differs from this server's; stores the new state.
  void validateCache();
  // Every cache invalid; raises 0x800.
  void flushCache();
  // The cache bits become exactly these; raises 0x800.
  void flushCache(uint32_t bits);
  // On the current server: the end of the running full rescan flushes
  // every cache.
  void triggerFullRescan();
  bool doingFullRescan() const { return m_doingFullRescan; }
  static constexpr uint32_t kAllCachesInvalid = 2147483647;

  // --- built-in player stream (YVServerAudio.cpp) ---
  // On the current server: starts, keeps or stops the built-in player as
  // the "enablePlayback" setting and the wish say.
  void _checkAudioStream();
  // Starts the built-in player towards this server.
  virtual void initAudioStream();
  // true: clears the wish and disconnects the built-in player; false:
  // disconnects it unless it plays.
  static void closeAudioStream(bool clearWish);
  // Whether the built-in player should run towards the current server.
  static bool audioWish();
  static void setAudioWish(bool wish);

  // --- configuration and Wake-on-LAN (YVServerConfigData.cpp) ---
  // Finds this server's record in "serverconfigs" (by MAC, then name, then
  // URL) and applies it (the empty record when none).
  void loadConfigData();
  void _setConfigData(const std::optional<Value>& record);
  // Writes this server's record, replacing its matching one, to disk at once.
  void storeConfigData();
  void _replaceConfigData(const std::optional<Value>& oldRecord);
  // The MAC to wake: the configured one, else the server's own.
  std::optional<std::string> WOLMAC();
  // Keeps the canonical form; nothing for a text that is no MAC or that is
  // the server's own MAC.
  void setWOLMAC(const std::optional<std::string>& mac);
  uint32_t useWOL() const { return m_useWOL; }
  // A changed flag word is kept, raises 0x1000 and wakes without force.
  void setUseWOL(uint32_t flags);
  // Sends the magic packet when the flags allow it; whether packets went out.
  bool doWOL(bool force);

  // --- menu-item tables (YVServerMenuTables.cpp) ---
  // The tables of this kind of server (the cloud service has its own).
  virtual const ServerMenuTables& menuTables() const;
  // Ids of server menu items the home menu drops.
  const std::vector<std::string>& menuItemIgnoreList() const;
  // The flag of the built-in view that replaces the item; 0 for none.
  uint32_t menuItemReplaceYarvo(const std::string& itemId) const;
  // Sets the "text" of the node items that have one of their own.
  void updateNodeforYarvo(Value& item) const;
  // The flag set of built-in main-menu items the server offers.
  uint32_t getYarvoMenuItems() const;
  virtual bool hasOtherConfigMenu() const { return true; }
  // A new configuration screen for this server (null where there are no
  // screens).
  virtual std::shared_ptr<ScreenHandle> activeConfigMenu();
  virtual std::shared_ptr<ScreenHandle> otherConfigMenu() { return activeConfigMenu(); }

  // --- rows of the multi-player table (YVServerRows) ---
  // The short forms take every server but the current one.
  static int32_t rows() { return YVServerRows::rowsInSelection(allServers(), false); }
  static int32_t rowsInSelection(const std::vector<std::shared_ptr<YVServer>>& selection, bool withCurrentServer) {
    return YVServerRows::rowsInSelection(selection, withCurrentServer);
  }
  static YVIndexPath indexPath4Row(int32_t row) { return YVServerRows::indexPath4Row(row, allServers(), false); }
  static YVIndexPath indexPath4Row(int32_t row, const std::vector<std::shared_ptr<YVServer>>& selection,
                                   bool withCurrentServer) {
    return YVServerRows::indexPath4Row(row, selection, withCurrentServer);
  }
  static std::shared_ptr<YVServer> server4IndexPath(const YVIndexPath& path) {
    return YVServerRows::server4IndexPath(path, allServers(), false);
  }
  static std::shared_ptr<YVServer> server4IndexPath(const YVIndexPath& path,
                                                    const std::vector<std::shared_ptr<YVServer>>& selection,
                                                    bool withCurrentServer) {
    return YVServerRows::server4IndexPath(path, selection, withCurrentServer);
  }
  static std::shared_ptr<YVPlayer> player4IndexPath(const YVIndexPath& path) {
    return YVServerRows::player4IndexPath(path, allServers(), false);
  }
  static std::shared_ptr<YVPlayer> player4IndexPath(const YVIndexPath& path,
                                                    const std::vector<std::shared_ptr<YVServer>>& selection,
                                                    bool withCurrentServer) {
    return YVServerRows::player4IndexPath(path, selection, withCurrentServer);
  }

  // --- Bayeux requests (YVServerCometd.cpp) ---
  // The server's Bayeux connection; null before registration (and where
  // tests gave the server another kind of stream).
  YVNotificationStream* notificationStream() const;
  // One command on "/slim/request" (a fragment as YVCometdRequest reads
  // it); its reply message goes to the action. Answers the request id, or
  // -1 when nothing was sent: the streaming connection is not subscribed,
  // or the fragment gives no command.
  int32_t requestCometCMD(const Value& fragment, const YVPlayerRef& player, YVMessageAction action,
                          YVResultAction feedbackAction, YVErrorAction errorAction);
  // Subscribes the command on the channel: every push for the player goes
  // to the action until the target's records are removed. Id or -1.
  int32_t requestCometSubscription(const Value& fragment, const std::string& channel, const YVPlayerRef& player,
                                   YVMessageAction action, YVResultAction feedbackAction, YVErrorAction errorAction);
  int32_t requestCometSubscription(const Value& fragment, const std::string& channel, const YVPlayerRef& player,
                                   YVMessageAction action, YVErrorAction errorAction);
  // Ends the subscription on the channel for the player and removes the
  // target's routing records of that subscription (also when nothing could
  // be sent). Id or -1.
  int32_t unsubscribeCometSubscription(const Value& fragment, const std::string& channel,
                                       const YVPlayerRef& player, const void* target);
  // Asks the current server for its translations of the plug-in texts
  // (part of the status refresh of a new connection): the plug-in tokens
  // leave the string table and the reply fills them in again, unless the
  // server has stopped being current meanwhile. Id, or -1 when the server
  // is not current or nothing could be sent (the defaults then show).
  int32_t updatePluginStrings();
  // Action of the "/slim/serverstatus" pushes the stream subscribes: hands
  // the message's "data" to updateServerCallback.
  void updateServerCometCallback(const Value& message);

 protected:
  explicit YVServer(platform::net::URL baseURL);

  // The first registration step, on the main thread: into the server list,
  // a stream, event 0x200, and seenBefore after 120 s.
  static void initOnMainThread(const std::shared_ptr<YVServer>& server);
  // The name, without an announcement (before registration).
  void setNameQuietly(const std::string& name) { m_name = name; }
  // How the server's requests sign their parameters (see signParams).
  void setParamsSigner(ServerEndpoint::Signer signer) { m_endpoint.signer = signer; }

 private:
  static std::shared_ptr<YVServer> registerOnMainThread(const std::string& normalized, const platform::net::URL& base,
                                                        const std::optional<std::string>& name);
  void finalizeInit(const std::optional<std::string>& name);
  static std::shared_ptr<ServerStream> makeStream(const std::shared_ptr<YVServer>& server);
  void announceNameChange();
  void findIP();
  void findMAC();

  // --- the streaming connection's reports (YVServerConnection.cpp) ---
  const ServerEndpoint& streamEndpoint() override;
  DeviceIdentity streamDeviceIdentity() override;
  void streamWillOpen() override;
  void streamOpened() override;
  void streamHandshook(const std::string& clientId) override;
  void streamClientForgotten() override;
  void streamSubscribed() override;
  void streamSawServerHeader(const std::string& field) override;
  void streamAuthenticationDemanded(const platform::net::ProtectionSpace& space) override;
  void streamFoundStoredCredential(const platform::net::HttpCredential& credential) override;

  ServerEndpoint m_endpoint;
  bool m_languageDecided = false;
  std::optional<std::string> m_name;
  std::optional<std::string> m_configuredName;
  std::optional<std::string> m_IP;
  uint32_t m_ip = 0;
  std::optional<std::string> m_MAC;
  std::optional<platform::net::MacAddress> m_mac;
  int32_t m_lastid = 0;
  int32_t m_numplayers = 0;
  std::optional<std::vector<std::string>> m_ignoredarticles;
  bool m_noGenreFilter = false;
  int32_t m_browseagelimit = 100;
  Value m_serverinfo;
  uint32_t m_cacheInfo = 0;
  bool m_manualServerConfig = false;
  Capabilities m_capabilities;
  int32_t m_WOLPort = 3483;
  bool m_useLossless = false;
  bool m_hasSubscription = false;
  bool m_seenBefore = false;

  std::shared_ptr<ServerStream> m_stream;
  // "Server" field prefixes that name the cloud service; read as each
  // connection opens.
  std::vector<std::string> m_cloudServerHeaders;
  uint32_t m_useWOL = 0;
  std::optional<std::string> m_WOLMAC;  // canonical; never the server's own MAC
  bool m_doingFullRescan = false;
  std::map<std::string, std::string> m_canQueries;  // request id text -> query text
  double m_lastStatusReask = -1e9;                  // scheduler clock
};

}  // namespace yarvo
