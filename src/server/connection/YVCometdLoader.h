#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "server/connection/YVCometdRequest.h"

namespace yarvo {

// Loads a long server list page by page over the Bayeux connection: a
// persistent request that owns one list command. startLoading asks for the
// first page; each page that arrives goes to the data action (with the
// player) and, while items remain, is answered by the request for the next
// page 0.5 s later, or as soon as the POST that asked for it has ended when
// the page came first. So a list never has more than one page in flight.
//
// Ends after all items, a page without items, one-page mode, a failed
// acknowledgement, or cancel. Stops the target would otherwise not notice
// reach the error action with a "[LIST]" text and no request: a malformed
// page ("[LIST] Unexpected response '%@'."), a page that brings nothing
// beyond the offset asked (a server repeating itself), a command that
// gives no page, and a page that does not come: it is waited for as long
// as the server's advice lets the stream stay silent, asked again once,
// then the load fails ("[LIST] The server did not send the items from
// offset %d."). A page asked for a client the server has since forgotten
// is lost with it: the error action hears of it ("[CONN] ...", with the
// loader) at once. While the streaming connection is not subscribed,
// startLoading tries again every 10 s.
// Owned by its creator, who cancels it when done. Main thread only.
class YVCometdLoader final : public YVCometdRequest {
 public:
  static constexpr int32_t kDefaultStartIncrement = 100;
  static constexpr int32_t kDefaultIncrement = 200;
  static constexpr double kPageDelay = 0.5;
  static constexpr double kRetryDelay = 10;

  // A loader that follows the current player (sent with every page); the
  // given player is used until startLoading looks.
  static std::shared_ptr<YVCometdLoader> initWithServer(const std::shared_ptr<YVServer>& server,
                                                        const YVPlayerRef& player);
  // A loader for a server list (no player).
  static std::shared_ptr<YVCometdLoader> initWithServer(const std::shared_ptr<YVServer>& server);
  ~YVCometdLoader() override;

  // {"cmd": [words], "params": {key: value}}, or a URL text: then the load
  // is one body-less POST to that address whose reply is acknowledged.
  void setMenuCommand(const Value& command) { m_cmdDict = command; }
  const Value& menuCommand() const { return m_cmdDict; }
  // 0 means the default (100 first, 200 further); a further size of -1
  // loads the first page only.
  void setStartIncrement(int32_t first, int32_t further);
  // Reply keys of the total count and of the item array; empty keys mean
  // "count" and "item_loop".
  void setCountKey(const std::string& countKey, const std::string& loopKey);

  // Where a page leaves a load that asked it from askedFrom: the offset the
  // next page is asked from (the page's "offset", else askedFrom, plus its
  // items); whether the load goes on (items came, and that offset is short
  // of the total and beyond askedFrom); whether it stops because the page
  // brought nothing beyond askedFrom (a server repeating itself, which
  // would otherwise be asked for ever). Lists follow the same rule to know
  // whether more will come.
  struct PageStep {
    int32_t reached = 0;
    bool goesOn = false;
    bool repeated = false;
  };
  static PageStep pageStep(const Value& data, int32_t askedFrom, int64_t total, size_t items);

  // (Re)starts from the first page against the current server and player.
  void startLoading();
  // Drops a pending retry, page post and recall; nothing is posted or
  // delivered afterwards until startLoading.
  void cancel() override;

  int32_t hasRead() const { return m_hasRead; }
  int32_t cmdID() const { return m_cmdID; }
  int32_t increment() const { return m_increment; }
  int32_t startIncrement() const { return m_startIncrement; }
  const std::string& countKey() const { return m_countKey; }
  const std::string& loopKey() const { return m_loopKey; }
  const std::string& playerID() const { return m_playerID; }
  bool hasPlayer() const { return m_hasPlayer; }

 protected:
  void collect() override;
  void postFailed() override;
  void replyLost() override;
  std::optional<platform::net::HttpRequest> constructRequest() override;
  std::optional<std::string> constructBody() override;

 private:
  YVCometdLoader(const std::shared_ptr<YVServer>& server, YVPlayerRef player, bool hasPlayer);

  // Replaces the request's messages by the page (start, count). False when
  // the server refused to sign its parameters (the error action has the
  // text; nothing may be sent).
  bool buildPage(int32_t start, int32_t count);
  void pageReceived(const Value& message);
  // Posts the page built and starts waiting for it.
  void askPage();
  // The page did not come within the bound: asked again once, then the
  // load fails.
  void pageMissing();
  // No further page: drops a pending post and recall.
  void stopPaging();

  Value m_cmdDict;
  std::string m_loopKey = "item_loop";
  std::string m_countKey = "count";
  int32_t m_hasRead = 0;
  int32_t m_cmdID = 0;
  int32_t m_pageStart = 0;  // offset of the page asked last
  int32_t m_pageCount = 0;  // and its size
  bool m_pageAskedAgain = false;
  bool m_recall = false;
  int32_t m_increment = kDefaultIncrement;
  int32_t m_startIncrement = kDefaultStartIncrement;
  bool m_hasPlayer = false;
  std::string m_playerID;
};

}  // namespace yarvo
