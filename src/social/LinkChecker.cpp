/*
 * Settles whether a link leads to music, filling one shared LinkData record. Both entry points try
 * decideWithoutRequest first and send a HEAD request only when it returns false. The connection
 * then reports back through the delegate methods, which write to the record and end in finish.
 * That method sets m_done, drops the timer and the connection, and calls the callback before the
 * end handler. A synchronous check instead waits in a nested run loop for m_done. The time limit
 * leads to the same finish through _doFinishLoop.
 */
#include "social/LinkChecker.h"

#include <charconv>
#include <cstdint>

#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/Text.h"
#include "server/ModelContext.h"
#include "social/LinkCheckQueue.h"
#include "social/LinkData.h"
#include "social/LinkDataWebView.h"
#include "social/MusicLinkCache.h"
#include "social/MusicLinkPatterns.h"

namespace yarvo {

namespace net = platform::net;

namespace {

// A part of the model context.
struct TimeLimit {
  double seconds = LinkChecker::kDefaultTimeLimit;
};

// Returns a reference, so the getter and the setter work on the same stored value.
double& limitSeconds() { return ModelContext::instance().part<TimeLimit>().seconds; }

constexpr const char* kFacebookExitSplit = "/l.php?u=";

// The MIME type of a Content-Type value: the part before its parameters.
std::optional<std::string> mimeTypeOf(const net::HttpResponse& response) {
  auto type = response.header("Content-Type");
  if (!type) return std::nullopt;
  // Without a semicolon find gives npos and the whole value is kept. " audio/mpeg ; q=1" is cut to
  // " audio/mpeg ", then trimmed from index 1 to 10, giving the ten characters "audio/mpeg".
  std::string value = type->substr(0, type->find(';'));
  const auto first = value.find_first_not_of(" \t");
  // An empty or blank type counts as none; it also keeps npos out of the substr below.
  if (first == std::string::npos) return std::nullopt;
  value = value.substr(first, value.find_last_not_of(" \t") - first + 1);
  return value;
}

// The length the answer states, -1 when it states none usable.
int64_t expectedLength(const net::HttpResponse& response) {
  const auto text = response.header("Content-Length");
  if (!text) return -1;
  int64_t length = -1;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), length);
  // The whole text must be a number: "1234" gives 1234, while "12abc", "-5", an empty text or a
  // value too big for 64 bits gives -1.
  if (error != std::errc() || end != text->data() + text->size() || length < 0) return -1;
  return length;
}

// A record that the text alone decided to be music.
void markMusicByText(LinkData& data) {
  data.setUrlChecked(true);
  data.setMusicUrl(true);
  // No answer was received, so there is no length to report.
  data.setMusicLength(-1);
  data.setFinalUrl(data.contentUrl());
}

}  // namespace

double LinkChecker::timeLimit() { return limitSeconds(); }

// Zero, a negative number or NaN restores the default of 12 seconds.
void LinkChecker::setTimeLimit(double seconds) { limitSeconds() = seconds > 0 ? seconds : kDefaultTimeLimit; }

LinkChecker::LinkChecker(std::shared_ptr<LinkData> data, LinkCheckResultAction callback)
    : m_theCallback(std::move(callback)), m_theData(std::move(data)) {}

LinkChecker::~LinkChecker() {
  // The timer's lambda holds a bare this, so it must not outlive the checker.
  platform::Scheduler::main().cancelAll(this);
  m_theConnection.reset();
}

std::shared_ptr<LinkChecker> LinkChecker::initWithEntry(std::shared_ptr<LinkData> entry,
                                                        LinkCheckResultAction callback) {
  if (!entry) return nullptr;
  // The constructor is private, which rules out make_shared.
  return std::shared_ptr<LinkChecker>(new LinkChecker(std::move(entry), std::move(callback)));
}

std::shared_ptr<LinkChecker> LinkChecker::queuedlinkCheckerWithEntry(std::shared_ptr<LinkData> entry,
                                                                     LinkCheckResultAction callback) {
  auto checker = initWithEntry(std::move(entry), std::move(callback));
  // With room in the queue the check starts inside add, and a link decided by its text or the
  // cache also ends there. The callback can therefore run before this method returns.
  if (checker) LinkCheckQueue::shared().add(checker);
  return checker;
}

std::shared_ptr<LinkChecker> LinkChecker::initWithURL(const net::URL& link, const net::URL& parentLink) {
  auto data = std::make_shared<LinkDataWebView>();
  data->setContentUrl(_normaliseFacebookLink(link));
  data->setParentUrl(parentLink);
  return std::shared_ptr<LinkChecker>(new LinkChecker(std::move(data), {}));
}

std::shared_ptr<LinkDataWebView> LinkChecker::checkSingleLink(const net::URL& link, const net::URL& parentLink) {
  auto checker = initWithURL(link, parentLink);
  // The cast holds because initWithURL made the record as a LinkDataWebView and the check returns
  // that same object.
  return std::static_pointer_cast<LinkDataWebView>(checker->performSynchronousCheck());
}

std::string LinkChecker::description() const {
  return platform::formatText("<LinkChecker %p>", static_cast<const void*>(this));
}

bool LinkChecker::_isMusicLink(const net::URL& link, const std::optional<std::string>& mimeType) {
  // The type is tested before the link, so a music type decides even when the link is invalid.
  if (mimeType && MusicLinkPatterns::isMusicMIMEType(*mimeType)) return true;
  if (!link.isValid()) return false;
  const std::string lower = platform::toLowerAscii(link.absoluteString());
  return MusicLinkPatterns::hasMusicScheme(lower) || MusicLinkPatterns::isMusicFile(lower) ||
         MusicLinkPatterns::isMusicSite(lower);
}

net::URL LinkChecker::_normaliseFacebookLink(const net::URL& link) {
  const std::string& text = link.absoluteString();
  if (!link.isValid() || !MusicLinkPatterns::isFacebookExitLink(text)) return link;
  const std::string split = kFacebookExitSplit;
  const auto at = text.find(split);
  // Exactly two parts: the marker stands once.
  if (at == std::string::npos || text.find(split, at + 1) != std::string::npos) return link;
  // Everything after the marker is percent-decoded, so "%2F" becomes "/". If the result does not
  // parse as a valid address, the wrapped link is returned unchanged.
  const net::URL target = net::URL::parse(net::percentDecode(text.substr(at + split.size())));
  return target.isValid() ? target : link;
}

void LinkChecker::storeInMusicCache(const std::shared_ptr<LinkData>& record) { MusicLinkCache::shared().store(record); }

// The order matters: validity first, then the text patterns, then the cache, and the scheme last,
// so that a music link with a scheme of its own is recognised before other schemes are turned
// away. False means that a request is needed.
bool LinkChecker::decideWithoutRequest(bool useCache) {
  LinkData& data = *m_theData;
  const net::URL& link = data.contentUrl();
  const std::string& text = link.absoluteString();
  if (!link.isValid()) {
    // Nothing to ask: the text is no address.
    data.setCheckError(std::string("The link is not a valid address."));
    return true;
  }
  if (text.rfind("about:", 0) == 0) {
    data.setFinalUrl(link);
    data.setUrlChecked(true);
    data.setMusicUrl(false);
    return true;
  }
  if (_isMusicLink(link, std::nullopt)) {
    markMusicByText(data);
    if (useCache) storeInMusicCache(m_theData);
    return true;
  }
  if (useCache) {
    // A cached record that is not marked as music decides nothing, and the link goes on to the
    // scheme test.
    if (const auto cached = MusicLinkCache::shared().find(text); cached && cached->musicUrl()) {
      data.setUrlChecked(true);
      data.setMusicUrl(true);
      data.setMusicLength(-1);
      data.setFinalUrl(cached->contentUrl());
      return true;
    }
  }
  const std::string scheme = link.scheme();
  if (scheme != "http" && scheme != "https") {
    // Other schemes are judged by the patterns alone.
    data.setFinalUrl(link);
    // musicUrl is left as it was, false in a new record, since the patterns have already failed to
    // match.
    data.setUrlChecked(true);
    return true;
  }
  return false;
}

void LinkChecker::startRequest(const net::URL& url) {
  net::HttpRequest request;
  request.url = url;
  request.method = "HEAD";
  m_firstCall = false;
  m_theConnection = net::HttpConnection::start(std::move(request), this);
  // No delegate call can be expected without a connection, so the check ends here; the m_done set
  // by finish also releases a synchronous wait.
  if (!m_theConnection) {
    m_theData->setUrlChecked(true);
    m_theData->setCheckError(std::string("The link cannot be asked."));
    finish();
  }
}

void LinkChecker::performAsynchronousCheck() {
  if (m_started) return;
  m_started = true;
  // Set before anything can end the check, because finish is what releases it.
  m_self = shared_from_this();
  if (decideWithoutRequest(true)) {
    finish();
    return;
  }
  // Only the request uses the unwrapped address; the record keeps the link its caller set.
  const net::URL url = _normaliseFacebookLink(m_theData->contentUrl());
  platform::logLine(description() + ": Checking link " + url.absoluteString());
  // Scheduled before the request, because startRequest may finish at once and finish cancels the
  // timer. In the other order a timer would be left behind for an ended check.
  platform::Scheduler::main().performAfter(this, "_doFinishLoop", timeLimit(), [this] { _doFinishLoop(); });
  startRequest(url);
}

std::shared_ptr<LinkData> LinkChecker::performSynchronousCheck() {
  // A repeated call starts nothing and returns the record as it stands, even if the check is still
  // running.
  if (m_started) return m_theData;
  m_started = true;
  auto self = shared_from_this();
  // The cache is neither read nor written here. An end at this point bypasses finish, so no
  // callback or end handler runs.
  if (decideWithoutRequest(false)) {
    m_done = true;
    return m_theData;
  }
  platform::logLine(description() + ": Checking link " + m_theData->contentUrl().absoluteString() +
                    " synchronously");
  startRequest(m_theData->contentUrl());
  // runUntil returning false means that the time ran out before m_done was set.
  if (!platform::runloop::runUntil([this] { return m_done; }, timeLimit())) _doFinishLoop();
  return m_theData;
}

void LinkChecker::_doFinishLoop() {
  if (m_done) return;
  platform::logLine("Link Checker: Force end of check for " + m_theData->contentUrl().absoluteString());
  forceEnd();
}

void LinkChecker::forceEnd() {
  auto self = shared_from_this();
  m_theConnection.reset();
  finish();
}

void LinkChecker::finish() {
  if (m_done) return;
  // Releasing m_self at the end may drop the last other owner, so this local reference keeps the
  // object alive until the method returns.
  auto self = shared_from_this();
  // Set before the callback and handler run, so a nested call to finish returns at once and
  // neither is called twice.
  m_done = true;
  platform::Scheduler::main().cancelAll(this);
  m_theConnection.reset();
  if (m_theCallback) m_theCallback(m_theData);
  // Under LinkCheckQueue this handler frees the slot and may start the next waiting check before
  // it returns.
  if (auto handler = std::move(m_endHandler)) handler();
  m_self.reset();
}

bool LinkChecker::connectionWillRedirect(net::HttpConnection& connection, const net::URL&) {
  m_theData->setRedirected(true);
  // The address that answered with the redirect.
  const net::URL from = connection.currentURL();
  // The address tested is the one that redirected, not its target. If it is music, its values are
  // stored and false refuses the hop; the later delegate methods see musicUrl and leave finalUrl
  // alone.
  if (!_isMusicLink(from, std::nullopt)) return true;
  m_theData->setMusicUrl(true);
  m_theData->setMusicLength(-1);
  m_theData->setFinalUrl(from);
  return false;
}

void LinkChecker::connectionDidReceiveResponse(net::HttpConnection&, const net::HttpResponse& response) {
  // Kept as a copy, since the address and headers are needed once loading finishes or fails.
  m_theResponse = response;
  m_theData->setUrlChecked(true);
}

void LinkChecker::connectionDidReceiveData(net::HttpConnection&, std::string_view data) {
  platform::logLine(platform::formatText("LinkChecker.didReceiveData: connection=%p, data=%zu bytes",
                                         static_cast<const void*>(m_theConnection.get()), data.size()));
}

void LinkChecker::connectionDidFinishLoading(net::HttpConnection&) {
  auto self = shared_from_this();
  LinkData& data = *m_theData;
  // Skipped when a redirect already settled the result, so the final address and the length of -1
  // stay.
  if (!data.musicUrl() && m_theResponse) {
    data.setFinalUrl(m_theResponse->url);
    if (_isMusicLink(data.finalUrl(), mimeTypeOf(*m_theResponse))) {
      data.setMusicUrl(true);
      data.setMusicLength(expectedLength(*m_theResponse));
    }
  }
  // Stored before finish, so the entry is made by the time the callback runs; a failed check is
  // not stored.
  storeInMusicCache(m_theData);
  finish();
}

void LinkChecker::connectionDidFail(net::HttpConnection&, const std::string& reason) {
  auto self = shared_from_this();
  LinkData& data = *m_theData;
  platform::logLine(description() + ": Finished checking link " + data.contentUrl().absoluteString() +
                    " with an error: " + reason);
  data.setUrlChecked(true);
  // If an answer came before the failure, its address is still recorded.
  if (!data.musicUrl() && m_theResponse) data.setFinalUrl(m_theResponse->url);
  data.setCheckError(reason);
  finish();
}

}  // namespace yarvo
