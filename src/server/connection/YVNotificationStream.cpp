/*
 * Keeps a long-lived streaming connection to a music server and speaks Bayeux over it: handshake,
 * then connect and subscribe, then incoming messages handed to a router. m_state follows these
 * steps, and timers on the main scheduler reopen a connection that stalls, falls silent or waits
 * for a credential. Incoming bytes go through the decoder, which calls replyHead() for HTTP heads
 * and processJSONDictionary() for messages; outgoing bodies pass through a write queue that has
 * makeRequest() wrap them. The client ID outlives a connection, so a reopened one goes straight to
 * connect unless the server has dropped the client.
 */
#include "server/connection/YVNotificationStream.h"

#include <algorithm>

#include "platform/foundation/AppInfo.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/net/BasicAuth.h"
#include "platform/net/HttpCredentialStorage.h"
#include "platform/net/HttpResponseHead.h"
#include "server/ModelContext.h"
#include "server/connection/StreamRequestBuilder.h"

namespace yarvo {

namespace net = platform::net;

namespace {

// The realm of a protection space whose demand named none.
constexpr const char* kDefaultRealm = "MusicServer";
// Pause between credential searches while none is known.
constexpr double kCredentialSearchDelay = 5;
// Reconnects of 1 s that a server's advice may ask for in a row.
constexpr int32_t kFastRetries = 10;

// "successful" as a number (a JSON boolean included); nothing otherwise.
std::optional<bool> successOf(const Value& message) {
  const Value* ok = numForKey(message, "successful");
  if (!ok) return std::nullopt;
  return boolOf(ok);
}

}  // namespace

std::unique_ptr<YVNotificationStream> YVNotificationStream::initWithServer(
    const std::shared_ptr<ServerStreamOwner>& server) {
  std::unique_ptr<YVNotificationStream> stream(new YVNotificationStream(server));
  if (ModelContext::instance().options().streamsOpenWhenCreated) stream->createStream(false);
  return stream;
}

YVNotificationStream::YVNotificationStream(const std::shared_ptr<ServerStreamOwner>& server) : m_owner(server) {
  m_socket.setEventAction(platform::makeAction(this, &YVNotificationStream::socketEvent));
  m_decoder.setHandlers({[this](const net::HttpResponseHead& head) { replyHead(head); },
                         [this](Value& message) { processJSONDictionary(message); }});
}

YVNotificationStream::~YVNotificationStream() {
  // The scheduled closures hold a raw pointer to this stream, so none may stay behind once it is
  // gone.
  platform::Scheduler::main().cancelAll(this);
  m_socket.close();
}

double YVNotificationStream::reconnectDelay() { return ModelContext::instance().streamReconnectDelay(); }

// --- opening and closing ---

void YVNotificationStream::createStream(bool onlyIfIdle) {
  if (!platform::isMainThread()) {
    // The caller waits until the main thread has done the work, so the captured pointer stays
    // valid as long as the caller keeps the stream alive.
    platform::performOnMainAndWait([this, onlyIfIdle] { createStream(onlyIfIdle); });
    return;
  }
  if (onlyIfIdle) return;
  open();
}

// Ends what belongs to one connection: the silence timer, unread and unsent data, and the record
// of the credential sent. The client ID, the credentials, the advice and m_state are left alone,
// so callers set the state themselves.
void YVNotificationStream::closeConnection() {
  platform::Scheduler::main().cancelPrevious(this, "silence");
  // Added before the decoder is reset, so that the total carries over from one connection to the
  // next.
  m_bytesRead += m_decoder.bytesRead();
  m_socket.close();
  m_decoder.reset();
  m_writeQueue.clear();
  m_sentCredential.reset();
}

void YVNotificationStream::open() {
  auto owner = m_owner.lock();
  // Lifts an earlier disconnect(); otherwise isConnected() would stay false and reconnect() would
  // never schedule a retry.
  m_cancel = false;
  if (owner) owner->streamWillOpen();
  closeConnection();
  // Tested only after closing, so a stream whose owner has gone still drops its old connection but
  // opens no new one.
  if (!owner) return;
  const net::URL& url = owner->streamEndpoint().url;
  const int port = url.effectivePort();
  // A port outside 1 to 65535 is replaced by 9000. A plain cast would silently turn 70000 into
  // 4464.
  m_socket.open(url.host(), static_cast<uint16_t>(port > 0 && port < 65536 ? port : 9000));
  m_state = kOpened;
  // Watchdog of this opening: a connection that has not subscribed by then
  // is opened again.
  platform::Scheduler::main().performAfterCancellingPrevious(this, "watchdog", reconnectDelay(),
                                                             [this] { doReconnect(); });
}

// Timers left running when alsoCancelScheduled is false do no harm to the closed state:
// doReconnect() returns on m_cancel, and findCredentials() returns on kDisconnected.
void YVNotificationStream::disconnect(bool alsoCancelScheduled) {
  closeConnection();
  m_cancel = true;
  m_state = kDisconnected;
  if (alsoCancelScheduled) platform::Scheduler::main().cancelAll(this);
}

// Reading the state can change it. A subscribed stream whose socket has closed is reopened here,
// and with an owner present the answer is then kOpened, not kSubscribed.
StreamState YVNotificationStream::sState() {
  if (m_state == kSubscribed && !isConnected()) {
    platform::logLine("NotificationStream: subscribed stream found closed; reopening");
    createStream(false);
  }
  return m_state;
}

bool YVNotificationStream::isConnected() {
  if (!platform::isMainThread()) {
    bool connected = false;
    // The local can be captured by reference because this call returns only after the closure has
    // run.
    platform::performOnMainAndWait([this, &connected] { connected = isConnected(); });
    return connected;
  }
  return m_socket.isOpen() && !m_cancel;
}

// --- reconnecting ---

void YVNotificationStream::reconnect() {
  // The configured delay is both the default and the upper limit. With 5 s configured, advice to
  // retry after 2000 ms gives 2000, an interval of 30000 is cut back to 5000 further down, and a
  // negative interval leaves 5000.
  const double d = reconnectDelay();
  int64_t delayMs = static_cast<int64_t>(d * 1000);
  if (m_advice.is_object()) {
    const auto how = stringForKey(m_advice, "reconnect");
    const Value* interval = numForKey(m_advice, "interval");
    // A JSON boolean passes numForKey() as a number, so it is ruled out here; true would otherwise
    // be able to pass for an interval.
    if ((how == "handshake" || how == "retry") && interval && !interval->is_boolean()) {
      const int32_t ms = int32Of(*interval);
      if (ms > 0) {
        delayMs = ms;
      } else if (ms == 0 && m_fastRetries > 0) {
        delayMs = 1000;
        --m_fastRetries;
      }
    }
  }
  m_state = kWaitingToReconnect;
  closeConnection();
  auto& scheduler = platform::Scheduler::main();
  // The doReconnect timer set below takes over from the watchdog; left in place, the watchdog
  // could fire first and cut the chosen delay short.
  scheduler.cancelPrevious(this, "watchdog");
  // Advice to handshake: the next connection starts as a new client.
  if (m_advice.is_object() && stringForKey(m_advice, "reconnect") == "handshake") tellRepliesLost(dropClient());
  // A disconnected stream may still lose its client above, but it gets no new retry.
  if (m_cancel) return;
  delayMs = std::min<int64_t>(delayMs, static_cast<int64_t>(d * 1000));
  platform::logLine(platform::formatText("reconnect: retry in %d ms", static_cast<int>(delayMs)));
  scheduler.performAfterCancellingPrevious(this, "doReconnect", static_cast<double>(delayMs) / 1000.0,
                                           [this] { doReconnect(); });
}

// Both the watchdog and the doReconnect timer end here. A stream that has subscribed or was
// disconnected in the meantime is left as it is.
void YVNotificationStream::doReconnect() {
  if (m_cancel) return;
  // A connection stuck before its subscription (handshake or subscribe
  // reply lost) is watched as well as one waiting to reconnect.
  if (m_state != kWaitingToReconnect && m_state != kOpened && m_state != kHandshakeSent &&
      m_state != kHandshakeDone) {
    return;
  }
  auto& scheduler = platform::Scheduler::main();
  // Whichever timer fired, the other is removed too, so it cannot tear down the connection opened
  // below.
  scheduler.cancelPrevious(this, "doReconnect");
  scheduler.cancelPrevious(this, "watchdog");
  platform::logLine("NotificationStream: doReconnect");
  createStream(false);
}

// --- socket events ---

void YVNotificationStream::socketEvent(const net::SocketEvent& event) {
  // An event of an earlier connection may still arrive after a reopening. Acting on it would close
  // or advance the new connection by mistake.
  if (event.connection != m_socket.connection()) return;
  switch (event.kind) {
    case net::SocketEventKind::Opened:
      opened();
      break;
    case net::SocketEventKind::Writable:
      spaceAvailable();
      break;
    case net::SocketEventKind::Readable:
      readAvailable();
      break;
    case net::SocketEventKind::Error:
      platform::logLine("NotificationStream: stream error: " + event.errorText);
      reconnect();
      break;
    case net::SocketEventKind::Ended: {
      // Finishing the decoder may deliver a last message, and its handler may destroy this stream
      // or open another connection. The token is tested before any member is read, and a changed
      // connection number means the end of the old one no longer calls for a reconnect.
      const auto alive = lifeToken();
      const uint64_t connection = m_socket.connection();
      m_decoder.finish();
      if (alive.expired() || connection != m_socket.connection()) return;
      platform::logLine("NotificationStream: stream ended");
      reconnect();
      break;
    }
  }
}

void YVNotificationStream::opened() {
  if (auto owner = m_owner.lock()) owner->streamOpened();
}

void YVNotificationStream::spaceAvailable() {
  // Waiting data has priority; when the queue reports that it used the space, the protocol step
  // waits for a later event.
  if (m_writeQueue.spaceAvailable(sink(), [this](const std::string& body) { return makeRequest(body); })) return;
  if (m_state == kOpened) {
    // The first free space on a new connection starts the protocol. A client ID kept from before
    // saves the handshake.
    if (m_clientID.empty()) {
      sendHandshake();
    } else {
      sendConnect();
    }
  } else if (m_state == kHandshakeDone) {
    writeToStream(Value());
  }
}

void YVNotificationStream::readAvailable() {
  const auto alive = lifeToken();
  const uint64_t connection = m_socket.connection();
  const auto status = m_decoder.readAvailable(m_socket);
  // Handlers run inside the read, so the stream may be gone or already on a new connection; its
  // status would then say nothing about the current one.
  if (alive.expired() || connection != m_socket.connection()) return;
  // Any read counts as a sign of life, not just complete messages, so the silence timer starts
  // afresh.
  if (m_state == kSubscribed) armSilenceCheck();
  if (status == StreamMessageDecoder::Status::CeilingExceeded) {
    platform::logLine("NotificationStream: message over the size ceiling; reopening");
    // Reopens at once, without the pause that reconnect() would put in between.
    createStream(false);
  }
}

// --- writing ---

StreamWriteQueue::Sink YVNotificationStream::sink() { return StreamWriteQueue::Sink::of(m_socket); }

void YVNotificationStream::writeToStream(const Value& message) {
  m_writeQueue.write(message, sink(), [this](const std::string& body) { return makeRequest(body); });
}

// Both the search in findCredentials() and the removal in makeRequest() take their key from here,
// so a removal reaches the same entry that a search would find. The realm is part of the key and
// falls back to the default until a demand names one.
net::ProtectionSpace YVNotificationStream::credentialSpace() const {
  net::ProtectionSpace space;
  if (auto owner = m_owner.lock()) {
    const net::URL& url = owner->streamEndpoint().url;
    space.host = url.host();
    space.port = url.effectivePort();
  }
  space.scheme = "http";
  space.realm = m_realm.value_or(kDefaultRealm);
  space.authenticationMethod = "Basic";
  return space;
}

std::string YVNotificationStream::makeRequest(const std::string& jsonBody) {
  auto owner = m_owner.lock();
  StreamEndpoint endpoint;
  if (owner) {
    const ServerEndpoint& server = owner->streamEndpoint();
    endpoint.host = server.url.host();
    endpoint.port = static_cast<uint16_t>(std::max(0, server.url.effectivePort()));
    endpoint.language = server.language;
  }
  endpoint.appVersion = platform::applicationVersion();
  std::optional<std::string> authorization;
  // Credentials alone are not enough: nothing is sent until the server has asked for
  // authentication once.
  if (m_authentication && m_credentials) {
    authorization = net::BasicAuth::authorizationValue(m_credentials->user, m_credentials->password);
    if (authorization) {
      // Remembered per connection, so that a refusal is blamed on the credential really sent and
      // not on one set later.
      m_sentCredential = m_credentials;
    } else {
      // A credential that cannot be sent is dropped, from the store too,
      // under the realm it would have been stored with, and never found
      // again by the search.
      net::HttpCredentialStorage::removeDefaultCredential(credentialSpace());
      if (!wasRefused(*m_credentials)) m_refused.push_back(*m_credentials);
      m_credentials.reset();
    }
  }
  return StreamRequestBuilder::makeRequest(jsonBody, endpoint, authorization);
}

// --- Bayeux ---

void YVNotificationStream::sendHandshake() {
  auto owner = m_owner.lock();
  if (!owner) return;
  const ServerStreamOwner::DeviceIdentity device = owner->streamDeviceIdentity();
  Value ext = Value::object();
  ext["rev"] = platform::applicationVersion();
  ext["mac"] = device.mac;
  ext["uuid"] = device.uuid;
  Value handshake = Value::object();
  handshake["ext"] = std::move(ext);
  handshake["supportedConnectionTypes"] = Value::array({"streaming"});
  handshake["version"] = "1.0";
  handshake["channel"] = "/meta/handshake";
  // Leaving kOpened before the write keeps the next writable event from sending a second
  // handshake.
  m_state = kHandshakeSent;
  // The reply's route is registered before the message goes out, so a quick answer finds its
  // handler.
  addNotifierChannel("/meta/handshake", 0, platform::makeAction(this, &YVNotificationStream::handshakeReply));
  writeToStream(handshake);
}

void YVNotificationStream::handshakeReply(const Value& message) {
  // A missing "successful" is treated like false. Nothing is retried here; the watchdog, still
  // running, reopens the connection when its delay is over.
  if (successOf(message) != true) return;
  auto owner = m_owner.lock();
  if (!owner) return;
  if (const Value* id = nonNullObjextForKey(message, "clientId"); id && id->is_string()) {
    m_clientID = id->get<std::string>();
    m_requestChannel = "/" + m_clientID + "/slim/request";
  } else {
    m_clientID.clear();
  }
  owner->streamHandshook(m_clientID);
  if (const Value* advice = dictionaryForKey(message, "advice")) m_advice = *advice;
  // Connect advice from an earlier exchange must not outrank the new handshake advice in
  // silenceBound().
  m_connectAdvice = Value();
  sendConnect();
}

void YVNotificationStream::sendConnect() {
  m_state = kHandshakeDone;
  Value connect = Value::object();
  connect["clientId"] = m_clientID;
  connect["connectionType"] = "streaming";
  connect["channel"] = "/meta/connect";
  Value subscribe = Value::object();
  subscribe["clientId"] = m_clientID;
  subscribe["subscription"] = "/" + m_clientID + "/**";
  subscribe["channel"] = "/meta/subscribe";
  // Only queued here; the write of the subscribe message below follows it, so connect goes out
  // first. Both routes are in place before that write.
  m_writeQueue.enqueue(connect);
  addNotifierChannel("/meta/connect", 0, platform::makeAction(this, &YVNotificationStream::connectReply));
  addNotifierChannel("/meta/subscribe", 0, platform::makeAction(this, &YVNotificationStream::subscribeReply));
  writeToStream(subscribe);
}

void YVNotificationStream::subscribeReply(const Value& message) {
  const auto ok = successOf(message);
  // A reply without "successful" decides nothing, and the watchdog keeps running for the opening.
  if (!ok) return;
  if (!*ok) {
    if (saysClientUnknown(message)) {
      clientForgotten();
    } else {
      reconnect();
    }
    return;
  }
  // From here the opening counts as complete: the allowance of fast retries is full again, and
  // credentials refused earlier may be tried anew at a later demand. The watchdog gives way to the
  // silence check.
  m_state = kSubscribed;
  m_fastRetries = kFastRetries;
  m_refused.clear();
  platform::Scheduler::main().cancelPrevious(this, "watchdog");
  armSilenceCheck();
  if (auto owner = m_owner.lock()) owner->streamSubscribed();
}

void YVNotificationStream::connectReply(const Value& message) {
  // Kept apart from m_advice: it sets the silence bound but does not steer the delay in
  // reconnect().
  if (const Value* advice = dictionaryForKey(message, "advice")) m_connectAdvice = *advice;
  if (successOf(message) == false && saysClientUnknown(message)) clientForgotten();
}

// Either sign is enough: advice to handshake, or an error text starting with 402, such as
// "402:a1b2:Unknown client".
bool YVNotificationStream::saysClientUnknown(const Value& reply) {
  if (const Value* advice = dictionaryForKey(reply, "advice"); advice && stringForKey(*advice, "reconnect") == "handshake") {
    return true;
  }
  const auto error = stringForKey(reply, "error");
  return error && error->starts_with("402");
}

// Returns the old ID because the member is empty afterwards, while tellRepliesLost() still needs
// it to find the replies awaited under it. The caller chooses when those are told, as
// clientForgotten() does so only after reopening.
std::string YVNotificationStream::dropClient() {
  const std::string gone = m_clientID;
  m_clientID.clear();
  m_requestChannel = "/slim/request";
  if (auto owner = m_owner.lock()) owner->streamClientForgotten();
  return gone;
}

void YVNotificationStream::clientForgotten() {
  if (m_clientID.empty()) return;  // already handled (connect and subscribe both say so)
  const std::string gone = dropClient();
  platform::logLine("NotificationStream: the server no longer knows the client; handshaking");
  // The connection goes first: a lost hook may ask for something anew.
  if (!m_cancel) createStream(false);
  tellRepliesLost(gone);
}

void YVNotificationStream::tellRepliesLost(const std::string& client) {
  if (client.empty()) return;
  // The slash after the ID keeps client "a1" from matching channels of "a12". The records leave
  // the router before the first hook runs, so a hook may register new ones.
  for (const auto& lost : m_router.takeAwaitedReplies("/" + client + "/")) lost();
}

// The connect reply's advice goes first, then the handshake's. A timeout of 60000 with an interval
// of 5000 gives 65 s; a negative interval counts as 0. Advice without a positive timeout is passed
// over together with its interval, and if neither has one there is no bound and no silence check.
std::optional<double> YVNotificationStream::silenceBound() const {
  for (const Value* advice : {&m_connectAdvice, &m_advice}) {
    const Value* timeout = advice->is_object() ? numForKey(*advice, "timeout") : nullptr;
    if (!timeout || timeout->is_boolean()) continue;
    const int64_t ms = int32Of(*timeout);
    if (ms <= 0) continue;
    const Value* interval = numForKey(*advice, "interval");
    // Widened to 64 bits, so the sum with the timeout cannot overflow even when both are at the
    // 32-bit maximum.
    const int64_t pause = interval && !interval->is_boolean() ? std::max(0, int32Of(*interval)) : 0;
    return static_cast<double>(ms + pause) / 1000.0;
  }
  return std::nullopt;
}

void YVNotificationStream::armSilenceCheck() {
  const auto bound = silenceBound();
  if (!bound) return;
  // Replaces the pending check, so the time runs from the latest read rather than from the
  // subscription.
  platform::Scheduler::main().performAfterCancellingPrevious(this, "silence", *bound, [this] { heardNothing(); });
}

void YVNotificationStream::heardNothing() {
  // The state may have moved on since the timer was set, and a stream that is already reopening or
  // disconnected must not be opened again.
  if (m_state != kSubscribed || m_cancel) return;
  platform::logLine(platform::formatText("NotificationStream: nothing heard for %.0f s; reopening", silenceBound().value_or(0)));
  createStream(false);
}

void YVNotificationStream::processJSONDictionary(const Value& message) {
  if (stringForKey(message, "error") == "forced reconnect") {
    // Stored before reconnect(), which reads it for the delay and for whether to drop the client.
    // The message itself never reaches the router.
    if (const Value* advice = dictionaryForKey(message, "advice")) m_advice = *advice;
    reconnect();
    return;
  }
  m_router.dispatch(message, m_requestChannel);
}

// --- routing records ---

void YVNotificationStream::addNotifierChannel(const std::string& channel, int32_t cmdID, YVMessageAction action,
                                              std::function<void()> lost) {
  m_router.add(channel, cmdID, std::move(action), std::move(lost));
}

void YVNotificationStream::removeNotifiersForID(int32_t cmdID) { m_router.removeForID(cmdID); }

void YVNotificationStream::removeNotifiersForTarget(const void* target, const std::optional<std::string>& channel) {
  m_router.removeForTarget(target, channel);
}

// --- reply heads and authentication ---

void YVNotificationStream::replyHead(const net::HttpResponseHead& head) {
  const auto alive = lifeToken();
  if (auto owner = m_owner.lock()) owner->streamSawServerHeader(head.server());
  // The owner's hook may have destroyed this stream, so no member is touched until the token has
  // been checked.
  if (alive.expired()) return;
  if (head.demandsAuthentication()) authenticationDemanded(head);
}

void YVNotificationStream::authenticationDemanded(const net::HttpResponseHead& head) {
  // The realm must be set first, since credentialSpace() builds it into the space stored on the
  // next line.
  m_realm = head.realm();
  m_authentication = credentialSpace();
  // Only the credential this connection sent was refused. One given since
  // (the user's answer to the dialog, while this refusal was on its way)
  // has not been tried and stays for the search.
  if (m_sentCredential) {
    if (!wasRefused(*m_sentCredential)) m_refused.push_back(*m_sentCredential);
    if (m_credentials && m_credentials->sameSecret(*m_sentCredential)) m_credentials.reset();
  }
  m_sentCredential.reset();
  platform::logLine("NotificationStream: the server asks for authentication");
  findCredentials();
}

bool YVNotificationStream::wasRefused(const net::HttpCredential& credential) const {
  return std::any_of(m_refused.begin(), m_refused.end(),
                     [&](const net::HttpCredential& refused) { return refused.sameSecret(credential); });
}

void YVNotificationStream::setCredentials(const std::optional<net::HttpCredential>& credential) {
  m_credentials = credential;
  // A credential the user gives is tried even when an earlier try of the
  // same one failed: the dialog is the user's answer to that failure.
  if (!credential) return;
  std::erase_if(m_refused, [&](const net::HttpCredential& refused) { return refused.sameSecret(*credential); });
  // A connection that waits for a credential (refused, or waiting to
  // reconnect after the refusal) tries this one now rather than at its next
  // search or reconnect.
  if (m_authentication && !m_cancel &&
      (m_state == kHandshakeSent || m_state == kHandshakeDone || m_state == kWaitingToReconnect)) {
    auto& scheduler = platform::Scheduler::main();
    // A new connection is opened right below; a search or reconnect still pending could fire
    // during its opening and close it again.
    scheduler.cancelPrevious(this, "findCredentials");
    scheduler.cancelPrevious(this, "doReconnect");
    createStream(false);
  }
}

void YVNotificationStream::findCredentials() {
  // The connection's handshake, or its connect for a known client, was
  // refused.
  if (!m_authentication || (m_state != kHandshakeSent && m_state != kHandshakeDone)) return;
  auto owner = m_owner.lock();
  if (!owner) return;
  // Tried in this order: the credential already held, the one in the owner's endpoint, then the
  // store. Each is skipped if its secret was refused, so one bad password does not cause an
  // endless loop of reopening.
  std::optional<net::HttpCredential> found;
  if (m_credentials && !wasRefused(*m_credentials)) found = m_credentials;
  const auto& ownerCredential = owner->streamEndpoint().credential;
  if (!found && ownerCredential && !wasRefused(*ownerCredential)) found = ownerCredential;
  if (!found) {
    auto stored = net::HttpCredentialStorage::defaultCredential(credentialSpace());
    if (stored && !wasRefused(*stored)) {
      // The owner learns of a credential only when it came from the store; the other two were
      // already set on the stream or held by the owner.
      owner->streamFoundStoredCredential(*stored);
      found = std::move(stored);
    }
  }
  if (found) {
    m_credentials = std::move(found);
    // Reopening leaves m_authentication set, so the requests of the new connection carry the
    // credential just chosen.
    if (!m_cancel) createStream(false);
  } else {
    // The search repeats every 5 s while nothing is found. The state test at the top ends the
    // series once the connection is past waiting for its handshake or connect reply.
    platform::Scheduler::main().performAfterCancellingPrevious(this, "findCredentials", kCredentialSearchDelay,
                                                               [this] { findCredentials(); });
  }
  // The owner brings up the password dialog through a request of its own
  // when the server refuses what it holds.
  owner->streamAuthenticationDemanded(*m_authentication);
}

}  // namespace yarvo
