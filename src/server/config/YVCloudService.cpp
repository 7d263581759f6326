/*
 * Runs a hosted music service through the common YVServer machinery. The lookups start from the
 * configured base URL, checked and stripped of trailing slashes, and search the registered servers
 * for it; create makes and registers a new service when that search finds none. Account
 * credentials in request parameters are signed or removed before sending. Status updates can open
 * the registration menu, which reschedules itself on the main thread while another modal screen is
 * in the way.
 */
#include "server/config/YVCloudService.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/ValueAccess.h"
#include "server/config/CloudServiceHosts.h"
#include "server/config/CloudServiceSettings.h"
#include "server/MainMenuFlags.h"
#include "server/ModelContext.h"
#include "server/config/ServerMenuTables.h"

namespace yarvo {

namespace net = platform::net;

namespace {

constexpr double kSetupRetryDelay = 1.0;
constexpr uint32_t kRegistrationSortOrder = 0x20000;

// A part of the model context, worked out at first use.
struct CloudTables {
  ServerMenuTables tables = ServerMenuTables::make(
      {"playerpower", "settingsRepeat", "settingsShuffle", "settingsSync", "settingsPlaylistMode"},
      {{"radios", MainMenuFlag::kRadios}, {"favorites", MainMenuFlag::kFavorites}},
      {{"music_stores", ServerMenuTables::Localized{"Stores"}},
       {"radios", ServerMenuTables::Localized{"Radios"}},
       {"opmlappgallery", ServerMenuTables::GlobalString{"APP_GUIDE", "App Gallery"}},
       {"opmlmyapps", ServerMenuTables::Localized{"My Apps"}}},
      0);
};

// The reference points into a part held by the model context, so it must not be kept beyond that
// context.
const ServerMenuTables& cloudTables() { return ModelContext::instance().part<CloudTables>().tables; }

// The service's signer: parameters that carry account credentials get the
// signature of the configured keys; without keys they lose the credentials.
Result<void> signAccountParams(Value& params) {
  if (!params.is_object()) return Result<void>::success();
  // Either credential alone is enough to require a signature; a null value counts as absent.
  if (!nonNullObjextForKey(params, "email") && !nonNullObjextForKey(params, "password")) {
    return Result<void>::success();
  }
  // Settings are loaded only once a credential is found, so other requests skip this work.
  const auto keys = CloudServiceSettings::load().signingKeys();
  if (!keys) {
    params.erase("email");
    params.erase("password");
    // A "sig" already present goes too, so no signature is left behind for credentials that were
    // removed. The caller's own object is changed, not a copy.
    params.erase("sig");
    return Failure{YVCloudService::kMissingSigningKeysError};
  }
  addCloudSignature(params, *keys);
  return Result<void>::success();
}

std::string withoutTrailingSlashes(std::string text) {
  while (!text.empty() && text.back() == '/') text.pop_back();
  return text;
}

// The configured base URL as a usable server address; invalid otherwise.
net::URL baseURLOf(const std::string& text) {
  const net::URL url = net::URL::parse(withoutTrailingSlashes(text));
  // A URL can parse and still have no host. Answering an invalid URL here lets callers test
  // isValid alone.
  if (!url.isValid() || url.host().empty()) return net::URL();
  const std::string scheme = url.scheme();
  return scheme == "http" || scheme == "https" ? url : net::URL();
}

std::shared_ptr<YVServer> registeredWithBase(const net::URL& base) {
  if (auto server = YVServer::findServer(base.absoluteString())) return server;
  // findServer knows the http forms only; an https service matches exactly.
  for (const auto& server : ModelContext::instance().servers().servers())
    if (withoutTrailingSlashes(server->urlIdentity()) == base.absoluteString()) return server;
  return nullptr;
}

// The note of the registration menu, its one placeholder filled with the
// device model; any other "%" stays as written.
std::string registrationNote() {
  ModelShell& shell = ModelContext::instance().shell();
  std::string note = shell.localizedString(
      "Registering with the music service sends this %@'s unique identifier to the service.");
  // With the model "X1", "this %@'s" becomes "this X1's". A translation without the placeholder is
  // used whole.
  if (const size_t at = note.find("%@"); at != std::string::npos) note.replace(at, 2, shell.deviceModel());
  return note;
}

}  // namespace

YVCloudService::YVCloudService(net::URL baseURL, bool test, std::string playerHost)
    : YVServer(std::move(baseURL)), m_test(test), m_playerHost(std::move(playerHost)) {
  // Learnt only from the stream's "Server" header; the version rule never
  // applies.
  setCanContextMenu(false);
  // signAccountParams needs no instance, so it fits the plain function pointer that ServerEndpoint
  // keeps as its signer.
  setParamsSigner(&signAccountParams);
}

std::shared_ptr<YVServer> YVCloudService::create(bool test) {
  const CloudServiceSettings settings = CloudServiceSettings::load();
  const net::URL base = baseURLOf(test ? settings.testBaseURL : settings.baseURL);
  if (!base.isValid()) return nullptr;
  std::shared_ptr<YVServer> result;
  // Lookup and registration share one main-thread block, so two threads calling at once cannot
  // both find nothing and register the service twice. The captures by reference hold because the
  // caller waits for the block.
  platform::performOnMainAndWait([&] {
    result = registeredWithBase(base);
    if (result) return;
    // The constructor is private, so std::make_shared cannot be used here.
    auto service = std::shared_ptr<YVCloudService>(
        new YVCloudService(base, test, test ? settings.testPlayerHost : settings.playerHost));
    const std::string& name = test ? settings.testName : settings.name;
    // Set before initOnMainThread, so the service already carries its configured name when it is
    // registered.
    if (!name.empty()) service->setNameQuietly(name);
    initOnMainThread(service);
    result = service;
  });
  return result;
}

std::shared_ptr<YVServer> YVCloudService::init() { return create(false); }

std::shared_ptr<YVServer> YVCloudService::initTestCloud() { return create(true); }

bool YVCloudService::isCloudService(const Value& text) {
  return text.is_string() && CloudServiceHosts::isServiceDomain(text.get_ref<const std::string&>());
}

bool YVCloudService::isTestCloud(const Value& text) {
  return text.is_string() && CloudServiceHosts::isTestCloud(text.get_ref<const std::string&>());
}

std::shared_ptr<YVCloudService> YVCloudService::findCloudService() {
  const net::URL base = baseURLOf(CloudServiceSettings::load().baseURL);
  if (!base.isValid()) return nullptr;
  std::shared_ptr<YVCloudService> found;
  // The server registered under this URL may be an ordinary YVServer; the cast then gives null.
  platform::performOnMainAndWait([&] { found = std::dynamic_pointer_cast<YVCloudService>(registeredWithBase(base)); });
  return found;
}

std::shared_ptr<YVServer> YVCloudService::reachable(bool test) {
  const CloudServiceSettings s = CloudServiceSettings::load();
  const net::URL base = baseURLOf(test ? s.testBaseURL : s.baseURL);
  if (!base.isValid()) return nullptr;
  const std::string& legacy = test ? s.testLegacyDomain : s.legacyDomain;
  // The test blocks the calling thread and comes before create, so an unreachable service is not
  // registered. Without a legacy domain the base URL's host is tested instead. The answer is null
  // even if the service is already registered.
  if (!urlReachable(legacy.empty() ? base.host() : legacy)) return nullptr;
  return create(test);
}

std::shared_ptr<YVServer> YVCloudService::reachableCloudService() { return reachable(false); }

std::shared_ptr<YVServer> YVCloudService::reachableTestCloudService() { return reachable(true); }

std::string YVCloudService::host() const {
  const auto current = currentServer();
  // With no current server the player host is used as well; an empty one falls back to the base
  // class.
  if ((current && current->canContextMenu()) || m_playerHost.empty()) return YVServer::host();
  return m_playerHost;
}

Result<void> YVCloudService::signParams(Value& params) { return signAccountParams(params); }

void YVCloudService::updateServerCallback(const Value& status) {
  if (const Value* loop = arrayForKey(status, "players_loop")) {
    for (const Value& entry : *loop) {
      if (!entry.is_object() || !nonNullObjextForKey(entry, "must_register")) continue;
      // A registration notice that arrives while another server is current leaves the flag unset,
      // so a later status can still open the menu. One launch is enough even behind a modal
      // screen, because launchSetupWindow repeats itself.
      if (!m_didStartSetup && currentServer().get() == this) {
        launchSetupWindow();
        m_didStartSetup = true;
      }
    }
  }
  // The common handling runs for every status, whether or not the menu was opened.
  YVServer::updateServerCallback(status);
}

void YVCloudService::launchSetupWindow() {
  ModelShell& shell = ModelContext::instance().shell();
  if (shell.presentsModalScreen()) {
    // Cancelling the previous request under the same owner and name keeps a single retry pending,
    // however often this is called while the other screen stays up.
    platform::Scheduler::main().performAfterCancellingPrevious(this, "launchSetupWindow", kSetupRetryDelay,
                                                               [this] { launchSetupWindow(); });
    return;
  }
  ServerMenuRequest request;
  request.title = shell.localizedString("Music Service Account");
  request.command = Value{{"cmd", Value::array({"register", 0, 100, "service:SN"})}};
  request.sortOrder = kRegistrationSortOrder;
  request.customItems = Value::array({Value{{"textArea", registrationNote()}}});
  // Only a modal screen leads to a retry; a menu that cannot be presented is logged and the
  // attempt ends.
  if (const auto shown = shell.presentModalServerMenu(request); !shown) {
    platform::logLine("The music service account menu is not shown: " + shown.reason());
  }
}

const ServerMenuTables& YVCloudService::menuTables() const { return cloudTables(); }

std::shared_ptr<ScreenHandle> YVCloudService::activeConfigMenu() {
  launchSetupWindow();
  // The shell presents the menu itself, so there is no screen to hand back and callers must accept
  // null.
  return nullptr;
}

std::shared_ptr<ScreenHandle> YVCloudService::otherConfigMenu() { return activeConfigMenu(); }

}  // namespace yarvo
