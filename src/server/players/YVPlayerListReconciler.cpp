/*
 * Brings the registered players of one server in line with its latest status. The server's players
 * start out as candidates for removal, each one listed as connected is struck off, and the rest
 * are removed at the end. The absence of the device's own player is timed in the model context,
 * because its grace period spans several calls.
 */
#include "server/players/YVPlayerListReconciler.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/foundation/Scheduler.h"
#include "platform/foundation/ValueAccess.h"
#include "server/MacAddressText.h"
#include "server/ModelContext.h"
#include "server/appstate/YVAppState.h"
#include "server/players/YVPlayer.h"
#include "server/YVServer.h"

namespace yarvo {

namespace {

// When the device's own player was first missing from the current server's
// list; nothing while it is listed.
// A part of the model context.
struct OwnPlayerWatch {
  std::optional<double> missingSince;
};

std::optional<double>& ownPlayerMissingSince() { return ModelContext::instance().part<OwnPlayerWatch>().missingSince; }

bool namesOwnPlayer(const Value& entry) {
  const auto id = stringForKey(entry, "playerid");
  return id && canonicalMACText(*id).value_or(*id) == YVAppState::MAC();
}

}  // namespace

YVPlayerListReconciler::Outcome YVPlayerListReconciler::reconcile(const std::shared_ptr<YVServer>& server,
                                                                  const Value& status) {
  Outcome outcome;
  if (!server) return outcome;
  const bool isCurrent = server == YVServer::currentServer();
  // This vector holds its own shared pointers, so the players stay alive while removeFromPlayers
  // takes them out of the registry.
  std::vector<std::shared_ptr<YVPlayer>> candidates = YVPlayer::playersForServer(server);

  // Without a "players_loop" array nothing is struck off, and the server's players all count as
  // missing.
  if (const Value* loop = status.is_object() ? arrayForKey(status, "players_loop") : nullptr) {
    for (const Value& entry : *loop) {
      if (!entry.is_object() || !boolOf(nonNullObjextForKey(entry, "connected"))) continue;
      const auto player = YVPlayer::validateNewPlayer(entry, server);
      if (!player) {
        if (!isCurrent && namesOwnPlayer(entry)) outcome.ownPlayerRefused = true;
        continue;
      }
      if (isCurrent && player->isMyself()) ownPlayerMissingSince().reset();
      std::erase(candidates, player);
      if (!outcome.chosen) outcome.chosen = player;
    }
  }

  const double now = platform::Scheduler::main().now();
  for (const auto& missing : candidates) {
    if (isCurrent && missing->isMyself()) {
      auto& since = ownPlayerMissingSince();
      // First missing at 100 s, the player is kept at 130 s and removed by a status at 160 s,
      // since 60 is no longer below the grace period.
      if (!since) {
        since = now;
        continue;
      }
      if (now - *since < kOwnPlayerGrace) continue;
      since.reset();
    }
    missing->removeFromPlayers();
  }
  return outcome;
}

}  // namespace yarvo
