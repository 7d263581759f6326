// The server status of YVServer: handling one status dictionary, the
// capability queries, the library-cache verdict and the take-over of the
// current server when the user's player shows up.
#include <algorithm>
#include <cstdlib>

#include "platform/foundation/Scheduler.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/ValueAccess.h"
#include "server/ServerPlayerRegistry.h"
#include "server/YVAppState.h"
#include "server/YVServer.h"
#include "server/YVServerEvents.h"
#include "server/YVServerRegistry.h"

namespace yarvo {

namespace {

using Player = ServerPlayerRegistry::Player;

constexpr const char* kPrefsWord = "prefs:ignoredarticles,browseagelimit,noGenreFilter,PLUGIN_TRACKSTAT,audiodir";
constexpr const char* kPlayerPrefsWord = "playerprefs:playtrackalbum,digitalVolumeControl";

// The device's own player may be missing from the current server's list
// this long before it is removed.
constexpr double kOwnPlayerGrace = 60;
// A server that is not current is asked again for its status at most this
// often (its reply would otherwise ask again without end).
constexpr double kStatusReaskInterval = 1.0;
constexpr double kPlayerChoiceRetry = 20;

const char* const kLibraryTotals[] = {"info total albums", "info total artists", "info total genres",
                                      "info total songs"};

struct CapabilityQuery {
  const char* text;  // the query's words as they stand in ["can",%@,"?"]
  const char* words[2];
};
constexpr CapabilityQuery kGlobalSearchQuery{"\"globalsearch\",\"items\"", {"globalsearch", "items"}};
constexpr CapabilityQuery kPlaytrackalbumQuery{"\"playlist\",\"playtrackalbum\"", {"playlist", "playtrackalbum"}};

// Templates of the play-track-album command: %@ takes further command words
// (each with its leading comma), %d the track's index in its list.
constexpr const char* kPlaytrackalbumTemplate = "[\"playlist\",\"playtrackalbum\"%@,\"list_index:%d\"]";
constexpr const char* kPlaylistcontrolTemplate = "[\"playlistcontrol\",\"cmd:load\"%@,\"play_index:%d\"]";

// Class-wide: when the device's own player was first missing from the
// current server's player list.
std::optional<double> s_ownPlayerMissingSince;

double now() { return platform::Scheduler::main().now(); }

int32_t requestComet(YVServer& server, const Value& fragment, ServerStream::ReplyAction action) {
  ServerStream* stream = server.serverStream();
  return stream ? stream->requestCometCMD(fragment, std::move(action)) : -1;
}

std::optional<double> numberOf(const Value& dict, const char* key) {
  const Value* v = numericalForKey(dict, key);
  if (!v) return std::nullopt;
  if (v->is_string()) {
    const std::string& text = v->get_ref<const std::string&>();
    char* end = nullptr;
    const double d = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return std::nullopt;
    return d;
  }
  return v->is_boolean() ? (v->get<bool>() ? 1.0 : 0.0) : v->get<double>();
}

bool settingIsOn(const char* key) {
  const Value v = YVAppState::getAppStateForKey(key);
  return boolOf(&v);
}

std::vector<std::string> splitAtSpaces(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find(' ', start), text.size());
    if (end > start) parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

}  // namespace

Value YVServer::statusCommand() { return Value::array({"serverstatus", 0, 255, kPrefsWord, kPlayerPrefsWord}); }

int32_t YVServer::requestStatusUpdate() {
  return requestComet(*this, statusCommand(), platform::makeAction(this, &YVServer::updateServerCometCallback));
}

void YVServer::updateServerCometCallback(const Value& message) {
  if (const Value* data = nonNullObjextForKey(message, "data")) updateServerCallback(*data);
}

void YVServer::updateServer() {
  if (YVServerRegistry::current().get() == this)
    requestComet(*this, YVAppState::pluginStringsCommand(),
                 ServerStream::ReplyAction::unbound([](const Value& reply) { YVAppState::addGlobalDictComet(reply); }));
  for (const CapabilityQuery* query : {&kGlobalSearchQuery, &kPlaytrackalbumQuery}) {
    const Value fragment = Value::array({"can", query->words[0], query->words[1], "?"});
    const int32_t id = requestComet(*this, fragment, platform::makeAction(this, &YVServer::canCometCallback));
    if (id > 0) m_canQueries[std::to_string(id)] = query->text;
  }
}

void YVServer::canCometCallback(const Value& reply) {
  const Value* data = dictionaryForKey(reply, "data");
  const auto id = stringForKey(reply, "id");
  if (!data || !id) return;
  const auto query = m_canQueries.find(*id);
  if (query == m_canQueries.end()) return;
  const bool can = boolOf(nonNullObjextForKey(*data, "_can"));
  if (query->second == kGlobalSearchQuery.text) {
    m_capabilities.canGlobalsearch = can;
  } else if (query->second == kPlaytrackalbumQuery.text) {
    m_capabilities.playtrackalbumFormatString = can ? kPlaytrackalbumTemplate : kPlaylistcontrolTemplate;
  }
}

void YVServer::updateServerCallback(const Value& status) {
  if (!status.is_object()) return;
  const std::shared_ptr<YVServer> self = shared_from_this();
  const bool isCurrent = YVServerRegistry::current() == self;

  if (!m_hasSubscription) {
    m_hasSubscription = true;
    updateServer();
    launchNotifications(YVServerEvents::kStreamConnectedBit);
  }
  _checkAudioStream();

  ServerPlayerRegistry* players = playerRegistry();
  std::vector<Player> candidates = players ? players->playersForServer(*this) : std::vector<Player>{};

  if (!m_serverinfo.is_object()) m_serverinfo = Value{{"server_URL", urlIdentity()}};
  if (isCurrent) {
    for (const char* key : {"info total albums", "info total artists", "info total genres", "info total songs",
                            "lastscan"}) {
      const Value* v = nonNullObjextForKey(status, key);
      if (v && (v->is_number() || v->is_string())) m_serverinfo[key] = *v;
    }
    if (hasMyMusic()) {
      if (m_doingFullRescan && !boolOf(nonNullObjextForKey(status, "rescan"))) {
        m_doingFullRescan = false;
        flushCache();
      } else {
        validateCache();
      }
    }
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
  m_browseagelimit = ageLimit == 0 ? 100 : ageLimit;
  m_numplayers = intForKey(status, "player count");

  std::optional<std::string> chosen;
  if (players) {
    if (const Value* loop = arrayForKey(status, "players_loop")) {
      for (const Value& entry : *loop) {
        if (!entry.is_object() || !boolOf(nonNullObjextForKey(entry, "connected"))) continue;
        const auto player = players->validateNewPlayer(entry, self);
        if (player) {
          if (isCurrent && player->myself) s_ownPlayerMissingSince.reset();
          std::erase_if(candidates, [&](const Player& c) { return c.playerID == player->playerID; });
          if (!chosen) chosen = player->playerID;
        } else if (!isCurrent && now() - m_lastStatusReask >= kStatusReaskInterval) {
          // The device's own player, listed by a server that is not current.
          m_lastStatusReask = now();
          requestStatusUpdate();
        }
      }
    }
    for (const Player& missing : candidates) {
      if (isCurrent && missing.myself) {
        if (!s_ownPlayerMissingSince) {
          s_ownPlayerMissingSince = now();
          continue;
        }
        if (now() - *s_ownPlayerMissingSince < kOwnPlayerGrace) continue;
        s_ownPlayerMissingSince.reset();
      }
      players->removeFromPlayers(missing.playerID);
    }
  }

  switchServerIfNeeded(chosen);

  if (const Value* version = nonNullObjextForKey(status, "version"); version && version->is_string()) {
    const std::string& text = version->get_ref<const std::string&>();
    if (m_capabilities.version != text) m_capabilities.version = text;
    if (m_capabilities.canContextMenu == kNotLearnt && text.rfind("SN", 0) != 0)
      m_capabilities.canContextMenu = platform::compareVersionTexts(text, "7.4") < 0 ? 0 : kYes;
  }
  launchNotifications(YVServerEvents::kPlayersCheckNumberBit);
}

bool YVServer::switchServerIfNeeded(const std::optional<std::string>& chosenPlayerID) {
  ServerPlayerRegistry* players = playerRegistry();
  if (!players) return false;
  const std::shared_ptr<YVServer> self = shared_from_this();
  const bool isCurrent = YVServerRegistry::current() == self;
  const Value storedValue = YVAppState::getAppStateForKey("currentPlayer");
  const std::optional<std::string> stored =
      storedValue.is_string() ? std::optional<std::string>(storedValue.get<std::string>()) : std::nullopt;
  const auto retryLater = [&] {
    platform::Scheduler::main().performAfterCancellingPrevious(
        this, "switchServerIfNeeded", kPlayerChoiceRetry, [this, chosenPlayerID] { switchServerIfNeeded(chosenPlayerID); });
  };

  if (!m_seenBefore && !settingIsOn("connectLastServer")) {
    m_seenBefore = true;
    if (stored) {
      if (const auto player = players->findPlayer(*stored)) {
        if (player->myself) return false;
        if (player->server == self) {
          if (!isCurrent) {
            setCurrentServer(self);
            return true;
          }
          players->setCurrentPlayer(player->playerID);
          retryLater();
          return false;
        }
      }
    } else if (!players->currentPlayer() && !isCurrent) {
      // The current server itself has nothing to take over; it goes on to
      // the retry below, which chooses its player.
      const auto first = players->firstPlayer();
      if (!players->playersForServer(*this).empty() && first && !first->myself) {
        setCurrentServer(self);
        return true;
      }
    }
    if (isCurrent) retryLater();
    return false;
  }

  if (!isCurrent) return false;
  if (const auto current = players->currentPlayer(); current && current->server == self) return false;
  if (m_numplayers == 0) return false;
  if (stored) {
    if (const auto player = players->findPlayer(*stored); player && player->server == self) {
      players->setCurrentPlayer(player->playerID);
      return false;
    }
  }
  if (chosenPlayerID) players->setCurrentPlayer(*chosenPlayerID);
  return false;
}

void YVServer::validateCache() {
  uint32_t verdict = kAllCachesInvalid;
  const Value stored = YVAppState::getAppStateForKey("serverinfo");
  if (stored.is_object()) {
    const auto storedURL = stringForKey(stored, "server_URL");
    verdict = storedURL && storedURL == stringForKey(m_serverinfo, "server_URL") ? 0 : kAllCachesInvalid;
    const auto storedScan = numberOf(stored, "lastscan");
    const auto scan = numberOf(m_serverinfo, "lastscan");
    if (storedScan && *storedScan != 0 && scan && *scan < *storedScan) verdict = kAllCachesInvalid;
    for (const char* key : kLibraryTotals) {
      const Value* was = nonNullObjextForKey(stored, key);
      if (!was) continue;
      const Value* is = nonNullObjextForKey(m_serverinfo, key);
      if (!is || descriptionOf(*was) != descriptionOf(*is)) verdict = kAllCachesInvalid;
    }
  }
  YVAppState::addAppState(m_serverinfo, "serverinfo");
  if (verdict != 0) {
    m_cacheInfo |= verdict;
    launchNotifications(YVServerEvents::kInvalidCacheBit);
  }
}

void YVServer::flushCache() { flushCache(kAllCachesInvalid); }

void YVServer::flushCache(uint32_t bits) {
  m_cacheInfo = bits;
  launchNotifications(YVServerEvents::kInvalidCacheBit);
}

void YVServer::triggerFullRescan() {
  if (YVServerRegistry::current().get() == this) m_doingFullRescan = true;
}

}  // namespace yarvo
