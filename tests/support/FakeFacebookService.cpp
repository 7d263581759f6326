/*
 * Plays the server side of the login and feed dialogs, and offers a client helper that reads their
 * pages. A dialog request is checked, recorded under the mutex and answered with a page whose
 * links carry the final return address, percent-encoded, through the "dialog/return" route.
 * linkOnPage works backwards through the same layers: it finds the link, undoes the HTML escaping,
 * then decodes the "to" parameter. The text written by page() and the marker searched for by
 * linkOnPage must therefore change together.
 */
#include "support/FakeFacebookService.h"

#include <memory>

#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpConnection.h"
#include "platform/net/HttpMessage.h"
#include "platform/net/URL.h"

namespace yarvo::test {

namespace {

using platform::net::percentEncode;

// The first match wins. A missing parameter gives an empty string, so callers can't tell it from
// one sent empty.
std::string valueOf(const OAuthParameters& parameters, const std::string& key) {
  for (const auto& [name, value] : parameters) {
    if (name == key) return value;
  }
  return {};
}

std::string htmlEscaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// The ampersand entity comes last: "&amp;lt;" must become "&lt;", and decoding it first would go
// on to give "<". Searching on from at + 1 keeps a new "&" from being decoded twice, so
// "&amp;amp;" ends as "&amp;".
std::string htmlUnescaped(std::string text) {
  for (const auto& [entity, plain] : {std::pair{"&lt;", "<"}, std::pair{"&gt;", ">"}, std::pair{"&quot;", "\""},
                                      std::pair{"&amp;", "&"}}) {
    for (size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
      text.replace(at, std::string(entity).size(), plain);
  }
  return text;
}

// Each link is its id, then its label and address. The text and the addresses are escaped here;
// titles, ids and labels go in as they are, so callers must pass those as ready HTML.
std::string page(const std::string& title, const std::string& text,
                 const std::vector<std::pair<std::string, std::pair<std::string, std::string>>>& links) {
  std::string html =
      "<html><head><meta name=\"viewport\" content=\"width=device-width\"><title>" + title +
      "</title><style>body{font-family:sans-serif;background:#3b5998;color:white;padding:12px}"
      "p{word-wrap:break-word}a{display:block;margin:12px 0;padding:10px;background:white;color:#3b5998;text-align:center;"
      "text-decoration:none;font-weight:bold;border-radius:4px}</style></head><body><h2>" +
      title + "</h2><p>" + htmlEscaped(text) + "</p>";
  for (const auto& [id, link] : links)
    html += "<a id=\"" + id + "\" href=\"" + htmlEscaped(link.second) + "\">" + link.first + "</a>";
  return html + "</body></html>";
}

void replyPage(const std::shared_ptr<FakeHttpExchange>& exchange, int status, const std::string& html) {
  exchange->reply(status, html, {{"Content-Type", "text/html; charset=utf-8"}});
}

// Fetches a page's body; the main loop turns meanwhile.
class PageFetch final : public platform::net::HttpConnectionDelegate {
 public:
  void connectionDidReceiveResponse(platform::net::HttpConnection&, const platform::net::HttpResponse& r) override {
    status = r.statusCode;
  }
  void connectionDidReceiveData(platform::net::HttpConnection&, std::string_view data) override { body += data; }
  void connectionDidFinishLoading(platform::net::HttpConnection&) override { done = true; }
  // A failure also sets done, so the wait in linkOnPage ends at once and not at its time limit.
  void connectionDidFail(platform::net::HttpConnection&, const std::string&) override {
    failed = true;
    done = true;
  }
  int status = 0;
  std::string body;
  bool done = false;
  bool failed = false;
};

}  // namespace

FakeFacebookService::FakeFacebookService(std::string appId) : m_appId(std::move(appId)) {
  m_http.route("GET", "/dialog/oauth", [this](const FakeHttpRequest& r, const std::shared_ptr<FakeHttpExchange>& e) {
    answerLogin(r, e);
  });
  m_http.route("GET", "/dialog/feed", [this](const FakeHttpRequest& r, const std::shared_ptr<FakeHttpExchange>& e) {
    answerFeed(r, e);
  });
  // The end of a dialog: the redirect to its return address, as the
  // service sends it.
  m_http.route("GET", "/dialog/return", [](const FakeHttpRequest& r, const std::shared_ptr<FakeHttpExchange>& e) {
    // Decoding the query undoes the encoding of returnLink, so the "?", "&" and "#" of the return
    // address come back as part of one value.
    e->redirect(302, valueOf(decodeForm(r.query), "to"));
  });
  m_http.fallback([](const FakeHttpRequest& request, const std::shared_ptr<FakeHttpExchange>& exchange) {
    replyPage(exchange, 200,
              page("Facebook (stand-in)", "The mobile site's page " + request.path + ": news from your friends.", {}));
  });
}

// The server stops first because its handlers use the mutex and the recorded lists, which are
// declared after m_http and so would be destroyed before it.
FakeFacebookService::~FakeFacebookService() { m_http.stop(); }

std::string FakeFacebookService::dialogUrl() const { return m_http.baseURL() + "dialog/"; }

std::string FakeFacebookService::mobileHost() const {
  return m_http.address() + ":" + std::to_string(m_http.port());
}

void FakeFacebookService::setLoginError(std::string error) {
  std::lock_guard lock(m_mutex);
  m_loginError = std::move(error);
}

std::vector<OAuthParameters> FakeFacebookService::feedRequests() const {
  std::lock_guard lock(m_mutex);
  return m_feeds;
}

std::vector<std::string> FakeFacebookService::loginScopes() const {
  std::lock_guard lock(m_mutex);
  return m_scopes;
}

std::vector<std::string> FakeFacebookService::loginStates() const {
  std::lock_guard lock(m_mutex);
  return m_states;
}

void FakeFacebookService::answerLogin(const FakeHttpRequest& request, const std::shared_ptr<FakeHttpExchange>& exchange) {
  const OAuthParameters query = decodeForm(request.query);
  const std::string redirect = valueOf(query, "redirect_uri");
  const std::string state = valueOf(query, "state");
  if (valueOf(query, "client_id") != m_appId || redirect.rfind("fb" + m_appId + "://", 0) != 0) {
    replyPage(exchange, 400, page("Error", "Invalid application id or return address.", {}));
    return;
  }
  std::string error;
  {
    std::lock_guard lock(m_mutex);
    m_scopes.push_back(valueOf(query, "scope"));
    m_states.push_back(state);
    // The error is copied under the lock, so the page is built without it, and a later
    // setLoginError affects only logins opened after it.
    error = m_loginError;
  }
  const std::string stateText = "state=" + percentEncode(state);
  // The token goes after "#" and an error after "?", so a caller has to look in the fragment for
  // success and in the query for failure. The state is repeated in both, and in the Cancel
  // address, so that the answer can be matched to its login.
  const std::string allow =
      error.empty() ? redirect + "#access_token=" + percentEncode(accessToken()) +
                          "&expires_in=" + std::to_string(expiresIn()) + "&" + stateText
                    : redirect + "?error=" + percentEncode(error) + "&" + stateText;
  const std::string cancel = redirect + "?error_reason=user_denied&error=access_denied&" + stateText;
  replyPage(exchange, 200,
            page("Log in to Facebook", "Yarvo asks for: " + valueOf(query, "scope"),
                 {{"allow", {"Allow", returnLink(allow)}}, {"cancel", {"Cancel", returnLink(cancel)}}}));
}

void FakeFacebookService::answerFeed(const FakeHttpRequest& request, const std::shared_ptr<FakeHttpExchange>& exchange) {
  const OAuthParameters query = decodeForm(request.query);
  const std::string redirect = valueOf(query, "redirect_uri");
  if (valueOf(query, "app_id") != m_appId || redirect.rfind("fb" + m_appId + "://", 0) != 0) {
    replyPage(exchange, 400, page("Error", "Invalid application id or return address.", {}));
    return;
  }
  {
    std::lock_guard lock(m_mutex);
    // Recorded when the dialog opens, whichever link is followed later, so a cancelled post is in
    // the list too.
    m_feeds.push_back(query);
  }
  // Share adds a post id to the return address; Cancel leads to the bare address, and the absent
  // id is the only difference between them.
  replyPage(exchange, 200,
            page("Post to your wall", valueOf(query, "message"),
                 {{"share", {"Share", returnLink(redirect + "?post_id=1000_2000")}},
                  {"cancel", {"Cancel", returnLink(redirect)}}}));
}

std::string FakeFacebookService::returnLink(const std::string& returnAddress) const {
  return m_http.baseURL() + "dialog/return?to=" + percentEncode(returnAddress);
}

std::optional<std::string> FakeFacebookService::linkOnPage(const std::string& pageUrl, const std::string& linkId) {
  PageFetch fetch;
  platform::net::HttpRequest request;
  request.url = platform::net::URL::parse(pageUrl);
  // The delegate is declared before the connection, so it is destroyed after it.
  auto connection = platform::net::HttpConnection::start(request, &fetch);
  if (!connection) return std::nullopt;
  if (!platform::runloop::runUntil([&] { return fetch.done; }, 10) || fetch.failed || fetch.status != 200)
    return std::nullopt;
  // This must match the attribute order and quoting that page() writes. The next quote ends the
  // address, since quotes inside it were written as entities.
  const std::string marker = "id=\"" + linkId + "\" href=\"";
  const size_t at = fetch.body.find(marker);
  if (at == std::string::npos) return std::nullopt;
  const size_t start = at + marker.size();
  const size_t end = fetch.body.find('"', start);
  if (end == std::string::npos) return std::nullopt;
  const std::string link = htmlUnescaped(fetch.body.substr(start, end - start));
  // A dialog's end: where its redirect leads.
  if (link.find("/dialog/return?to=") == std::string::npos) return link;
  // The first "?" belongs to the dialog's own link, so everything after it is the query that holds
  // the return address.
  return valueOf(decodeForm(link.substr(link.find('?') + 1)), "to");
}

}  // namespace yarvo::test
