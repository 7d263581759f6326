#include "platform/net/FacebookSession.h"

#include <chrono>

#include "platform/foundation/DeviceIdentity.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Text.h"
#include "platform/net/URL.h"

namespace yarvo::platform::net {

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

FacebookSession::DialogPresenter& presenter() {
  static FacebookSession::DialogPresenter s_presenter;
  return s_presenter;
}

double secondsNow() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::string formDecode(std::string text) {
  for (char& c : text) {
    if (c == '+') c = ' ';
  }
  return percentDecode(text);
}

std::optional<std::string> valueOf(const Pairs& pairs, const std::string& key) {
  std::optional<std::string> found;
  for (const auto& [name, value] : pairs) {
    if (name == key) found = value;
  }
  return found;
}

bool hasPrefix(const std::string& url, const std::string& prefix) {
  if (prefix.empty() || url.size() < prefix.size()) return false;
  // Schemes compare without regard to case; the web engine writes them in lower case.
  return toLowerAscii(url.substr(0, prefix.size())) == toLowerAscii(prefix);
}

}  // namespace

Pairs returnParameters(const std::string& url) {
  Pairs pairs;
  const size_t hash = url.find('#');
  const std::string beforeFragment = url.substr(0, hash);
  const size_t question = beforeFragment.find('?');
  std::vector<std::string> parts;
  if (question != std::string::npos) parts.push_back(beforeFragment.substr(question + 1));
  if (hash != std::string::npos) parts.push_back(url.substr(hash + 1));
  for (const auto& part : parts) {
    for (const auto& pair : splitText(part, "&")) {
      if (pair.empty()) continue;
      const size_t eq = pair.find('=');
      if (eq == std::string::npos) {
        pairs.emplace_back(formDecode(pair), std::string());
      } else {
        pairs.emplace_back(formDecode(pair.substr(0, eq)), formDecode(pair.substr(eq + 1)));
      }
    }
  }
  return pairs;
}

// One dialog's page: it loads its address, hands the return address to
// the owner's decision, and ends once (return taken, cancelled, or failed).
class FacebookSession::DialogPage final : public WebDialogPage {
 public:
  using ReturnDecision = std::function<bool(const std::string& url)>;

  DialogPage(std::string url, std::string callbackPrefix, ReturnDecision onReturn, std::function<void()> onCancel,
             std::function<void(const std::string&)> onFailure)
      : m_url(std::move(url)),
        m_callbackPrefix(std::move(callbackPrefix)),
        m_onReturn(std::move(onReturn)),
        m_onCancel(std::move(onCancel)),
        m_onFailure(std::move(onFailure)) {}

  void start(std::function<void(const URL& pageUrl)> ready) override {
    if (m_started || m_finished || !ready) return;
    m_started = true;
    ready(URL::parse(m_url));
  }

  Navigation decideNavigation(const URL& url) override {
    const std::string text = url.absoluteString();
    if (!hasPrefix(text, m_callbackPrefix)) return Navigation::Load;
    if (m_finished || !m_onReturn) return Navigation::Refused;
    // The decision may end this page (and drop the owner's hold on it).
    auto decide = m_onReturn;
    if (!decide(text)) return Navigation::Refused;
    finish();
    return Navigation::Taken;
  }

  void cancel() override {
    if (m_finished) return;
    auto cancelled = std::move(m_onCancel);
    finish();
    if (cancelled) cancelled();
  }

  void loadFailed(const std::string& error) override {
    if (m_finished) return;
    auto failed = std::move(m_onFailure);
    finish();
    if (failed) failed(error);
  }

  void setFinished(std::function<void()> finished) override { m_whenFinished = std::move(finished); }
  bool isFinished() const override { return m_finished; }

  // Ends the page without a notice to its owner (the owner ended it).
  void finish() {
    if (m_finished) return;
    m_finished = true;
    m_onReturn = nullptr;
    m_onCancel = nullptr;
    m_onFailure = nullptr;
    if (auto done = std::move(m_whenFinished)) done();
  }

 private:
  std::string m_url;
  std::string m_callbackPrefix;
  ReturnDecision m_onReturn;
  std::function<void()> m_onCancel;
  std::function<void(const std::string&)> m_onFailure;
  std::function<void()> m_whenFinished;
  bool m_started = false;
  bool m_finished = false;
};

struct FacebookSession::PendingLogin {
  std::string state;
  std::shared_ptr<DialogPage> page;
  FacebookSessionDelegate* delegate = nullptr;
  std::weak_ptr<const void> life;

  FacebookSessionDelegate* liveDelegate() const { return life.expired() ? nullptr : delegate; }
};

void FacebookSession::setDialogPresenter(DialogPresenter given) { presenter() = std::move(given); }

bool FacebookSession::hasDialogPresenter() { return static_cast<bool>(presenter()); }

FacebookSession::FacebookSession(std::string appId) : m_appId(std::move(appId)) {}

FacebookSession::~FacebookSession() { takeLogin(); }

std::unique_ptr<FacebookSession::PendingLogin> FacebookSession::takeLogin() {
  auto login = std::move(m_login);
  if (login && login->page) login->page->finish();
  return login;
}

bool FacebookSession::isSessionValid() const {
  return !m_accessToken.empty() && m_expirationDate && *m_expirationDate > secondsNow();
}

std::string FacebookSession::pendingLoginState() const { return m_login ? m_login->state : std::string(); }

void FacebookSession::authorize(const std::vector<std::string>& permissions, FacebookSessionDelegate* delegate,
                                std::weak_ptr<const void> life) {
  takeLogin();
  const auto endpoints = FacebookEndpoints::fromSettings();
  auto notLoggedIn = [delegate, life] {
    if (delegate && !life.expired()) delegate->fbDidNotLogin(false);
  };
  if (!endpoints || endpoints->appId != m_appId) {
    logLine("Facebook: the service is not configured on this computer");
    return notLoggedIn();
  }
  auto login = std::make_unique<PendingLogin>();
  // The one-time value the return must carry: random, never logged.
  login->state = makeUuidText();
  login->delegate = delegate;
  login->life = std::move(life);
  const std::string prefix = endpoints->callbackPrefix();
  const std::string url = endpoints->loginDialogUrl() + "?" +
                          encodedQuery({{"client_id", m_appId},
                                     {"redirect_uri", prefix + "://authorize"},
                                     {"type", "user_agent"},
                                     {"display", "touch"},
                                     {"scope", joinText(permissions, ",")},
                                     {"state", login->state}});
  login->page = std::make_shared<DialogPage>(
      url, prefix, [this](const std::string& returned) { return handleOpenURL(returned); },
      [this] { endLogin(true); },
      [this](const std::string&) {
        logLine("Facebook: the login page could not be loaded");
        endLogin(false);
      });
  auto page = login->page;
  m_login = std::move(login);
  if (!presenter() || !presenter()(page, "Facebook")) {
    logLine("Facebook: no web view shows the login dialog");
    endLogin(false);
  }
}

void FacebookSession::endLogin(bool cancelled) {
  const auto login = takeLogin();
  if (!login) return;
  if (auto* delegate = login->liveDelegate()) delegate->fbDidNotLogin(cancelled);
}

bool FacebookSession::handleOpenURL(const std::string& url) {
  if (!hasPrefix(url, "fb" + m_appId)) return false;
  const Pairs parameters = returnParameters(url);
  const auto state = valueOf(parameters, "state");
  if (!m_login || !state || *state != m_login->state) {
    logLine("Facebook: a login return that does not belong to a login under way was refused");
    return false;
  }
  const auto login = takeLogin();
  FacebookSessionDelegate* delegate = login->liveDelegate();
  const auto token = valueOf(parameters, "access_token");
  if (!token || token->empty()) {
    const auto reason = valueOf(parameters, "error_reason").value_or(valueOf(parameters, "error").value_or(""));
    const bool cancelled = reason == "user_denied" || reason == "access_denied";
    logLine(cancelled ? "Facebook: the login was cancelled" : "Facebook: the login was refused");
    if (delegate) delegate->fbDidNotLogin(cancelled);
    return true;
  }
  m_accessToken = *token;
  const auto expiresIn = valueOf(parameters, "expires_in");
  double seconds = 0;
  if (expiresIn) {
    try {
      seconds = std::stod(*expiresIn);
    } catch (...) {
      seconds = 0;
    }
  }
  m_expirationDate = seconds > 0 ? secondsNow() + seconds : kDistantFuture;
  if (delegate) delegate->fbDidLogin();
  return true;
}

void FacebookSession::logout(FacebookSessionDelegate* delegate, std::weak_ptr<const void> life) {
  takeLogin();
  m_accessToken.clear();
  m_expirationDate.reset();
  if (delegate && !life.expired()) delegate->fbDidLogout();
}

void FacebookSession::dialog(const std::string& action, const Value& parameters, FacebookDialogDelegate* delegate,
                             std::weak_ptr<const void> life) {
  auto live = [delegate, life]() -> FacebookDialogDelegate* { return life.expired() ? nullptr : delegate; };
  const auto endpoints = FacebookEndpoints::fromSettings();
  if (!endpoints || endpoints->appId != m_appId) {
    logLine("Facebook: the service is not configured on this computer");
    if (auto* d = live()) d->dialogDidFail("Facebook is not configured");
    return;
  }
  Pairs query;
  if (parameters.is_object()) {
    for (auto it = parameters.begin(); it != parameters.end(); ++it) {
      if (it.value().is_string()) query.emplace_back(it.key(), it.value().get<std::string>());
    }
  }
  const std::string prefix = endpoints->callbackPrefix();
  query.emplace_back("app_id", m_appId);
  query.emplace_back("redirect_uri", prefix + "://dialog/" + action);
  query.emplace_back("display", "touch");
  if (isSessionValid()) query.emplace_back("access_token", m_accessToken);
  const std::string url = endpoints->dialogUrl(action) + "?" + encodedQuery(query);
  auto page = std::make_shared<DialogPage>(
      url, prefix,
      [live](const std::string& returned) {
        const Pairs answer = returnParameters(returned);
        auto* d = live();
        if (valueOf(answer, "post_id")) {
          if (d) d->dialogDidComplete();
        } else if (valueOf(answer, "error_code") || valueOf(answer, "error")) {
          const auto message = valueOf(answer, "error_msg").value_or("The dialog failed");
          if (d) d->dialogDidFail(message);
        } else if (d) {
          d->dialogDidNotComplete();
        }
        return true;
      },
      [live] {
        if (auto* d = live()) d->dialogDidNotComplete();
      },
      [live](const std::string& error) {
        logLine("Facebook: a dialog page could not be loaded");
        if (auto* d = live()) d->dialogDidFail(error);
      });
  if (!presenter() || !presenter()(page, "Facebook")) {
    logLine("Facebook: no web view shows the dialog");
    page->finish();
    if (auto* d = live()) d->dialogDidFail("No web view shows the dialog");
  }
}

}  // namespace yarvo::platform::net
