// The server status of YVServer: handling one status dictionary, the
// capability queries, the library-cache verdict and the take-over of the
// current server when the user's player shows up.
#include <algorithm>
#include <cstdlib>

#include "platform/foundation/Scheduler.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/ValueAccess.h"
#include "server/ModelContext.h"
#include "server/appstate/YVAppState.h"
#include "server/players/YVPlayer.h"
#include "server/players/YVPlayerListReconciler.h"
#include "server/players/YVPlayerTransport.h"
#include "server/YVServer.h"
#include "server/YVServerEvents.h"

namespace yarvo {

namespace {

// Names the preferences wanted in the reply; updateServerCallback reads ignoredarticles,
// browseagelimit and noGenreFilter from it.
constexpr const char* kPrefsWord = "prefs:ignoredarticles,browseagelimit,noGenreFilter,PLUGIN_TRACKSTAT,audiodir";
constexpr const char* kPlayerPrefsWord = "playerprefs:playtrackalbum,digitalVolumeControl";

// A server that is not current is asked again for its status at most this
// often (its reply would otherwise ask again without end).
constexpr double kStatusReaskInterval = 1.0;
// The delay before switchServerIfNeeded runs again for the current server.
constexpr double kPlayerChoiceRetry = 20;

// Used twice: updateServerCallback copies these keys into m_serverinfo, and validateCache compares
// them with the stored record. A key added here takes part in both.
const char* const kLibraryTotals[] = {"info total albums", "info total artists", "info total genres",
                                      "info total songs"};

// One capability question. The words go into the command, while the text is remembered under the
// request id to tell which question a reply answers.
struct CapabilityQuery {
  const char* text;  // the query's words as they stand in ["can",%@,"?"]
  const char* words[2];
};
constexpr CapabilityQuery kGlobalSearchQuery{"\"globalsearch\",\"items\"", {"globalsearch", "items"}};
constexpr CapabilityQuery kPlaytrackalbumQuery{"\"playlist\",\"playtrackalbum\"", {"playlist", "playtrackalbum"}};

// Templates of the play-track-album command: %@ takes further command words
// (each with its leading comma), %d the track's index in its list.
constexpr const char* kPlaytrackalbumTemplate = "[\"playlist\",\"playtrackalbum\"%@,\"list_index:%d\"]";
// The fallback for servers that answer no to the playtrackalbum query.
constexpr const char* kPlaylistcontrolTemplate = "[\"playlistcontrol\",\"cmd:load\"%@,\"play_index:%d\"]";

double now() { return platform::Scheduler::main().now(); }

// One server command over the Bayeux connection; its reply message goes to
// the server's handler. The id, or -1 when nothing could be sent.
int32_t requestComet(YVServer& server, const Value& fragment, void (YVServer::*handler)(const Value&)) {
  YVServer* target = &server;
  auto data = platform::makeAction<const Value&, const std::shared_ptr<YVPlayer>&>(
      target, [target, handler](const Value& message, const std::shared_ptr<YVPlayer>&) { (target->*handler)(message); });
  return YVPlayerTransport::requestCometCMD(server.shared_from_this(), fragment, {}, YVCometActions{data, {}, {}});
}

// Reads a number that may arrive as a number, a boolean or text. Text counts by its leading
// number, so "12 albums" gives 12.
std::optional<double> numberOf(const Value& dict, const char* key) {
  const Value* v = numericalForKey(dict, key);
  if (!v) return std::nullopt;
  if (v->is_string()) {
    const std::string& text = v->get_ref<const std::string&>();
    char* end = nullptr;
    const double d = std::strtod(text.c_str(), &end);
    // strtod also returns 0 when it converts nothing; only the unmoved end pointer tells that
    // apart from a real "0".
    if (end == text.c_str()) return std::nullopt;
    return d;
  }
  return v->is_boolean() ? (v->get<bool>() ? 1.0 : 0.0) : v->get<double>();
}

bool settingIsOn(const char* key) {
  const Value v = YVAppState::getAppStateForKey(key);
  return boolOf(&v);
}

// Runs of spaces give no empty parts: "The  El" with two spaces becomes "The" and "El".
std::vector<std::string> splitAtSpaces(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= text.size()) {
    // Without a further space, find returns npos, which min turns into the text's end; start then
    // moves past the size and the loop stops.
    const size_t end = std::min(text.find(' ', start), text.size());
    if (end > start) parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

}  // namespace

Value YVServer::statusCommand() { return Value::array({"serverstatus", 0, 255, kPrefsWord, kPlayerPrefsWord}); }

// Builds on statusCommand, so the subscription asks for the same fields as a single request.
Value YVServer::statusSubscription() {
  Value command = statusCommand();
  command.push_back("subscribe:60");
  return command;
}

int32_t YVServer::requestStatusUpdate() {
  return requestComet(*this, statusCommand(), &YVServer::updateServerCometCallback);
}

// Sends the capability questions. The answers come later through canCometCallback, so the
// capabilities keep their earlier values until then.
void YVServer::updateServer() {
  updatePluginStrings();  // current server only
  for (const CapabilityQuery* query : {&kGlobalSearchQuery, &kPlaytrackalbumQuery}) {
    const Value fragment = Value::array({"can", query->words[0], query->words[1], "?"});
    const int32_t id = requestComet(*this, fragment, &YVServer::canCometCallback);
    // The key is the id as decimal text because the reply's id is read as a string. A failed send
    // returns -1 and leaves no entry.
    if (id > 0) m_canQueries[std::to_string(id)] = query->text;
  }
}

void YVServer::canCometCallback(const Value& reply) {
  const Value* data = dictionaryForKey(reply, "data");
  const auto id = stringForKey(reply, "id");
  if (!data || !id) return;
  const auto query = m_canQueries.find(*id);
  // A reply whose id was not noted by updateServer changes nothing.
  if (query == m_canQueries.end()) return;
  const bool can = boolOf(nonNullObjextForKey(*data, "_can"));
  if (query->second == kGlobalSearchQuery.text) {
    m_capabilities.canGlobalsearch = can;
  } else if (query->second == kPlaytrackalbumQuery.text) {
    m_capabilities.playtrackalbumFormatString = can ? kPlaytrackalbumTemplate : kPlaylistcontrolTemplate;
  }
}

// Takes in one status: first-contact work, library data for the current server, the player list,
// the choice of player or server, then the version. The player list comes before the choice, which
// searches the players just reconciled.
void YVServer::updateServerCallback(const Value& status) {
  if (!status.is_object()) return;
  const std::shared_ptr<YVServer> self = shared_from_this();
  const bool isCurrent = ModelContext::instance().servers().current() == self;

  // Runs once for as long as the flag stays set. It is set before the calls, so a status handled
  // during them would not repeat the work.
  if (!m_hasSubscription) {
    m_hasSubscription = true;
    updateServer();
    launchNotifications(YVServerEvents::kStreamConnectedBit);
  }
  _checkAudioStream();

  // Seeded with the identity because validateCache compares server_URL with the stored record.
  if (!m_serverinfo.is_object()) m_serverinfo = Value{{"server_URL", urlIdentity()}};
  if (isCurrent) {
    // Copies only numbers and strings; a key that is absent or of another type leaves the earlier
    // value in place.
    auto copy = [&](const char* key) {
      const Value* v = nonNullObjextForKey(status, key);
      if (v && (v->is_number() || v->is_string())) m_serverinfo[key] = *v;
    };
    for (const char* key : kLibraryTotals) copy(key);
    copy("lastscan");
    if (hasMyMusic()) {
      // The end of a full rescan shows as a status whose rescan value is no longer true. The
      // caches are then flushed outright, without comparing totals; in every other case they are
      // compared.
      if (m_doingFullRescan && !boolOf(nonNullObjextForKey(status, "rescan"))) {
        m_doingFullRescan = false;
        flushCache();
      } else {
        validateCache();
      }
    }
    // Stays empty when neither the status nor the app state has a list, and m_ignoredarticles is
    // then left as it was.
    std::optional<std::vector<std::string>> articles;
    if (const auto text = stringForKey(status, "ignoredarticles")) {
      articles = splitAtSpaces(*text);
      YVAppState::addAppState(Value(*articles), "ignoredarticles");
    } else if (const Value stored = YVAppState::getAppStateForKey("ignoredarticles"); stored.is_array()) {
      articles.emplace();
      for (const Value& article : stored)
        if (article.is_string()) articles->push_back(article.get<std::string>());
    }
    if (articles) m_ignoredarticles = std::move(articles);
    m_noGenreFilter = boolOf(nonNullObjextForKey(status, "noGenreFilter"));
  }

  const int32_t ageLimit = intForKey(status, "browseagelimit");
  // A limit of 0 is replaced by 100.
  m_browseagelimit = ageLimit == 0 ? 100 : ageLimit;
  m_numplayers = intForKey(status, "player count");

  // The players: made, updated and removed as the list says.
  const auto players = YVPlayerListReconciler::reconcile(self, status);
  if (players.ownPlayerRefused && now() - m_lastStatusReask >= kStatusReaskInterval) {
    // Its reply would name the device's own player again: asked at most
    // once a second.
    m_lastStatusReask = now();
    requestStatusUpdate();
  }

  // May change the current server, so isCurrent above must not be relied on after this call.
  switchServerIfNeeded(players.chosen);

  // The context-menu capability is settled only while it is not yet learnt: "7.3" gives 0 and
  // "7.4" gives kYes. A version starting with "SN" leaves it open.
  if (const Value* version = nonNullObjextForKey(status, "version"); version && version->is_string()) {
    const std::string& text = version->get_ref<const std::string&>();
    if (m_capabilities.version != text) m_capabilities.version = text;
    if (m_capabilities.canContextMenu == kNotLearnt && text.rfind("SN", 0) != 0)
      m_capabilities.canContextMenu = platform::compareVersionTexts(text, "7.4") < 0 ? 0 : kYes;
  }
  // Posted for each status dictionary handled, whether or not the player count changed.
  launchNotifications(YVServerEvents::kPlayersCheckNumberBit);
}

// Returns true only when this server was made current here. A first pass, run once while
// connectLastServer is off, may take over from another server; later passes only pick a player for
// a server that is already current.
bool YVServer::switchServerIfNeeded(const std::shared_ptr<YVPlayer>& chosen) {
  const std::shared_ptr<YVServer> self = shared_from_this();
  const bool isCurrent = ModelContext::instance().servers().current() == self;
  const Value storedValue = YVAppState::getAppStateForKey("currentPlayer");
  const std::optional<std::string> stored =
      storedValue.is_string() ? std::optional<std::string>(storedValue.get<std::string>()) : std::nullopt;
  // Holds the player weakly, so the wait does not keep a removed player alive; the retry then runs
  // with no chosen player. A new call replaces the pending one.
  const auto retryLater = [&] {
    const std::weak_ptr<YVPlayer> weakChosen = chosen;
    platform::Scheduler::main().performAfterCancellingPrevious(
        this, "switchServerIfNeeded", kPlayerChoiceRetry, [this, weakChosen] { switchServerIfNeeded(weakChosen.lock()); });
  };

  if (!m_seenBefore && !settingIsOn("connectLastServer")) {
    m_seenBefore = true;
    if (stored) {
      if (const auto player = YVPlayer::findPlayer(*stored)) {
        // When the stored player is the device's own, this pass ends with no switch and no retry.
        if (player->isMyself()) return false;
        if (player->server() == self) {
          if (!isCurrent) {
            setCurrentServer(self);
            return true;
          }
          // Already current, so only the player is set. The retry finds m_seenBefore set and takes
          // the later path, which leaves things alone if the current player belongs to this
          // server.
          YVPlayer::setCurrentPlayer(player);
          retryLater();
          return false;
        }
      }
    } else if (!YVPlayer::currentPlayer()) {
      // With no stored and no current player, this server may take over only if it has players and
      // the first of all known players is not the device's own.
      const auto& all = YVPlayer::allPlayers();
      if (!YVPlayer::playersForServer(self).empty() && !all.empty() && all.front() && !all.front()->isMyself()) {
        if (!isCurrent) {
          setCurrentServer(self);
          return true;
        }
        // The current server has nothing to take over: it chooses its
        // player now rather than at the retry.
        if (chosen) {
          YVPlayer::setCurrentPlayer(chosen);
          return false;
        }
      }
    }
    // Only the current server retries, since the later path does nothing for the others.
    if (isCurrent) retryLater();
    return false;
  }

  if (!isCurrent) return false;
  // A current player on this server is kept, even if another one was stored or chosen.
  if (const auto current = YVPlayer::currentPlayer(); current && current->server() == self) return false;
  if (m_numplayers == 0) return false;
  // The stored player goes before the chosen one, provided it is on this server.
  if (stored) {
    if (const auto player = YVPlayer::findPlayer(*stored); player && player->server() == self) {
      YVPlayer::setCurrentPlayer(player);
      return false;
    }
  }
  if (chosen) YVPlayer::setCurrentPlayer(chosen);
  return false;
}

// Compares the fresh m_serverinfo with the stored record. Having no record, a different server_URL
// or a changed total each condemn the caches.
void YVServer::validateCache() {
  uint32_t verdict = kAllCachesInvalid;
  const Value stored = YVAppState::getAppStateForKey("serverinfo");
  if (stored.is_object()) {
    const auto storedURL = stringForKey(stored, "server_URL");
    verdict = storedURL && storedURL == stringForKey(m_serverinfo, "server_URL") ? 0 : kAllCachesInvalid;
    const auto storedScan = numberOf(stored, "lastscan");
    const auto scan = numberOf(m_serverinfo, "lastscan");
    // A missing scan time on either side, or a stored one of 0, decides nothing here.
    if (storedScan && *storedScan != 0 && scan && *scan < *storedScan) verdict = kAllCachesInvalid;
    for (const char* key : kLibraryTotals) {
      const Value* was = nonNullObjextForKey(stored, key);
      // A total the record never had is skipped, but one that was stored and is now missing
      // condemns the caches.
      if (!was) continue;
      const Value* is = nonNullObjextForKey(m_serverinfo, key);
      if (!is || descriptionOf(*was) != descriptionOf(*is)) verdict = kAllCachesInvalid;
    }
  }
  // Must come after the comparison, or the record would be compared with itself. The next status
  // is then measured against this one.
  YVAppState::addAppState(m_serverinfo, "serverinfo");
  if (verdict != 0) {
    // Adds to the bits already set, whereas flushCache(bits) replaces them.
    m_cacheInfo |= verdict;
    launchNotifications(YVServerEvents::kInvalidCacheBit);
  }
}

void YVServer::flushCache() { flushCache(kAllCachesInvalid); }

void YVServer::flushCache(uint32_t bits) {
  m_cacheInfo = bits;
  launchNotifications(YVServerEvents::kInvalidCacheBit);
}

// Only sets a flag, and only on the current server; the flush happens in updateServerCallback.
void YVServer::triggerFullRescan() {
  if (ModelContext::instance().servers().current().get() == this) m_doingFullRescan = true;
}

}  // namespace yarvo
