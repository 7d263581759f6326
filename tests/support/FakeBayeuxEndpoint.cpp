/*
 * Plays a Bayeux streaming server behind POST /cometd: a handshake hands out a client id, a
 * connect turns its HTTP connection into a chunked stream, and other messages are acknowledged on
 * their own exchange. Their data replies come from a script the test sets and travel on the
 * stream. Stream bytes are queued in an outbox, and one sender thread writes them in order. A
 * message whose channel names a known client is held while that client has no stream, and goes out
 * with its next connect or post. One non-recursive mutex guards the state, so methods that take it
 * are called only after it has been released.
 */
#include "support/FakeBayeuxEndpoint.h"

#include <chrono>
#include <cstdio>

#include "platform/foundation/ValueAccess.h"

namespace yarvo::test {

namespace {

// Pause between the pieces of a split chunk: long enough for the client
// to read each piece on its own.
constexpr auto kPiecePause = std::chrono::milliseconds(15);

// A single object is treated as a batch of one. Anything else that is not an array gives an empty
// batch, which handle() answers with status 500.
Value messagesOf(const std::string& body) {
  Value parsed = parseJson(body);
  if (parsed.is_object()) return Value::array({parsed});
  return parsed.is_array() ? parsed : Value::array();
}

std::string channelOf(const Value& message) { return stringForKey(message, "channel").value_or(""); }

}  // namespace

FakeBayeuxEndpoint::FakeBayeuxEndpoint(FakeHttpServer& http) : m_http(http) {
  // The default script answers each request with an empty object; a script that returns nullopt
  // sends no data reply.
  m_script = [](const Value&, const std::string&) -> std::optional<Value> { return Value::object(); };
  m_sender = std::thread([this] { senderLoop(); });
  // The route comes last, so a request finds the script set and the sender running.
  http.route("POST", "/cometd", [this](const FakeHttpRequest& request, const std::shared_ptr<FakeHttpExchange>& exchange) {
    handle(request, exchange);
  });
}

FakeBayeuxEndpoint::~FakeBayeuxEndpoint() {
  {
    std::lock_guard lock(m_mutex);
    // The sender checks this before the outbox, so pieces still queued are dropped and the join
    // waits for at most the piece in progress.
    m_stop = true;
  }
  m_wake.notify_all();
  m_sender.join();
}

std::string FakeBayeuxEndpoint::chunk(const std::string& data) {
  char size[24];
  // The size is in hex: "hello" becomes "5\r\nhello\r\n", and 26 bytes start with "1a". Empty data
  // would give the zero-size chunk that ends a chunked body.
  std::snprintf(size, sizeof size, "%zx\r\n", data.size());
  return size + data + "\r\n";
}

// --- script ---

void FakeBayeuxEndpoint::onRequest(Script script) {
  std::lock_guard lock(m_mutex);
  m_script = std::move(script);
}

void FakeBayeuxEndpoint::setHandshakeAdvice(const Value& advice) {
  std::lock_guard lock(m_mutex);
  m_advice = advice;
}

void FakeBayeuxEndpoint::setConnectAdvice(const Value& advice) {
  std::lock_guard lock(m_mutex);
  m_connectAdvice = advice;
}

void FakeBayeuxEndpoint::setServerHeader(const std::string& value) {
  std::lock_guard lock(m_mutex);
  m_serverHeader = value;
}

void FakeBayeuxEndpoint::failAcknowledgements(const std::optional<std::string>& error) {
  std::lock_guard lock(m_mutex);
  // While set, each post is refused as a whole: the script isn't asked and subscriptions stay as
  // they are.
  m_ackError = error;
}

void FakeBayeuxEndpoint::refuseSubscribe(bool refuse) {
  std::lock_guard lock(m_mutex);
  m_refuseSubscribe = refuse;
}

void FakeBayeuxEndpoint::stall(Stall stage) {
  // A stalled request is still counted, but its exchange gets no answer.
  std::lock_guard lock(m_mutex);
  m_stall = stage;
}

void FakeBayeuxEndpoint::holdAcknowledgements(bool hold) {
  std::vector<std::pair<std::shared_ptr<FakeHttpExchange>, std::string>> release;
  {
    std::lock_guard lock(m_mutex);
    m_holdAcks = hold;
    // Taken out under the lock and answered after it, in the order the posts arrived.
    if (!hold) release.swap(m_heldAcks);
  }
  for (const auto& [exchange, body] : release) exchange->reply(200, body, {{"Content-Type", "application/json"}});
}

void FakeBayeuxEndpoint::splitChunks(std::vector<size_t> pieces) {
  std::lock_guard lock(m_mutex);
  // A zero length would keep the splitting loop in sendOnStream() from advancing. If nothing
  // remains, frames go out whole.
  std::erase(pieces, size_t{0});
  m_pieces = std::move(pieces);
}

// --- observations ---

size_t FakeBayeuxEndpoint::handshakes() const {
  std::lock_guard lock(m_mutex);
  return m_handshakes;
}

Value FakeBayeuxEndpoint::lastHandshake() const {
  std::lock_guard lock(m_mutex);
  return m_lastHandshake;
}

size_t FakeBayeuxEndpoint::subscribes() const {
  std::lock_guard lock(m_mutex);
  return m_subscribes;
}

size_t FakeBayeuxEndpoint::streams() const {
  std::lock_guard lock(m_mutex);
  return m_streams;
}

size_t FakeBayeuxEndpoint::refusedConnects() const {
  std::lock_guard lock(m_mutex);
  return m_refusedConnects;
}

size_t FakeBayeuxEndpoint::held(const std::string& clientId) const {
  std::lock_guard lock(m_mutex);
  const auto it = m_held.find(clientId);
  return it == m_held.end() ? 0 : it->second.size();
}

bool FakeBayeuxEndpoint::hasStream() const {
  std::lock_guard lock(m_mutex);
  return m_stream && m_stream->isOpen();
}

std::string FakeBayeuxEndpoint::clientId() const {
  std::lock_guard lock(m_mutex);
  return m_clientId;
}

std::vector<Value> FakeBayeuxEndpoint::posted() const {
  std::lock_guard lock(m_mutex);
  // Holds the messages that went to slimMessages(), including refused ones; handshakes and
  // connects are not in it.
  return m_posted;
}

std::vector<FakeBayeuxEndpoint::Subscription> FakeBayeuxEndpoint::subscriptions() const {
  std::lock_guard lock(m_mutex);
  return m_subscriptions;
}

std::vector<std::string> FakeBayeuxEndpoint::streamAuthorizations() const {
  std::vector<std::string> out;
  for (const auto& request : m_http.requests()) {
    // Finds the handshake and connect requests by text. A request without the header adds an empty
    // string, so positions still match the order of requests.
    if (request.path == "/cometd" && request.body.find("\"/meta/") != std::string::npos) {
      out.push_back(request.header("Authorization").value_or(""));
    }
  }
  return out;
}

// --- requests ---

std::string FakeBayeuxEndpoint::head(const std::string& framing) const {
  // Reads m_serverHeader, so the caller holds m_mutex. The framing argument is the header that
  // tells the client where the body ends.
  std::string out = "HTTP/1.1 200 OK\r\n";
  if (!m_serverHeader.empty()) out += "Server: " + m_serverHeader + "\r\n";
  out += "Content-Type: application/json\r\n" + framing + "\r\n\r\n";
  return out;
}

std::string FakeBayeuxEndpoint::knownClientOf(const std::string& channel) const {
  if (channel.size() < 2 || channel[0] != '/') return {};
  // "/5eed0001/slim/status" has its second slash at 9, so 8 characters from position 1 give
  // "5eed0001". Without a second slash the rest of the channel is taken. The caller holds m_mutex.
  const std::string client = channel.substr(1, channel.find('/', 1) - 1);
  return m_known.count(client) || m_forgotten.count(client) ? client : std::string();
}

bool FakeBayeuxEndpoint::streamIsUpFor(const std::string& client) const {
  // m_clientId is the client of the latest handshake or connect; the caller holds m_mutex.
  return m_stream && m_stream->isOpen() && m_clientId == client;
}

Value FakeBayeuxEndpoint::unknownClientReply(const std::string& channel, const Value& id) {
  // The advice tells the client to drop its id and handshake again at once.
  Value reply = {{"channel", channel},
                 {"successful", false},
                 {"error", "402::Unknown client"},
                 {"advice", {{"reconnect", "handshake"}, {"interval", 0}}}};
  if (!id.is_null()) reply["id"] = id;
  return reply;
}

void FakeBayeuxEndpoint::deliver(const Value& message) {
  {
    std::lock_guard lock(m_mutex);
    const std::string client = knownClientOf(channelOf(message));
    if (!client.empty() && !streamIsUpFor(client)) {
      // Nothing reaches a forgotten client; a known one without a stream
      // gets it later.
      if (m_known.count(client)) m_held[client].push_back(message);
      return;
    }
  }
  // Also taken by channels that name no client this endpoint has issued: these go to the current
  // stream, or nowhere if there is none.
  sendOnStream(toJsonText(Value::array({message})), true);
}

void FakeBayeuxEndpoint::handle(const FakeHttpRequest& request, const std::shared_ptr<FakeHttpExchange>& exchange) {
  const Value messages = messagesOf(request.body);
  if (messages.empty()) {
    exchange->reply(500, "not a Bayeux message");
    return;
  }
  bool meta = false;
  for (const auto& message : messages) meta = meta || channelOf(message).starts_with("/meta/");
  // Only the first message decides on a handshake. Any other batch with a meta message in it is
  // handled as a connect.
  if (channelOf(messages[0]) == "/meta/handshake") {
    handshake(messages[0], exchange);
  } else if (meta) {
    connectAndSubscribe(messages, exchange);
  } else {
    slimMessages(messages, exchange);
  }
}

void FakeBayeuxEndpoint::handshake(const Value& message, const std::shared_ptr<FakeHttpExchange>& exchange) {
  std::lock_guard lock(m_mutex);
  ++m_handshakes;
  m_lastHandshake = message;
  if (m_stall == Stall::Handshake) return;
  char id[16];
  // With m_nextClient at 1 this gives "5eed0001". Earlier ids stay in m_known, so a new handshake
  // does not invalidate them.
  std::snprintf(id, sizeof id, "%08x", 0x5eed0000u + ++m_nextClient);
  m_clientId = id;
  m_known.insert(m_clientId);
  Value reply = {{"channel", "/meta/handshake"},
                 {"version", "1.0"},
                 {"supportedConnectionTypes", Value::array({"streaming"})},
                 {"clientId", m_clientId},
                 {"successful", true}};
  if (!m_advice.is_null()) reply["advice"] = m_advice;
  const std::string body = toJsonText(Value::array({reply}));
  // Sent raw so that the Server header a test has set is part of the answer.
  exchange->sendRaw(head("Content-Length: " + std::to_string(body.size())) + body);
}

void FakeBayeuxEndpoint::connectAndSubscribe(const Value& messages, const std::shared_ptr<FakeHttpExchange>& exchange) {
  std::vector<std::string> out;
  {
    std::lock_guard lock(m_mutex);
    std::string client;
    for (const auto& message : messages) {
      // The first id found speaks for the whole batch, as do the checks that follow.
      if (client.empty()) client = stringForKey(message, "clientId").value_or("");
    }
    // One unknown id refuses the batch, with a reply for each message, and no stream is opened.
    if (!m_known.count(client)) {
      ++m_refusedConnects;
      Value replies = Value::array();
      for (const auto& message : messages) replies.push_back(unknownClientReply(channelOf(message), message.value("id", Value())));
      exchange->reply(200, toJsonText(replies), {{"Content-Type", "application/json"}});
      return;
    }
    Value replies = Value::array();
    for (const auto& message : messages) {
      const std::string channel = channelOf(message);
      if (channel == "/meta/subscribe") {
        ++m_subscribes;
        replies.push_back({{"channel", channel},
                           {"clientId", client},
                           {"subscription", stringForKey(message, "subscription").value_or("")},
                           {"successful", !m_refuseSubscribe}});
      } else if (channel == "/meta/connect") {
        Value reply = {{"channel", channel}, {"clientId", client}, {"successful", true}};
        if (!m_connectAdvice.is_null()) reply["advice"] = m_connectAdvice;
        replies.push_back(std::move(reply));
      }
    }
    // Stops after the subscribes are counted but before the connection becomes the stream, so
    // streams() does not change.
    if (m_stall == Stall::Subscribe) return;
    m_stream = exchange->connection();
    m_clientId = client;
    ++m_streams;
    // Sent while the lock is held: a chunk can be queued for this stream only after the lock is
    // released, so the response head always precedes it.
    exchange->sendRaw(head("Transfer-Encoding: chunked"));
    out.push_back(toJsonText(replies));
    // What was held for the client follows on its new stream.
    for (const auto& message : m_held[client]) out.push_back(toJsonText(Value::array({message})));
    m_held.erase(client);
  }
  for (const auto& text : out) sendOnStream(text, true);
}

void FakeBayeuxEndpoint::slimMessages(const Value& messages, const std::shared_ptr<FakeHttpExchange>& exchange) {
  Script script;
  std::optional<std::string> ackError;
  Value acks = Value::array();
  {
    std::lock_guard lock(m_mutex);
    // Copied so that the script runs without the lock and may itself call back into this endpoint,
    // for instance to push.
    script = m_script;
    ackError = m_ackError;
    for (const auto& message : messages) m_posted.push_back(message);
    // The client that posts, by the response channel its messages name.
    std::string client;
    for (const auto& message : messages) {
      if (const Value* data = dictionaryForKey(message, "data"); data && client.empty()) {
        client = knownClientOf(stringForKey(*data, "response").value_or(""));
      }
    }
    // A forgotten client gets the unknown-client error for each message, and neither the script
    // nor the subscriptions see the post.
    if (!client.empty() && m_forgotten.count(client)) {
      for (const auto& message : messages) acks.push_back(unknownClientReply(channelOf(message), message.value("id", Value())));
      exchange->reply(200, toJsonText(acks), {{"Content-Type", "application/json"}});
      return;
    }
    for (const auto& message : messages) {
      Value ack = {{"channel", channelOf(message)}, {"id", message.value("id", 0)}, {"successful", !ackError}};
      if (ackError) ack["error"] = *ackError;
      acks.push_back(std::move(ack));
    }
    // What was held for the client while it had no stream comes with the
    // answer.
    if (!client.empty()) {
      for (auto& message : m_held[client]) acks.push_back(std::move(message));
      m_held.erase(client);
    }
  }
  {
    std::unique_lock lock(m_mutex);
    // Checked and stored under one lock, so a concurrent release can't pass in between and leave
    // this answer parked. The script still runs for a held post, so its data may reach the client
    // before the acknowledgement.
    if (m_holdAcks) {
      m_heldAcks.emplace_back(exchange, toJsonText(acks));
    } else {
      lock.unlock();
      exchange->reply(200, toJsonText(acks), {{"Content-Type", "application/json"}});
    }
  }
  if (ackError) return;
  for (const auto& message : messages) {
    const std::string channel = channelOf(message);
    const int id = message.value("id", 0);
    const Value* data = dictionaryForKey(message, "data");
    if (!data) continue;
    const std::string response = stringForKey(*data, "response").value_or("");
    const Value request = data->value("request", Value());
    if (channel == "/slim/unsubscribe") {
      std::lock_guard lock(m_mutex);
      // Removes each subscription with this response channel; the script is not asked about an
      // unsubscribe.
      std::erase_if(m_subscriptions, [&](const Subscription& s) { return s.response == response; });
      continue;
    }
    if (channel == "/slim/subscribe") {
      std::lock_guard lock(m_mutex);
      // Keeps the request's id so that later pushes can repeat it. Subscribing twice with one
      // response channel makes two entries, and each gets its own push.
      m_subscriptions.push_back({response, request, id});
    }
    // Runs for a subscribe as well, so the script supplies its first answer. The reply carries the
    // request's id on the response channel the client named.
    if (auto reply = script(request, channel)) deliver({{"channel", response}, {"id", id}, {"data", *reply}});
  }
}

// --- the stream ---

void FakeBayeuxEndpoint::pushMessage(const Value& message) { deliver(message); }

void FakeBayeuxEndpoint::push(const std::string& channel, const Value& data, int id) {
  pushMessage({{"channel", channel}, {"id", id}, {"data", data}});
}

void FakeBayeuxEndpoint::pushToSubscriptions(const std::string& channelPart, const Value& data) {
  // Walks a copy, since push() takes the mutex. The match is by substring: "status" finds
  // "/5eed0001/slim/status".
  for (const auto& subscription : subscriptions()) {
    if (subscription.response.find(channelPart) != std::string::npos) push(subscription.response, data, subscription.id);
  }
}

// The bytes get no chunk framing, so a test can send broken or partial frames. They are still
// split into pieces, and are dropped when there is no stream.
void FakeBayeuxEndpoint::pushRaw(const std::string& bytes) { sendOnStream(bytes, false); }

void FakeBayeuxEndpoint::dropStream() {
  std::shared_ptr<LoopbackConnection> stream;
  {
    std::lock_guard lock(m_mutex);
    // Clears the stream but leaves the client known, so messages for it are held until it connects
    // again.
    stream = std::move(m_stream);
  }
  if (stream) stream->abort();
}

void FakeBayeuxEndpoint::detachStream() {
  std::lock_guard lock(m_mutex);
  // Keeps a reference, so the connection is not released and the client sees silence instead of a
  // close. Later messages for the client are held.
  m_detached.push_back(std::move(m_stream));
}

void FakeBayeuxEndpoint::forgetClient() {
  std::lock_guard lock(m_mutex);
  m_known.erase(m_clientId);
  m_forgotten.insert(m_clientId);
  m_held.erase(m_clientId);
  // The slashes on both sides limit the match to this exact id. The stream itself is left as it
  // is.
  const std::string prefix = "/" + m_clientId + "/";
  std::erase_if(m_subscriptions, [&](const Subscription& s) { return s.response.starts_with(prefix); });
}

void FakeBayeuxEndpoint::sendOnStream(const std::string& bytes, bool asChunk) {
  {
    std::lock_guard lock(m_mutex);
    if (!m_stream) return;
    // Framing comes before splitting, so a cut can fall inside the size line or the closing line
    // break.
    const std::string frame = asChunk ? chunk(bytes) : bytes;
    if (m_pieces.empty()) {
      m_outbox.push_back({m_stream, frame, false});
    } else {
      size_t at = 0;
      for (size_t i = 0; at < frame.size(); ++i) {
        // Lengths repeat in turn: with {3, 5}, the 10-byte frame of "hello" goes out as 3, 5 and 2
        // bytes, with a pause after the first two. All pieces are queued under one lock, so frames
        // from different threads don't mix.
        const size_t len = m_pieces[i % m_pieces.size()];
        m_outbox.push_back({m_stream, frame.substr(at, len), at + len < frame.size()});
        at += len;
      }
    }
  }
  m_wake.notify_all();
}

void FakeBayeuxEndpoint::senderLoop() {
  std::unique_lock lock(m_mutex);
  while (true) {
    m_wake.wait(lock, [this] { return m_stop || !m_outbox.empty(); });
    if (m_stop) return;
    Piece piece = std::move(m_outbox.front());
    m_outbox.pop_front();
    // Sending and pausing happen unlocked, so requests and test calls can go on and queue more.
    // With only this thread taking pieces, their order holds.
    lock.unlock();
    piece.connection->send(std::move(piece.bytes));
    if (piece.pauseAfter) std::this_thread::sleep_for(kPiecePause);
    lock.lock();
  }
}

}  // namespace yarvo::test
