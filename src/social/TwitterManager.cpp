/*
 * Holds one Twitter session and passes its outcomes to the UI delegate. logIn() or
 * doAutoLoginIfNecessary() creates the client; tweet() and getTimeline() refuse to work until one
 * of them has led to a login. The client answers through the sign-in and request callbacks, where
 * post ids tell a post's echo from a timeline page. Timeline records with links then go to the
 * link checker, whose results come back to getLinkCheckResult() and replace the tracked records by
 * id. Without a delegate the steps that need it are logged or skipped.
 */
#include "social/TwitterManager.h"

#include "platform/foundation/Log.h"
#include "platform/net/TwitterEndpoints.h"
#include "server/appstate/YVAppState.h"
#include "social/LinkChecker.h"
#include "social/LinkDataWebView.h"
#include "social/TwitterStatusParser.h"
#include "social/YVBitLyRequest.h"

namespace yarvo {

namespace net = platform::net;
using platform::logLine;

namespace {

std::unique_ptr<TwitterManager>& instanceSlot() {
  static std::unique_ptr<TwitterManager> s_instance;
  return s_instance;
}

struct ConsumerCredentials {
  std::string key;
  std::string secret;
};

// Kept outside the manager, so the keys may be set before it exists and outlast resetInstance().
ConsumerCredentials& consumer() {
  static ConsumerCredentials s_consumer;
  return s_consumer;
}

// Records are tracked by integer id; with another kind of id a record is still shown, but its link
// is not checked.
std::optional<int64_t> keyOf(const Value& theId) {
  if (!theId.is_number_integer()) return std::nullopt;
  return theId.get<int64_t>();
}

std::string errorTitle() { return YVAppState::globalDictString("ERROR", "Error"); }
std::string loginTitle() { return YVAppState::globalDictString("LOGIN", "Log In"); }

}  // namespace

TwitterManager& TwitterManager::getInstance() {
  auto& slot = instanceSlot();
  if (!slot) slot.reset(new TwitterManager());
  return *slot;
}

void TwitterManager::resetInstance() { instanceSlot().reset(); }

TwitterManager::TwitterManager() = default;

TwitterManager::~TwitterManager() {
  // The client reports nothing once it goes.
  m_client.reset();
}

// Takes effect with the next makeClient(); nothing is passed to a client already running.
void TwitterManager::setOAuthKey(const std::string& key, const std::string& secret) {
  consumer() = {key, secret};
}

bool TwitterManager::isConfigured() { return net::TwitterEndpoints::isConfigured(); }

// Asks the slot first, so that a mere query never creates the manager.
bool TwitterManager::isEnabled() {
  if (!instanceSlot() || !isConfigured()) return false;
  return getInstance().getAutoLoginState();
}

// Replaces the client with one built from the current settings. When these are missing it returns
// false and leaves the present client alone.
bool TwitterManager::makeClient() {
  auto endpoints = net::TwitterEndpoints::fromSettings();
  if (!endpoints) {
    logLine("TwitterManager: the Twitter service is not configured");
    return false;
  }
  // The old client goes before the new one is built, so that two never report to this manager at
  // once.
  m_client.reset();
  m_client = std::make_unique<net::TwitterClient>(*endpoints, this);
  if (!consumer().key.empty()) m_client->setConsumerKey(consumer().key);
  if (!consumer().secret.empty()) m_client->setConsumerSecret(consumer().secret);
  return true;
}

void TwitterManager::alert(const std::string& title, const std::string& message) {
  if (m_uiDelegate) {
    m_uiDelegate->showInfo(title, message);
  } else {
    logLine("TwitterManager.showInfo: no UI delegate");
  }
}

void TwitterManager::updateLoginState() {
  if (m_uiDelegate) {
    m_uiDelegate->updateLoginState(isLoggedIn());
  } else {
    logLine("TwitterManager.updateLoginState: no UI delegate");
  }
}

bool TwitterManager::getAutoLoginState() {
  if (!m_storageDelegate) {
    logLine("TwitterManager.getAutoLoginState: no storage delegate");
    return false;
  }
  return m_storageDelegate->retrieveAutoLogin();
}

// The two delegates are independent: with one missing, the other still hears of the flag.
void TwitterManager::updateAutoLoginState(bool on) {
  if (m_storageDelegate) {
    m_storageDelegate->storeAutoLogin(on);
  } else {
    logLine("TwitterManager.updateAutoLoginState: no storage delegate");
  }
  if (m_uiDelegate) {
    m_uiDelegate->updateAutoLoginState(on);
  } else {
    logLine("TwitterManager.updateAutoLoginState: no UI delegate");
  }
}

// Ends in one of three ways once the service is configured: already logged in, logged in at once
// because the client needs no sign-in page, or waiting behind the page until a sign-in callback
// sets the state.
void TwitterManager::logIn() {
  if (m_loggedInOk) {
    if (!m_uiDelegate) return logLine("TwitterManager.logIn: no UI delegate");
    m_uiDelegate->updateLoginState(true);
    alert(loginTitle(), "You are already logged in.");
    updateAutoLoginState(true);
    return;
  }
  if (!makeClient()) {
    alert(errorTitle(), "Twitter is not configured on this computer.");
    return;
  }
  auto page = m_client->signInPage();
  if (!page) {
    m_loggedInOk = true;
    updateAutoLoginState(true);
    if (!m_uiDelegate) return logLine("TwitterManager.logIn: no UI delegate");
    m_uiDelegate->updateLoginState(true);
    alert(loginTitle(), "You logged in during a previous session");
    return;
  }
  if (!m_uiDelegate) return logLine("TwitterManager.logIn: no UI delegate");
  m_uiDelegate->showLoginWebView(page);
}

void TwitterManager::logOut() {
  if (m_loggedInOk) {
    // The client clears the token itself, so this must come before it is dropped.
    if (m_client) m_client->clearAccessToken();
    m_client.reset();
    m_loggedInOk = false;
    updateAutoLoginState(false);
    if (m_uiDelegate) m_uiDelegate->updateLoginState(false);
    return;
  }
  // The flag is cleared even without a login, so that doAutoLoginIfNecessary() does not sign in
  // later.
  updateAutoLoginState(false);
  if (!m_uiDelegate) return logLine("TwitterManager.logOut: no UI delegate");
  m_uiDelegate->updateLoginState(false);
  alert("Log Out", "You are already logged out.");
}

// The quiet counterpart of logIn(): it shows no alert and no page, and leaves only log lines when
// it fails.
void TwitterManager::doAutoLoginIfNecessary() {
  if (m_loggedInOk || !getAutoLoginState()) return;
  if (!makeClient()) return;
  // A page would need the user, so the attempt ends here; the auto-login flag stays on.
  if (m_client->signInPage()) {
    logLine("Failed to automatically log in");
    return;
  }
  m_loggedInOk = true;
  if (m_uiDelegate) {
    m_uiDelegate->updateLoginState(true);
  } else {
    logLine("TwitterManager.doAutoLoginIfNecessary: no UI delegate");
  }
}

void TwitterManager::tweet(const std::string& text) {
  if (!m_loggedInOk || !m_client) {
    alert("Tweet", "You are not logged in.");
    return;
  }
  startNetworkActivity();
  m_sendingTweet = true;
  // The id is kept so that statusesReceived() can recognise the reply as this post's echo.
  m_postRequests.insert(m_client->postStatus(text));
}

// Posts in two steps: the text waits in m_shortyReplies under the long link until the shortener
// answers, then processShortyURL() posts it or processShortyURLError() drops it. With either part
// empty, the text goes straight to the plain tweet().
void TwitterManager::tweet(const std::string& text, const std::string& longLink) {
  if (text.empty() || longLink.empty()) return tweet(text);
  auto request = YVBitLyRequest::requestWithURLString(longLink);
  if (!request) {
    alert("Twitter Error", "The URL shortening service could not be reached to shorten the link " + longLink);
    return;
  }
  request->setTarget(platform::makeAction<const std::string&, const std::string&>(
                         this, [this](const std::string& s, const std::string& l) { processShortyURL(s, l); }),
                     platform::makeAction<const std::string&, YVJSONRPCRequest*>(
                         this, [this, longLink](const std::string& error, YVJSONRPCRequest*) {
                           processShortyURLError(error, longLink);
                         }));
  // Entered before call(), so that an answer finds the text however soon it comes.
  m_shortyReplies[longLink] = text;
  request->call();
}

void TwitterManager::processShortyURL(const std::string& shortLink, const std::string& longLink) {
  auto it = m_shortyReplies.find(longLink);
  if (it == m_shortyReplies.end()) {
    logLine("TwitterManager: no status waits for the shortened link");
    return;
  }
  // Copied out first, because erasing the entry destroys the text.
  const std::string text = it->second;
  m_shortyReplies.erase(it);
  tweet(text + " " + shortLink);
}

void TwitterManager::processShortyURLError(const std::string& error, const std::string& longLink) {
  m_shortyReplies.erase(longLink);
  alert("Twitter Error", "Error: " + error + "\nFor URL:" + longLink);
}

void TwitterManager::getTimeline(int count, int page) {
  if (!m_loggedInOk || !m_client) {
    alert("Timeline", "You are not logged in.");
    // The timeline's loading state ends here too.
    stopProgress();
    return;
  }
  startNetworkActivity();
  m_sendingTweet = false;
  // A batch in progress starts no further checks once a timeline page is requested.
  m_stopChecking = true;
  // The first page begins a new timeline; later pages add to the tracked links.
  if (page == 1) m_linksToCheck.clear();
  m_client->homeTimeline(page, count, 0);
}

void TwitterManager::storeAccessToken(const std::string& replyText) {
  if (m_storageDelegate) {
    m_storageDelegate->storeAccessToken(replyText);
  } else {
    logLine("TwitterManager.storeAccessToken: no storage delegate");
  }
}

std::optional<std::string> TwitterManager::fetchAccessToken() {
  if (!m_storageDelegate) {
    logLine("TwitterManager.retrieveAccessToken: no storage delegate");
    return std::nullopt;
  }
  return m_storageDelegate->retrieveAccessToken();
}

// The sign-in page ends after the setup screen came back into view, so
// its status line is told the outcome here too.
void TwitterManager::signInSucceeded(const std::string&) {
  m_loggedInOk = true;
  updateAutoLoginState(true);
  updateLoginState();
}

// Unlike a cancelled sign-in, a failed one is told to the user; both switch auto-login off.
void TwitterManager::signInFailed() {
  m_loggedInOk = false;
  updateAutoLoginState(false);
  updateLoginState();
  alert(errorTitle(), "You failed to log in!");
}

void TwitterManager::signInCancelled() {
  logLine("Authentication Canceled.");
  m_loggedInOk = false;
  updateAutoLoginState(false);
  updateLoginState();
}

// Only logs: a post's id stays in m_postRequests until its echo arrives or the request fails.
void TwitterManager::requestSucceeded(const std::string& requestId) {
  logLine("Twitter request succeeded: " + requestId);
}

void TwitterManager::requestFailed(const std::string& requestId, const std::string& error) {
  logLine("Twitter request " + requestId + " failed: " + error);
  m_postRequests.erase(requestId);
  if (m_uiDelegate) {
    m_uiDelegate->stopProgress();
    m_uiDelegate->stopNetworkActivity();
  }
  alert("Error", "A request to Twitter failed!");
}

// Serves both kinds of reply. An id found in m_postRequests marks a post's echo, which ends there;
// anything else is taken as a timeline page, shown first and then checked for links.
void TwitterManager::statusesReceived(const Value& statuses, const std::string& requestId) {
  if (m_postRequests.erase(requestId)) {
    // The echo of a post.
    if (m_postRequests.empty()) m_sendingTweet = false;
    stopNetworkActivity();
    return;
  }
  const auto records = takeStatuses(statuses);
  if (m_uiDelegate) {
    m_uiDelegate->stopNetworkActivity();
    if (!records.empty()) {
      m_uiDelegate->updateTimeline(records);
    } else {
      // An empty page ends the timeline's loading state as well.
      m_uiDelegate->stopProgress();
    }
  } else {
    logLine("TwitterManager.updateTimeline: no UI delegate");
  }
  if (m_postRequests.empty()) m_sendingTweet = false;
  if (!m_linksNotChecked.empty()) {
    // Copied before checkLinksUsingPool() empties the waiting map, because getLinkCheckResult()
    // accepts results only for ids in m_linksToCheck.
    for (const auto& [key, record] : m_linksNotChecked) m_linksToCheck[key] = record;
    checkLinksUsingPool();
  }
}

std::vector<std::shared_ptr<LinkDataTwitter>> TwitterManager::takeStatuses(const Value& statuses) {
  std::vector<std::shared_ptr<LinkDataTwitter>> records;
  for (auto& parsed : TwitterStatusParser::parseStatuses(statuses)) {
    // The waiting map shares the record with the returned list, so this must come before the
    // pointer is moved away.
    if (parsed.linked)
      if (auto key = keyOf(parsed.record->theId())) m_linksNotChecked[*key] = parsed.record;
    records.push_back(std::move(parsed.record));
  }
  return records;
}

void TwitterManager::checkLinksUsingPool() {
  auto waiting = std::move(m_linksNotChecked);
  // A moved-from map has no guaranteed content, so it is emptied explicitly.
  m_linksNotChecked.clear();
  for (const auto& [key, record] : waiting) LinkChecker::queuedlinkCheckerWithEntry(record, this);
}

// The other way to check waiting links: this manager runs them itself in a limited batch, where
// checkLinksUsingPool() hands them all over at once.
void TwitterManager::checkLinks() {
  if (m_linksNotChecked.empty()) return;
  auto waiting = std::move(m_linksNotChecked);
  m_linksNotChecked.clear();
  // Lifts the stop a timeline request has set; otherwise startNextCheck() would drop the new
  // batch.
  m_stopChecking = false;
  for (const auto& [key, record] : waiting) m_batch.push_back(record);
  startNextCheck();
}

// Starts checks of the batch up to the limit; a timeline request stops
// the batch from starting more. Results reach getLinkCheckResult as each
// check ends, and the main thread never waits for them.
void TwitterManager::startNextCheck() {
  while (m_batchRunning < kMaxConcurrentChecks && !m_batch.empty()) {
    // Only checks not yet started are dropped; running ones still report.
    if (m_stopChecking) {
      logLine("Aborting link check");
      m_batch.clear();
      break;
    }
    auto record = m_batch.front();
    m_batch.erase(m_batch.begin());
    ++m_batchRunning;
    auto checker = LinkChecker::initWithEntry(
        record, platform::makeAction<const std::shared_ptr<LinkData>&>(this, [this](const std::shared_ptr<LinkData>& d) {
          // The slot is freed first, so that startNextCheck() can fill it again.
          --m_batchRunning;
          getLinkCheckResult(d);
          startNextCheck();
        }));
    checker->performAsynchronousCheck();
  }
  if (m_batchRunning == 0 && m_batch.empty()) logLine("Done with link checks");
}

void TwitterManager::getLinkCheckResult(const std::shared_ptr<LinkData>& data) {
  auto record = std::dynamic_pointer_cast<LinkDataTwitter>(data);
  const auto key = data ? keyOf(data->theId()) : std::nullopt;
  // A result whose id is not tracked, for example after page 1 was requested anew, ends in the
  // log.
  auto it = key ? m_linksToCheck.find(*key) : m_linksToCheck.end();
  if (!record || it == m_linksToCheck.end()) {
    logLine("Could not find the tweet of a checked link: " + (data ? data->description() : std::string("none")));
    return;
  }
  // From here on getUpdatedEntryWithLink() answers with the checked record.
  it->second = record;
  if (m_uiDelegate) {
    m_uiDelegate->updateTweetLink(record);
  } else {
    logLine("TwitterManager.updateTweetLink: no UI delegate");
  }
  if (record->musicUrl()) logLine("Found music link: " + record->description());
}

std::shared_ptr<LinkDataTwitter> TwitterManager::getUpdatedEntryWithLink(const Value& theId) const {
  const auto key = keyOf(theId);
  if (!key) return nullptr;
  auto it = m_linksToCheck.find(*key);
  return it == m_linksToCheck.end() ? nullptr : it->second;
}

std::shared_ptr<LinkDataWebView> TwitterManager::checkSingleLink(const net::URL& link, const net::URL& parentLink) {
  return LinkChecker::checkSingleLink(link, parentLink);
}

// Returns a cached picture at once. Otherwise it returns null, and the callback of the request
// that started the load gets the picture later; a request for a link already loading starts no
// second load.
std::shared_ptr<const platform::Image> TwitterManager::getImage(const net::URL& link, ImageLoadResultAction callback) {
  if (auto image = m_imageCache.getImage(link)) return image;
  if (m_imageCache.checkPendingLink(link)) {
    logLine("Picture already loading: " + link.absoluteString());
    return nullptr;
  }
  // Marked before the load starts, because the loader's answer takes the mark away.
  m_imageCache.putPendingLink(link);
  loadImage(std::make_shared<ImageLoadRequest>(link, std::move(callback)));
  return nullptr;
}

void TwitterManager::loadImage(const std::shared_ptr<ImageLoadRequest>& request) {
  const net::URL link = request->link();
  m_pictureLoader.load(link, [this, request, link](std::shared_ptr<const platform::Image> image) {
    // Comes off on failure too, so the picture can be asked for again. A failed load does not
    // reach the callback.
    m_imageCache.removePendingLink(link);
    if (!image) {
      logLine("Couldn't load image for link: " + link.absoluteString());
      return;
    }
    // Cached before the callback runs, so a getImage() from there finds it; the pointer is moved
    // away only afterwards.
    m_imageCache.putImage(link, image);
    request->callback()(std::make_shared<ImageLoadResult>(link, std::move(image)));
  });
}

void TwitterManager::showWebView(const net::URL& link, platform::ui::NavigationController* navigation) {
  if (m_uiDelegate) {
    m_uiDelegate->showWebView(link, navigation);
  } else {
    logLine("TwitterManager.showWebView: no UI delegate");
  }
}

void TwitterManager::handleMusic(const std::shared_ptr<LinkData>& data, platform::ui::NavigationController* navigation) {
  if (m_uiDelegate) {
    m_uiDelegate->handleMusic(data, navigation);
  } else {
    logLine("TwitterManager.handleMusic: no UI delegate");
  }
}

void TwitterManager::handleLinkCheckerError(const std::shared_ptr<LinkData>& data,
                                            platform::ui::NavigationController* navigation) {
  if (m_uiDelegate) {
    m_uiDelegate->handleLinkCheckerError(data, navigation);
  } else {
    logLine("TwitterManager.handleLinkCheckerError: no UI delegate");
  }
}

// This and the network activity calls below do nothing, without even a log line, when there is no
// UI delegate.
void TwitterManager::stopProgress() {
  if (m_uiDelegate) m_uiDelegate->stopProgress();
}

void TwitterManager::startNetworkActivity() {
  if (m_uiDelegate) m_uiDelegate->startNetworkActivity();
}

void TwitterManager::stopNetworkActivity() {
  if (m_uiDelegate) m_uiDelegate->stopNetworkActivity();
}

}  // namespace yarvo
