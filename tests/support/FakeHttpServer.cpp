/*
 * Turns bytes from loopback connections into requests and gives each to a handler along with an
 * exchange for its answer. Handler buffers what arrives until takeRequest can cut a whole request
 * from it; dispatch then records the request, checks the authorization and chooses the route. Each
 * exchange has a claim that the first answer takes, which makes later complete replies do nothing.
 * The server's mutex guards its settings and records, but handlers and refusals run after it is
 * released, so a handler may call back into the server.
 */
#include "support/FakeHttpServer.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>

namespace yarvo::test {

namespace {

std::string lower(std::string text) {
  // The unsigned char parameter matters: tolower is undefined for the negative values a plain char
  // can have.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string trim(const std::string& text) {
  const size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string::npos) return "";
  // The carriage return is stripped here because getline splits the header lines at the newline
  // only.
  const size_t end = text.find_last_not_of(" \t\r");
  return text.substr(begin, end - begin + 1);
}

const char* reasonOf(int status) {
  switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 307: return "Temporary Redirect";
    case 401: return "Unauthorized";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

// Without a content length no length is announced, so the body ends when the connection closes,
// unless the given headers set another framing. The default type is added only when the headers
// have none, in whatever case they spell it.
std::string head(int status, const FakeHeaders& headers, std::optional<size_t> contentLength) {
  std::ostringstream out;
  out << "HTTP/1.1 " << status << " " << reasonOf(status) << "\r\n";
  bool hasType = false;
  for (const auto& [name, value] : headers) {
    out << name << ": " << value << "\r\n";
    if (lower(name) == "content-type") hasType = true;
  }
  if (!hasType) out << "Content-Type: text/plain\r\n";
  if (contentLength) out << "Content-Length: " << *contentLength << "\r\n";
  out << "Connection: close\r\n\r\n";
  return out.str();
}

std::string base64(const std::string& bytes) {
  static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t i = 0;
  while (i + 2 < bytes.size()) {
    // Three bytes form 24 bits, which are read as four groups of six: "Man" gives 19, 22, 5 and
    // 46, hence "TWFu". The casts keep bytes above 127 from being sign-extended into the other
    // groups.
    const unsigned n = (static_cast<unsigned char>(bytes[i]) << 16) |
                       (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]);
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
    out += kAlphabet[n & 63];
    i += 3;
  }
  // One or two bytes may be left; they are padded with zero bits and "=", so "M" gives "TQ==" and
  // "Ma" gives "TWE=".
  const size_t rest = bytes.size() - i;
  if (rest == 1) {
    const unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += "==";
  } else if (rest == 2) {
    const unsigned n = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
    out += '=';
  }
  return out;
}

// Parses one complete request from the front of the buffer; nothing while
// it is incomplete.
std::optional<FakeHttpRequest> takeRequest(std::string& buffer) {
  const size_t end = buffer.find("\r\n\r\n");
  if (end == std::string::npos) return std::nullopt;
  FakeHttpRequest request;
  std::istringstream lines(buffer.substr(0, end));
  std::string line;
  std::getline(lines, line);
  std::istringstream first(line);
  std::string version;
  first >> request.method >> request.target >> version;
  while (std::getline(lines, line)) {
    // Only the first colon splits, so a value such as "host:80" stays whole; a line without a
    // colon is skipped.
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    request.headers.emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
  }
  size_t length = 0;
  if (auto value = request.header("Content-Length")) length = std::strtoul(value->c_str(), nullptr, 10);
  // Nothing is removed from the buffer until the body is complete, so the next call can parse from
  // the start again. With the blank line found at 60 and a length of 10, 74 bytes are needed. A
  // missing length counts as 0.
  if (buffer.size() < end + 4 + length) return std::nullopt;
  request.body = buffer.substr(end + 4, length);
  // Bytes after this request stay in the buffer as the start of the next one.
  buffer.erase(0, end + 4 + length);
  const size_t question = request.target.find('?');
  request.path = request.target.substr(0, question);
  if (question != std::string::npos) request.query = request.target.substr(question + 1);
  return request;
}

}  // namespace

std::optional<std::string> FakeHttpRequest::header(const std::string& name) const {
  const std::string wanted = lower(name);
  for (const auto& [key, value] : headers) {
    if (lower(key) == wanted) return value;
  }
  return std::nullopt;
}

FakeHttpExchange::FakeHttpExchange(std::shared_ptr<LoopbackConnection> connection)
    : m_connection(std::move(connection)) {}

// Takes the right to answer: true for the first caller only. The observer is moved out and called
// without the lock, so it may use answered(), and it runs before any byte of the answer is sent.
bool FakeHttpExchange::claim(int status) {
  std::function<void(int)> observer;
  {
    std::lock_guard lock(m_mutex);
    if (m_answered) return false;
    m_answered = true;
    observer = std::move(m_answerObserver);
  }
  if (observer) observer(status);
  return true;
}

// An observer set after the answer is never called, so dispatch sets it before a handler sees the
// exchange.
void FakeHttpExchange::setAnswerObserver(std::function<void(int status)> observer) {
  std::lock_guard lock(m_mutex);
  m_answerObserver = std::move(observer);
}

bool FakeHttpExchange::answered() const {
  std::lock_guard lock(m_mutex);
  return m_answered;
}

void FakeHttpExchange::reply(int status, const std::string& body, const FakeHeaders& headers) {
  if (!claim(status)) return;
  m_connection->send(head(status, headers, body.size()) + body);
  m_connection->close();
}

void FakeHttpExchange::redirect(int status, const std::string& location) {
  if (!claim(status)) return;
  m_connection->send(head(status, {{"Location", location}}, 0));
  m_connection->close();
}

// Meant for a declared length above the size of the partial body: 100 declared with 40 bytes sent
// leaves the client 60 short when the connection closes.
void FakeHttpExchange::closeMidReply(int status, size_t declaredLength, const std::string& partialBody) {
  if (!claim(status)) return;
  m_connection->send(head(status, {}, declaredLength) + partialBody);
  m_connection->close();
}

void FakeHttpExchange::sendRawAndClose(const std::string& bytes) {
  // Status 0 tells the observer that the answer was raw bytes, with no status known here.
  if (!claim(0)) return;
  m_connection->send(bytes);
  m_connection->close();
}

// Leaves the connection open: the caller goes on with sendBody or sendRaw and ends the reply with
// close.
void FakeHttpExchange::beginReply(int status, const FakeHeaders& headers, std::optional<size_t> declaredLength) {
  if (!claim(status)) return;
  m_connection->send(head(status, headers, declaredLength));
}

void FakeHttpExchange::sendBody(const std::string& bytes) { m_connection->send(bytes); }

void FakeHttpExchange::sendRaw(const std::string& bytes) {
  // The result is ignored on purpose of streaming: a first call marks the exchange as answered,
  // and later calls still send their bytes.
  claim(0);
  m_connection->send(bytes);
}

void FakeHttpExchange::close() {
  // Closing without a reply counts as the answer, so a later reply is ignored.
  claim(0);
  m_connection->close();
}

class FakeHttpServer::Handler : public LoopbackConnectionHandler {
 public:
  explicit Handler(FakeHttpServer* owner) : m_owner(owner) {}
  void onData(const std::shared_ptr<LoopbackConnection>& connection, std::string_view data) override {
    m_buffer.append(data);
    // One delivery may hold part of a request or several of them, so the loop runs until no
    // complete one is left.
    while (auto request = takeRequest(m_buffer)) {
      m_owner->dispatch(*request, std::make_shared<FakeHttpExchange>(connection));
    }
  }

 private:
  FakeHttpServer* m_owner;
  std::string m_buffer;
};

FakeHttpServer::FakeHttpServer()
    : m_server(std::make_unique<LoopbackTcpServer>([this] { return std::make_unique<Handler>(this); })) {
  m_port = m_server->port();
}

FakeHttpServer::FakeHttpServer(const std::string& address)
    : m_address(address),
      m_server(std::make_unique<LoopbackTcpServer>([this] { return std::make_unique<Handler>(this); }, address, 0)) {
  m_port = m_server->port();
}

// Stopping here destroys the TCP server while the members that dispatch uses still exist.
FakeHttpServer::~FakeHttpServer() { stop(); }

void FakeHttpServer::stop() {
  // The port is kept so that port() and baseURL() still name the old address after the stop. A
  // second stop finds no server and changes nothing.
  if (m_server) m_port = m_server->port();
  m_server.reset();
}

uint16_t FakeHttpServer::port() const { return m_server ? m_server->port() : m_port; }

std::string FakeHttpServer::baseURL() const { return "http://" + m_address + ":" + std::to_string(port()) + "/"; }

void FakeHttpServer::route(const std::string& method, const std::string& path, FakeHttpHandler handler) {
  std::lock_guard lock(m_mutex);
  // The key is the path without its query. A second route for the same method and path replaces
  // the first.
  m_routes[{method, path}] = std::move(handler);
}

void FakeHttpServer::fallback(FakeHttpHandler handler) {
  std::lock_guard lock(m_mutex);
  m_fallback = std::move(handler);
}

void FakeHttpServer::setRequestLog(RequestLog log) {
  std::lock_guard lock(m_mutex);
  m_requestLog = std::move(log);
}

void FakeHttpServer::requireBasicAuth(const std::string& realm, const std::string& user, const std::string& password) {
  std::lock_guard lock(m_mutex);
  m_auth = std::make_pair(realm, basicAuthorization(user, password));
}

namespace {

void refuse(const std::shared_ptr<FakeHttpExchange>& exchange, const std::string& realm) {
  exchange->reply(401, "<html>Authorization required</html>",
                  {{"WWW-Authenticate", "Basic realm=\"" + realm + "\""}, {"Content-Type", "text/html"}});
}

}  // namespace

void FakeHttpServer::holdRefusals(bool hold) {
  std::vector<std::pair<std::shared_ptr<FakeHttpExchange>, std::string>> waiting;
  {
    std::lock_guard lock(m_mutex);
    m_holdRefusals = hold;
    // The held refusals are swapped out under the lock and answered after it, since answering
    // calls the request log.
    if (!hold) waiting.swap(m_heldRefusals);
  }
  for (const auto& [exchange, realm] : waiting) refuse(exchange, realm);
}

std::vector<FakeHttpRequest> FakeHttpServer::requests() const {
  std::lock_guard lock(m_mutex);
  return m_requests;
}

size_t FakeHttpServer::requestCount() const {
  std::lock_guard lock(m_mutex);
  return m_requests.size();
}

std::string FakeHttpServer::basicAuthorization(const std::string& user, const std::string& password) {
  // For example, user "u" and password "p" give "Basic dTpw". dispatch compares the whole header
  // value with this text.
  return "Basic " + base64(user + ":" + password);
}

void FakeHttpServer::dispatch(const FakeHttpRequest& request, const std::shared_ptr<FakeHttpExchange>& exchange) {
  FakeHttpHandler handler;
  std::optional<std::pair<std::string, std::string>> auth;
  {
    std::lock_guard lock(m_mutex);
    // Recorded before the authorization check, so refused requests count too.
    m_requests.push_back(request);
    auth = m_auth;
    auto it = m_routes.find({request.method, request.path});
    // A route for the exact method wins over a "*" route on the same path; the fallback comes
    // last, and with none set the answer is 404.
    if (it == m_routes.end()) it = m_routes.find({"*", request.path});
    handler = it != m_routes.end() ? it->second : m_fallback;
    if (m_requestLog) {
      // The log and the request are captured by value, because a handler may keep the exchange and
      // answer long after dispatch has returned.
      exchange->setAnswerObserver([log = m_requestLog, request](int status) { log(request, status); });
    }
  }
  // An absent header compares unequal to any expected value, so it is refused like a wrong one.
  if (auth && request.header("Authorization") != auth->second) {
    {
      std::lock_guard lock(m_mutex);
      if (m_holdRefusals) {
        m_heldRefusals.emplace_back(exchange, auth->first);
        return;
      }
    }
    refuse(exchange, auth->first);
    return;
  }
  if (!handler) {
    exchange->reply(404, "not found");
    return;
  }
  handler(request, exchange);
}

}  // namespace yarvo::test
