#pragma once

#include <memory>

#include "platform/foundation/Value.h"

namespace yarvo {

class YVPlayer;
class YVServer;

// Where a server's status hands its player list to the player registry:
// every connected entry of "players_loop" is made or updated, and the
// server's players that the status no longer lists are removed (the
// device's own player on the current server only once it has been missing
// for 60 s, over two statuses at least). Main thread only.
class YVPlayerListReconciler final {
 public:
  struct Outcome {
    // The first player the status listed, for choosing the current player.
    std::shared_ptr<YVPlayer> chosen;
    // The status of a server that is not current named the device's own
    // player, which exists only for the current server: the server should
    // ask for its status again.
    bool ownPlayerRefused = false;
  };

  static constexpr double kOwnPlayerGrace = 60;

  static Outcome reconcile(const std::shared_ptr<YVServer>& server, const Value& status);

  YVPlayerListReconciler() = delete;
};

}  // namespace yarvo
