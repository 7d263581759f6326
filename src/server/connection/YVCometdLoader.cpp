/*
 * Loads a list page by page: requests go out as POSTs, while the pages come back through
 * pageReceived. startLoading waits for a subscribed stream, buildPage prepares the command for one
 * range, and askPage posts it and starts a timer for the answer. pageReceived hands the page to
 * the target and uses pageStep to decide whether to build the next one. If a POST is still running
 * then, m_recall leaves the asking to collect. A command that is a string is instead loaded as a
 * URL, without paging.
 */
#include "server/connection/YVCometdLoader.h"

#include <algorithm>

#include "platform/foundation/Log.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/ValueAccess.h"
#include "server/connection/YVNotificationStream.h"
#include "server/players/YVPlayer.h"
#include "server/YVServer.h"

namespace yarvo {

namespace {

constexpr const char* kRequestChannel = "/slim/request";

}  // namespace

std::shared_ptr<YVCometdLoader> YVCometdLoader::initWithServer(const std::shared_ptr<YVServer>& server,
                                                               const YVPlayerRef& player) {
  return std::shared_ptr<YVCometdLoader>(new YVCometdLoader(server, player, true));
}

std::shared_ptr<YVCometdLoader> YVCometdLoader::initWithServer(const std::shared_ptr<YVServer>& server) {
  return std::shared_ptr<YVCometdLoader>(new YVCometdLoader(server, {}, false));
}

YVCometdLoader::YVCometdLoader(const std::shared_ptr<YVServer>& server, YVPlayerRef player, bool hasPlayer)
    : YVCometdRequest(server, player, true), m_hasPlayer(hasPlayer), m_playerID(player.playerID) {}

// The scheduled callbacks capture a bare this, so none may outlive the loader.
YVCometdLoader::~YVCometdLoader() { platform::Scheduler::main().cancelAll(this); }

void YVCometdLoader::setStartIncrement(int32_t first, int32_t further) {
  m_startIncrement = first;
  m_increment = further;
}

void YVCometdLoader::setCountKey(const std::string& countKey, const std::string& loopKey) {
  m_countKey = countKey;
  m_loopKey = loopKey;
}

void YVCometdLoader::startLoading() {
  // Holds the loader to the end of the call, even if an error action lets go of the last other
  // reference.
  auto self = shared_from_this();
  auto& scheduler = platform::Scheduler::main();
  scheduler.cancelPrevious(this, "startLoading");
  stopPaging();
  cancelled = false;
  // A restart follows a change of server or player made since the loader was created.
  if (auto current = YVServer::currentServer()) setServer(current);
  if (m_hasPlayer) {
    if (const auto current = YVPlayer::currentPlayer()) {
      m_playerID = current->playerID();
      setPlayer(current->ref());
    }
  }
  m_hasRead = 0;
  setBusy(true);
  auto server = this->server();
  YVNotificationStream* stream = server ? server->notificationStream() : nullptr;
  if (!stream || stream->sState() != YVNotificationStream::kSubscribed) {
    // Without a subscribed stream the load is tried again after kRetryDelay. The loader stays busy
    // meanwhile, and cancelling the earlier timer keeps it to one retry at a time.
    scheduler.performAfterCancellingPrevious(this, "startLoading", kRetryDelay, [this] { startLoading(); });
    return;
  }
  // A restart forgets the pages of the previous load.
  removeRecordsOfIDs();
  m_cmds.clear();
  m_IDs.clear();
  if (m_startIncrement == 0) m_startIncrement = kDefaultStartIncrement;
  if (m_countKey.empty()) m_countKey = "count";
  if (m_loopKey.empty()) m_loopKey = "item_loop";
  // buildPage has already reported its error when it fails, so only the busy state is undone here.
  if (!m_cmdDict.is_string() && !buildPage(0, m_startIncrement)) {
    setBusy(false);
    return;
  }
  m_pageAskedAgain = false;
  askPage();
}

void YVCometdLoader::askPage() {
  call();
  // A page the stream dropped (a malformed chunk) would be waited for for
  // ever: it is given as long as the server's advice lets a connection stay
  // silent. A URL load has no page to wait for.
  if (m_cmdDict.is_string()) return;
  auto server = this->server();
  YVNotificationStream* stream = server ? server->notificationStream() : nullptr;
  const auto bound = stream ? stream->silenceBound() : std::nullopt;
  // Without a bound no timer is set, and the page is waited for without limit.
  if (bound) {
    platform::Scheduler::main().performAfterCancellingPrevious(this, "pageWait", *bound, [this] { pageMissing(); });
  }
}

// The first miss asks for the same range again; a second miss in a row ends the load with an
// error. pageReceived clears m_pageAskedAgain, so a later page gets its own second try.
void YVCometdLoader::pageMissing() {
  if (cancelled) return;
  auto self = shared_from_this();
  removeRecordsOfIDs();
  m_cmds.clear();
  m_IDs.clear();
  if (!m_pageAskedAgain) {
    m_pageAskedAgain = true;
    platform::logLine(platform::formatText("CometdLoader: the page from offset %d did not come; asking again", m_pageStart));
    if (!buildPage(m_pageStart, m_pageCount)) return;
    // A POST is still running: collect() asks for the page once that one has ended.
    if (busy()) {
      m_recall = true;
    } else {
      askPage();
    }
    return;
  }
  // Timers, connection and busy state are settled before the error is reported, so a load
  // restarted by the error action is not undone here.
  stopPaging();
  stopConnection();
  setBusy(false);
  reportError(platform::formatText("[LIST] The server did not send the items from offset %d.", m_pageStart), nullptr);
}

bool YVCometdLoader::buildPage(int32_t start, int32_t count) {
  auto server = this->server();
  if (!server) return false;
  const Value* cmd = arrayForKey(m_cmdDict, "cmd");
  if (!cmd) {
    // Posting no message would leave the target waiting for a page that
    // never comes.
    reportError("[LIST] No list command to load.", nullptr);
    return false;
  }
  // Works on a copy, so m_cmdDict stays as given and the next page does not inherit this range.
  // Start and count follow the command words, and the parameters come last: start 100 and count 50
  // append 100, 50.
  Value words = *cmd;
  words.push_back(start);
  words.push_back(count);
  if (const Value* params = dictionaryForKey(m_cmdDict, "params")) {
    // Signing also changes a copy, so each page signs the original parameters afresh.
    Value signedParams = *params;
    if (const auto signedOK = server->endpoint().signParams(signedParams); !signedOK) {
      reportError(signedOK.reason(), nullptr);
      return false;
    }
    appendParamWords(words, signedParams);
  }
  const YVMessageAction pageAction =
      mAction.isValid() ? platform::makeAction(this, &YVCometdLoader::pageReceived) : YVMessageAction();
  m_pageStart = start;
  m_pageCount = count;
  m_cmdID = appendMessage(kRequestChannel, std::move(words), responseChannel(server->endpoint().clientId, kRequestChannel, ""),
                          Route::ById, pageAction);
  return true;
}

void YVCometdLoader::stopPaging() {
  auto& scheduler = platform::Scheduler::main();
  scheduler.cancelPrevious(this, "postPage");
  scheduler.cancelPrevious(this, "pageWait");
  m_recall = false;
}

void YVCometdLoader::pageReceived(const Value& message) {
  auto self = shared_from_this();
  const Value* data = dictionaryForKey(message, "data");
  if (!data) {
    stopPaging();
    if (!cancelled) reportError("[LIST] Unexpected response '" + toJsonText(message) + "'.", nullptr);
    return;
  }
  const int64_t total = intForKey(*data, m_countKey);
  const Value* items = arrayForKey(*data, m_loopKey);
  // Worked out before mAction runs, as the action may start another load and change m_pageStart.
  const PageStep step = pageStep(*data, m_pageStart, total, items ? items->size() : 0);
  platform::Scheduler::main().cancelPrevious(this, "pageWait");
  m_pageAskedAgain = false;

  if (!cancelled) mAction(message, player().player.lock());
  // An increment of -1 means the first page is the whole load.
  if (cancelled || m_increment == -1) return;

  m_hasRead = step.reached;
  if (!m_cmdDict.is_object() || !(step.goesOn || step.repeated)) return;
  if (step.repeated) {
    // The target hears of the stop, or it would wait for the rest of the
    // list.
    reportError(platform::formatText("[LIST] The server sent no items beyond offset %d.", m_pageStart), nullptr);
    return;
  }
  removeRecordsOfIDs();
  m_cmds.clear();
  m_IDs.clear();
  if (m_increment == 0) m_increment = kDefaultIncrement;
  // The last page asks only for the rest: with 100 of 120 read and an increment of 50, the count
  // is 20. The difference is above zero, because goesOn requires reached to be below total.
  if (!buildPage(m_hasRead, static_cast<int32_t>(std::min<int64_t>(m_increment, total - m_hasRead)))) return;
  if (busy()) {
    m_recall = true;
  } else {
    platform::Scheduler::main().performAfterCancellingPrevious(this, "postPage", kPageDelay, [this] { askPage(); });
  }
}

// Tells how far the list has been read and whether to go on. Asked from 50 with a total of 120, 50
// items reach 100, so it goes on. If the reply instead states offset 0, the same 50 items reach
// only 50, which is no progress and counts as repeated; without that test the same range would be
// asked for endlessly. An empty page sets neither flag, even below the total.
YVCometdLoader::PageStep YVCometdLoader::pageStep(const Value& data, int32_t askedFrom, int64_t total, size_t items) {
  const int64_t base = nonNullObjextForKey(data, "offset") ? intForKey(data, "offset") : askedFrom;
  PageStep step;
  step.reached = static_cast<int32_t>(std::clamp<int64_t>(base + static_cast<int64_t>(items), 0, INT32_MAX));
  const bool moreToAsk = items > 0 && step.reached < total;
  step.repeated = moreToAsk && step.reached <= askedFrom;
  step.goesOn = moreToAsk && !step.repeated;
  return step;
}

void YVCometdLoader::replyLost() {
  // The page was asked for a client the server has forgotten: its answer
  // never comes.
  auto self = shared_from_this();
  // The old load is taken down completely before the error is reported, so the error action can
  // start a new one.
  stopPaging();
  removeRecordsOfIDs();
  stopConnection();
  setBusy(false);
  reportError("[CONN] The connection to the server was lost while the list was loading.", this);
}

void YVCometdLoader::postFailed() {
  // A failed POST asks for no further page, even one already waiting.
  stopPaging();
}

void YVCometdLoader::collect() {
  // The error action may have started the load again while the failed
  // POST's end was handled: the new POST is in flight and stays.
  if (mConnection) return;
  if (m_recall) {
    // Cleared before asking, so the end of the next POST does not ask for the same page again. The
    // base class's collect() waits until no page is due.
    m_recall = false;
    askPage();
    return;
  }
  YVCometdRequest::collect();
}

void YVCometdLoader::cancel() {
  auto self = shared_from_this();
  // A retry timer left running would call startLoading, which resets cancelled and would bring the
  // load back to life.
  platform::Scheduler::main().cancelPrevious(this, "startLoading");
  stopPaging();
  YVCometdRequest::cancel();
}

std::optional<platform::net::HttpRequest> YVCometdLoader::constructRequest() {
  auto request = YVCometdRequest::constructRequest();
  if (request && m_cmdDict.is_string()) {
    auto server = this->server();
    // A string command replaces the request's URL, resolved against the server's base URL.
    request->url = server->endpoint().baseURL.resolved(m_cmdDict.get<std::string>());
  }
  return request;
}

std::optional<std::string> YVCometdLoader::constructBody() {
  if (m_cmdDict.is_string()) return std::nullopt;
  return YVCometdRequest::constructBody();
}

}  // namespace yarvo
