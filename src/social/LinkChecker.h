#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "platform/foundation/Trackable.h"
#include "platform/net/HttpConnection.h"
#include "social/LinkCheckerCallback.h"

namespace yarvo {

class LinkData;
class LinkDataWebView;

// Decides whether a link leads to music a server can play: first by its
// text (the music patterns), then by the cache of earlier music results,
// else by an HTTP HEAD request that follows redirects (HEAD on every hop,
// no body ever read) and looks at the final address and the MIME type of
// the answer. Only http and https links are asked; other schemes are
// judged by the patterns alone. A music address met on a redirect is
// refused as the next hop and becomes the final one.
//
// Queued checks run on the main loop, at most four exchanges at once
// (LinkCheckQueue), and hand the filled record to a weakly held callback;
// a synchronous check runs the main loop nested until its answer. Either
// ends at the time limit at the latest (the exchange is cancelled, the
// record says not checked and not music). One checker per check; it never
// restarts. Main thread only.
class LinkChecker final : public platform::Trackable,
                          public std::enable_shared_from_this<LinkChecker>,
                          private platform::net::HttpConnectionDelegate {
 public:
  static constexpr double kDefaultTimeLimit = 12.0;

  // Queues the check of a record whose link (and tag) the caller has set;
  // the callback gets the record when it ends. The queue keeps the checker
  // until then; null without a record.
  static std::shared_ptr<LinkChecker> queuedlinkCheckerWithEntry(std::shared_ptr<LinkData> entry,
                                                                 LinkCheckResultAction callback);
  template <class T>
    requires(std::is_base_of_v<platform::Trackable, T> && std::is_base_of_v<LinkCheckerCallback, T>)
  static std::shared_ptr<LinkChecker> queuedlinkCheckerWithEntry(std::shared_ptr<LinkData> entry, T* callback) {
    return queuedlinkCheckerWithEntry(std::move(entry), actionFor(callback));
  }

  // A checker of the record for the callback.
  static std::shared_ptr<LinkChecker> initWithEntry(std::shared_ptr<LinkData> entry, LinkCheckResultAction callback);
  template <class T>
    requires(std::is_base_of_v<platform::Trackable, T> && std::is_base_of_v<LinkCheckerCallback, T>)
  static std::shared_ptr<LinkChecker> initWithEntry(std::shared_ptr<LinkData> entry, T* callback) {
    return initWithEntry(std::move(entry), actionFor(callback));
  }
  // A checker without callback of a link met on a page (the page may be
  // invalid): its record is a LinkDataWebView of the link unwrapped from a
  // social network's exit link.
  static std::shared_ptr<LinkChecker> initWithURL(const platform::net::URL& link,
                                                  const platform::net::URL& parentLink);

  // The synchronous check of a link (with initWithURL); the filled record.
  static std::shared_ptr<LinkDataWebView> checkSingleLink(const platform::net::URL& link,
                                                          const platform::net::URL& parentLink);

  ~LinkChecker() override;
  LinkChecker(const LinkChecker&) = delete;
  LinkChecker& operator=(const LinkChecker&) = delete;

  // Starts the check; the checker keeps itself until the check ends, when
  // the callback gets the record.
  void performAsynchronousCheck();
  // Runs the check, the main loop turning meanwhile, and answers the
  // record.
  std::shared_ptr<LinkData> performSynchronousCheck();

  // The music test: the MIME type, or the link in lower case by scheme,
  // file and site. An invalid link or a missing type never matches.
  static bool _isMusicLink(const platform::net::URL& link, const std::optional<std::string>& mimeType);
  // The target of a social network's mobile exit link, else the link.
  static platform::net::URL _normaliseFacebookLink(const platform::net::URL& link);
  // Enters a finished record into the process's music-link cache.
  static void storeInMusicCache(const std::shared_ptr<LinkData>& record);
  // The time limit is up: a check still running ends.
  void _doFinishLoop();

  const std::shared_ptr<LinkData>& theData() const { return m_theData; }
  void setTheData(std::shared_ptr<LinkData> data) { m_theData = std::move(data); }
  bool done() const { return m_done; }
  std::string description() const;

  // The longest a check may take, in seconds, for the model context's life
  // (tests shorten it).
  static double timeLimit();
  static void setTimeLimit(double seconds);

  // Called once when the check ends, after the callback (the queue's
  // bookkeeping).
  void setEndHandler(std::function<void()> handler) { m_endHandler = std::move(handler); }

 private:
  LinkChecker(std::shared_ptr<LinkData> data, LinkCheckResultAction callback);

  template <class T>
  static LinkCheckResultAction actionFor(T* callback) {
    return platform::makeAction<const std::shared_ptr<LinkData>&>(
        static_cast<const platform::Trackable*>(callback),
        [callback](const std::shared_ptr<LinkData>& data) { callback->getLinkCheckResult(data); });
  }

  // Decides by the patterns, the cache (queued checks only) and the scheme;
  // answers whether that ended the check.
  bool decideWithoutRequest(bool useCache);
  void startRequest(const platform::net::URL& url);
  void finish();
  void forceEnd();

  // HttpConnectionDelegate
  bool connectionWillRedirect(platform::net::HttpConnection& connection, const platform::net::URL& to) override;
  void connectionDidReceiveResponse(platform::net::HttpConnection& connection,
                                    const platform::net::HttpResponse& response) override;
  void connectionDidReceiveData(platform::net::HttpConnection& connection, std::string_view data) override;
  void connectionDidFinishLoading(platform::net::HttpConnection& connection) override;
  void connectionDidFail(platform::net::HttpConnection& connection, const std::string& reason) override;

  std::optional<platform::net::HttpResponse> m_theResponse;
  LinkCheckResultAction m_theCallback;
  bool m_firstCall = true;
  std::unique_ptr<platform::net::HttpConnection> m_theConnection;
  bool m_done = false;
  bool m_started = false;
  std::shared_ptr<LinkData> m_theData;
  // A running queued check keeps itself alive.
  std::shared_ptr<LinkChecker> m_self;
  std::function<void()> m_endHandler;
};

}  // namespace yarvo
