/*
 * Signs requests with Qt's OAuth 1.0a module, runs the web sign-in and hands results to the
 * delegate. signInPage() restores a stored token or gives out a page; the page starts the grant,
 * catches the callback address and passes the verifier on, and grantEnded() stores the resulting
 * token. Status and timeline calls share send(), whose replies come back through replyFinished()
 * under the request id. Signal handlers and pages refer to the shared Impl weakly, so those that
 * fire after it is gone do nothing.
 */
#include "platform/net/TwitterClient.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QOAuth1>
#include <QOAuth1Signature>
#include <QOAuthOobReplyHandler>
#include <QPointer>
#include <QUrlQuery>

#include <atomic>

#include "platform/foundation/Log.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/Text.h"

namespace yarvo::platform::net {

namespace {

constexpr size_t kStatusLimit = 140;
constexpr int kTimeoutMs = 60000;

QString qtext(const std::string& text) { return QString::fromStdString(text); }
std::string text(const QString& text) { return text.toStdString(); }

std::string nextRequestId() {
  static std::atomic<unsigned long long> s_counter{0};
  return "twitter-" + std::to_string(++s_counter);
}

// Splits before decoding, so an encoded "&" or "=" inside a value does not break the pair. The
// first match wins, and parts without "=" are skipped. A missing key and an empty value both
// answer the empty text, which callers treat alike.
std::string queryValue(const std::string& query, const std::string& key) {
  for (const auto& part : splitText(query, "&")) {
    const size_t eq = part.find('=');
    if (eq == std::string::npos) continue;
    if (percentDecode(part.substr(0, eq)) == key) return percentDecode(part.substr(eq + 1));
  }
  return {};
}

// The same place without query or fragment: the callback address is
// matched on scheme, host, port and path.
std::string placeOf(const QUrl& url) { return text(url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment).toString()); }

// Takes the token replies of the sign-in. A reply that failed goes to the
// failure callback instead of the form parser; the module's own handler
// would only write its error text (with the URL) to the log.
class TokenReplyHandler final : public QOAuthOobReplyHandler {
 public:
  TokenReplyHandler(QString callback, std::function<void()> failed)
      : m_callback(std::move(callback)), m_failed(std::move(failed)) {}

  // Replaces the base handler's "oob", so that the provider is asked to send the browser to the
  // address decideNavigation() watches for.
  QString callback() const override { return m_callback; }

  void networkReplyFinished(QNetworkReply* reply) override {
    // The status is 0 when no HTTP answer came, which also fails the range check. Only a 2xx reply
    // reaches the base class, which parses the form and emits tokensReceived.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status < 200 || status >= 300) {
      if (m_failed) m_failed();
      return;
    }
    QOAuthOobReplyHandler::networkReplyFinished(reply);
  }

 private:
  QString m_callback;
  std::function<void()> m_failed;
};

}  // namespace

std::string TwitterClient::accessTokenText(const std::string& token, const std::string& secret,
                                           const std::string& userName) {
  // signInPage() reads the token and secret back under these same names, so a renamed key would
  // make stored sign-ins unreadable.
  return encodedQuery({{"oauth_token", token}, {"oauth_token_secret", secret}, {"screen_name", userName}});
}

class SignInPageImpl;

// State shared by the client, its page and the signal handlers. oauth works on manager without
// owning it; it is declared later and therefore destroyed first.
struct TwitterClient::Impl : std::enable_shared_from_this<Impl> {
  TwitterEndpoints endpoints;
  TwitterClientDelegate* delegate = nullptr;
  std::unique_ptr<QNetworkAccessManager> manager;
  std::unique_ptr<QOAuth1> oauth;
  std::unique_ptr<TokenReplyHandler> handler;
  bool authorized = false;
  QVariantMap lastTokens;  // the latest token reply of the sign-in
  // The caller owns the page. It has to hold it until the grant's outcome is in, because
  // grantEnded() ignores an outcome whose page has expired.
  std::weak_ptr<SignInPageImpl> page;

  void makeOAuth();
  void grantEnded(bool ok);
  std::string send(const std::string& method, const std::string& url,
                   const std::vector<std::pair<std::string, std::string>>& parameters);
  void replyFinished(QNetworkReply* reply, const std::string& requestId);
};

class SignInPageImpl final : public TwitterSignInPage, public std::enable_shared_from_this<SignInPageImpl> {
 public:
  explicit SignInPageImpl(std::weak_ptr<TwitterClient::Impl> client) : m_client(std::move(client)) {}

  void start(std::function<void(const URL&)> ready) override {
    auto client = m_client.lock();
    if (!client || m_started) return;
    m_started = true;
    m_ready = std::move(ready);
    std::weak_ptr<SignInPageImpl> weak = weak_from_this();
    // Connected before grant(), which leads to this signal. The connection lives as long as oauth
    // and can outlast the page, hence the weak reference; m_ready is moved out so that it runs
    // once.
    QObject::connect(client->oauth.get(), &QAbstractOAuth::authorizeWithBrowser, client->oauth.get(),
                     [weak](const QUrl& url) {
                       auto self = weak.lock();
                       if (!self || self->m_finished || !self->m_ready) return;
                       auto ready = std::move(self->m_ready);
                       ready(URL::parse(text(url.toString(QUrl::FullyEncoded))));
                     });
    client->oauth->grant();
  }

  Navigation decideNavigation(const URL& url) override {
    auto client = m_client.lock();
    const QUrl address(qtext(url.absoluteString()));
    if (!client || placeOf(address) != placeOf(QUrl(qtext(client->endpoints.callbackUrl)))) return Navigation::Load;
    // A callback address seen again after the end, or after the verifier went out, must not
    // continue the grant a second time.
    if (m_finished || m_verifierSent) return Navigation::Refused;
    const std::string query = text(address.query(QUrl::FullyEncoded));
    // Until the grant completes, the token credentials are the temporary request token. A callback
    // has to name that token to count as part of this sign-in; a "denied" value that differs from
    // it does not cancel and falls through to the verifier check.
    const std::string requestToken = text(client->oauth->tokenCredentials().first);
    if (!queryValue(query, "denied").empty() && queryValue(query, "denied") == requestToken) {
      end();
      // end() runs the page's finished callback, which may destroy the TwitterClient. The local
      // client reference keeps Impl alive, and the destructor has then set delegate to null.
      if (client->delegate) client->delegate->signInCancelled();
      return Navigation::Taken;
    }
    const std::string verifier = queryValue(query, "oauth_verifier");
    if (requestToken.empty() || queryValue(query, "oauth_token") != requestToken || verifier.empty()) {
      logLine("Twitter sign-in: a callback that does not belong to this sign-in was refused");
      return Navigation::Refused;
    }
    m_verifierSent = true;
    // Requests the access token. The page ends without waiting for the reply, so success or
    // failure reaches the delegate later, through grantEnded().
    client->oauth->continueGrantWithVerifier(qtext(verifier));
    end();
    return Navigation::Taken;
  }

  void cancel() override {
    if (m_finished) return;
    end();
    // The grant itself is not stopped; grantEnded() checks this flag and drops a late outcome.
    m_cancelled = true;
    if (auto client = m_client.lock(); client && client->delegate) client->delegate->signInCancelled();
  }

  void setFinished(std::function<void()> finished) override { m_onFinished = std::move(finished); }
  bool isFinished() const override { return m_finished; }

  // The sign-in broke off before the page ended.
  void failed() {
    if (m_finished) return;
    end();
  }
  bool cancelled() const { return m_cancelled; }

 private:
  // The one place where the page finishes. m_finished is set before the callback, so a nested call
  // returns at once, and clearing m_ready keeps a late authorization address from being shown.
  void end() {
    if (m_finished) return;
    m_finished = true;
    m_ready = nullptr;
    if (auto finished = std::move(m_onFinished)) finished();
  }

  std::weak_ptr<TwitterClient::Impl> m_client;
  std::function<void(const URL&)> m_ready;
  std::function<void()> m_onFinished;
  bool m_started = false;
  bool m_finished = false;
  bool m_verifierSent = false;
  bool m_cancelled = false;
};

// Runs from the client's constructor once Impl is held by a shared_ptr, since weak_from_this()
// would give an empty reference earlier. The endpoints must be filled in by then, as they are
// copied into oauth here.
void TwitterClient::Impl::makeOAuth() {
  ensureCoreApplication();
  manager = std::make_unique<QNetworkAccessManager>();
  manager->setTransferTimeout(kTimeoutMs);
  oauth = std::make_unique<QOAuth1>(manager.get());
  oauth->setSignatureMethod(QOAuth1::SignatureMethod::Hmac_Sha1);
  oauth->setTemporaryCredentialsUrl(QUrl(qtext(endpoints.requestTokenUrl)));
  oauth->setAuthorizationUrl(QUrl(qtext(endpoints.authorizeUrl)));
  oauth->setTokenCredentialsUrl(QUrl(qtext(endpoints.accessTokenUrl)));
  oauth->setClientCredentials(qtext(endpoints.consumerKey), qtext(endpoints.consumerSecret));
  std::weak_ptr<Impl> weak = weak_from_this();
  handler = std::make_unique<TokenReplyHandler>(qtext(endpoints.callbackUrl), [weak] {
    if (auto self = weak.lock()) self->grantEnded(false);
  });
  oauth->setReplyHandler(handler.get());
  QObject::connect(handler.get(), &QAbstractOAuthReplyHandler::tokensReceived, oauth.get(),
                   [weak](const QVariantMap& tokens) {
                     // The request-token reply lands here too; the access-token reply then
                     // overwrites it, and that one supplies screen_name.
                     if (auto self = weak.lock()) self->lastTokens = tokens;
                   });
  QObject::connect(oauth.get(), &QAbstractOAuth::granted, oauth.get(), [weak] {
    if (auto self = weak.lock()) self->grantEnded(true);
  });
  QObject::connect(oauth.get(), &QAbstractOAuth::requestFailed, oauth.get(), [weak](QAbstractOAuth::Error) {
    if (auto self = weak.lock(); self && !self->authorized) self->grantEnded(false);
  });
}

void TwitterClient::Impl::grantEnded(bool ok) {
  auto signIn = page.lock();
  if (!signIn || signIn->cancelled()) return;
  // Cleared before the delegate is told, so that a signInPage() call from signInFailed() makes a
  // new page, and a second report of the same failure finds no sign-in. failed() only closes a
  // page that is still open, on success as well.
  page.reset();
  signIn->failed();
  if (!ok) {
    lastTokens.clear();
    if (delegate) delegate->signInFailed();
    return;
  }
  const auto [token, secret] = oauth->tokenCredentials();
  const std::string userName = text(lastTokens.value("screen_name").toString());
  lastTokens.clear();
  // The grant has replaced the request token with the access token by now. If either half is
  // empty, the sign-in counts as failed.
  authorized = !token.isEmpty() && !secret.isEmpty();
  if (!authorized) {
    if (delegate) delegate->signInFailed();
    return;
  }
  if (delegate) {
    // Stored before success is announced, so the delegate already has the token when
    // signInSucceeded() runs.
    delegate->storeAccessToken(accessTokenText(text(token), text(secret), userName));
    delegate->signInSucceeded(userName);
  }
}

std::string TwitterClient::Impl::send(const std::string& method, const std::string& url,
                                      const std::vector<std::pair<std::string, std::string>>& parameters) {
  const std::string requestId = nextRequestId();
  const std::string form = encodedQuery(parameters);
  QNetworkRequest request;
  QByteArray body;
  if (method == "POST") {
    request.setUrl(QUrl(qtext(url)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    body = QByteArray::fromStdString(form);
  } else {
    // The URL must not carry a query of its own, because "?" is added here. Page 1 and count 20
    // give "?page=1&count=20". Strict parsing keeps Qt from repairing the encoded text.
    request.setUrl(QUrl(qtext(form.empty() ? url : url + "?" + form), QUrl::StrictMode));
  }
  // Adds the signed Authorization header. Qt counts the body's parameters into the signature only
  // when the form content type is already set, so the header comes first, and neither URL nor body
  // may change afterwards.
  oauth->prepareRequest(&request, QByteArray::fromStdString(method), body);
  QNetworkReply* reply = method == "POST" ? manager->post(request, body) : manager->get(request);
  std::weak_ptr<Impl> weak = weak_from_this();
  QObject::connect(reply, &QNetworkReply::finished, reply, [weak, reply, requestId] {
    reply->deleteLater();
    if (auto self = weak.lock()) self->replyFinished(reply, requestId);
  });
  return requestId;
}

void TwitterClient::Impl::replyFinished(QNetworkReply* reply, const std::string& requestId) {
  if (!delegate) return;
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  const QByteArray bytes = reply->readAll();
  if (status < 200 || status >= 300) {
    // An answer of 404 gives "HTTP status 404"; with no HTTP answer the status is 0 and Qt's error
    // number is reported instead. Neither text includes the URL.
    delegate->requestFailed(requestId, status ? "HTTP status " + std::to_string(status)
                                              : "network error " + std::to_string(static_cast<int>(reply->error())));
    return;
  }
  Value parsed = parseJson(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
  // A posted status comes back as a single object; wrapping it lets the delegate handle one shape,
  // an array.
  if (parsed.is_object()) parsed = Value::array({std::move(parsed)});
  if (!parsed.is_array()) {
    delegate->requestFailed(requestId, "unexpected reply");
    return;
  }
  delegate->requestSucceeded(requestId);
  // Checked again because requestSucceeded() may have destroyed the client, which sets delegate to
  // null while the caller's reference keeps Impl alive.
  if (delegate) delegate->statusesReceived(parsed, requestId);
}

TwitterClient::TwitterClient(TwitterEndpoints endpoints, TwitterClientDelegate* delegate)
    : m_impl(std::make_shared<Impl>()) {
  m_impl->endpoints = std::move(endpoints);
  m_impl->delegate = delegate;
  m_impl->makeOAuth();
}

TwitterClient::~TwitterClient() {
  // Set to null before the page ends, so nothing set off by the finished callback reaches the
  // delegate any more.
  m_impl->delegate = nullptr;
  if (auto page = m_impl->page.lock()) page->failed();
}

void TwitterClient::setConsumerKey(const std::string& key) {
  m_impl->endpoints.consumerKey = key;
  // makeOAuth() copied the old key, so oauth has to be told as well as endpoints.
  m_impl->oauth->setClientIdentifier(qtext(key));
}

void TwitterClient::setConsumerSecret(const std::string& secret) {
  m_impl->endpoints.consumerSecret = secret;
  m_impl->oauth->setClientSharedSecret(qtext(secret));
}

std::shared_ptr<TwitterSignInPage> TwitterClient::signInPage() {
  if (!m_impl->authorized && m_impl->delegate) {
    const std::string stored = m_impl->delegate->fetchAccessToken().value_or("");
    const std::string token = queryValue(stored, "oauth_token");
    const std::string secret = queryValue(stored, "oauth_token_secret");
    if (!token.empty() && !secret.empty()) {
      // The stored pair is taken as it is, without asking the server; a revoked token shows only
      // when a later request fails.
      m_impl->oauth->setTokenCredentials(qtext(token), qtext(secret));
      m_impl->authorized = true;
    }
  }
  if (m_impl->authorized) return nullptr;
  // A page still held by its caller is handed out again, so that two sign-ins do not run over the
  // one oauth object.
  if (auto page = m_impl->page.lock()) return page;
  auto page = std::make_shared<SignInPageImpl>(m_impl);
  m_impl->page = page;
  return page;
}

bool TwitterClient::isAuthorized() const { return m_impl->authorized; }

void TwitterClient::clearAccessToken() {
  m_impl->authorized = false;
  m_impl->oauth->setTokenCredentials(QString(), QString());
  // The empty text replaces the stored token; otherwise the next signInPage() would restore it.
  if (m_impl->delegate) m_impl->delegate->storeAccessToken("");
}

std::string TwitterClient::postStatus(const std::string& status) {
  // The limit counts UTF-16 units, so a character outside the Basic Multilingual Plane, such as
  // most emoji, uses two of the 140.
  return m_impl->send("POST", m_impl->endpoints.statusUpdateUrl, {{"status", utf16Prefix(status, kStatusLimit)}});
}

std::string TwitterClient::homeTimeline(int page, int count, long long sinceId) {
  std::vector<std::pair<std::string, std::string>> parameters;
  // Zero or negative page and count are left out, leaving the choice to the server. Page 2, count
  // 0 and sinceId 0 send only page=2 and include_entities=true.
  if (page > 0) parameters.emplace_back("page", std::to_string(page));
  if (count > 0) parameters.emplace_back("count", std::to_string(count));
  if (sinceId != 0) parameters.emplace_back("since_id", std::to_string(sinceId));
  parameters.emplace_back("include_entities", "true");
  return m_impl->send("GET", m_impl->endpoints.homeTimelineUrl, parameters);
}

std::string oauth1Signature(const std::string& method, const std::string& url,
                            const std::vector<std::pair<std::string, std::string>>& parameters,
                            const std::string& consumerSecret, const std::string& tokenSecret) {
  // A multimap keeps parameters that share a name, and each of them counts in the signature. No
  // oauth_ parameters are added here, so the caller passes them in. The custom verb lets the
  // method be any text.
  QMultiMap<QString, QVariant> map;
  for (const auto& [key, value] : parameters) map.insert(qtext(key), qtext(value));
  QOAuth1Signature signature(QUrl(qtext(url)), qtext(consumerSecret), qtext(tokenSecret),
                             QOAuth1Signature::HttpRequestMethod::Custom, map);
  signature.setCustomMethodString(QByteArray::fromStdString(method));
  return signature.hmacSha1().toBase64().toStdString();
}

}  // namespace yarvo::platform::net
