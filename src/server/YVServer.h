#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Trackable.h"
#include "platform/foundation/Value.h"
#include "platform/net/HttpCredential.h"
#include "platform/net/MacAddress.h"
#include "platform/net/URL.h"
#include "server/YVPlayerRef.h"
#include "server/YVRequestActions.h"

namespace yarvo {

// One music server: its addresses, names, capabilities and status values.
// The class keeps the registry of every server met (never two for one
// normalised address) and the current server.
//
// Threads: creation (initWithURLString, reachableServer) may be called from
// any thread; the registration itself runs on the main thread while the
// caller waits. Everything else is main-thread only.
class YVServer : public platform::Trackable, public std::enable_shared_from_this<YVServer> {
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

  // The JSON-RPC address: "jsonrpc.js" against the base address.
  const platform::net::URL& url() const { return m_url; }
  // The normalised base address (scheme http, host and port).
  const platform::net::URL& baseURL() const { return m_baseURL; }
  // The base address as text; the server's key in stored state.
  const std::string& urlIdentity() const { return m_baseURL.absoluteString(); }
  virtual std::string host() const { return m_url.host(); }
  // The Bayeux address: "cometd" against the base address.
  platform::net::URL cometURL() const { return m_baseURL.resolved("cometd"); }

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
  void setLanguage(const std::string& language) { m_language = language; }
  // The articles sorting ignores; without a server's own list, the stored
  // one (then kept).
  std::vector<std::string> ignoredarticles();

  // --- capabilities ---
  const Capabilities& capabilities() const { return m_capabilities; }
  const std::optional<std::string>& version() const { return m_capabilities.version; }
  void setVersion(const std::optional<std::string>& version) { m_capabilities.version = version; }
  const std::string& playtrackalbumFormatString() const { return m_capabilities.playtrackalbumFormatString; }
  // Both exactly when the context-menu capability has been learnt as yes.
  bool canContextMenu() const { return m_capabilities.canContextMenu == kYes; }
  bool canMute() const { return canContextMenu(); }
  // Marks the capability as learnt: yes, or no.
  void setCanContextMenu(bool can) { m_capabilities.canContextMenu = can ? kYes : 0; }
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
  const std::string& clientId() const { return m_clientId; }
  void setClientId(const std::string& id) { m_clientId = id; }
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
  const std::optional<platform::net::HttpCredential>& URLCredential() const { return m_URLCredential; }
  void setURLCredential(const std::optional<platform::net::HttpCredential>& credential) { m_URLCredential = credential; }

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
  // Signs request parameters; plain servers sign nothing.
  virtual void signParams(Value& params) { (void)params; }

 protected:
  explicit YVServer(platform::net::URL baseURL);

 private:
  static std::shared_ptr<YVServer> registerOnMainThread(const std::string& normalized, const platform::net::URL& base,
                                                        const std::optional<std::string>& name);
  void finalizeInit(const std::optional<std::string>& name);
  void announceNameChange();
  void findIP();
  void findMAC();

  platform::net::URL m_baseURL;
  platform::net::URL m_url;  // invariant: "jsonrpc.js" against m_baseURL
  std::optional<std::string> m_name;
  std::optional<std::string> m_configuredName;
  std::optional<std::string> m_IP;
  uint32_t m_ip = 0;
  std::optional<std::string> m_MAC;
  std::optional<platform::net::MacAddress> m_mac;
  std::string m_clientId;
  int32_t m_lastid = 0;
  int32_t m_numplayers = 0;
  std::optional<std::vector<std::string>> m_ignoredarticles;
  bool m_noGenreFilter = false;
  int32_t m_browseagelimit = 100;
  Value m_serverinfo;
  uint32_t m_cacheInfo = 0;
  std::optional<std::string> m_language;
  bool m_manualServerConfig = false;
  Capabilities m_capabilities;
  int32_t m_WOLPort = 3483;
  std::optional<platform::net::HttpCredential> m_URLCredential;
  bool m_useLossless = false;
  bool m_hasSubscription = false;
  bool m_seenBefore = false;
};

}  // namespace yarvo
