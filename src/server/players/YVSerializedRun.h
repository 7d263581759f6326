#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/foundation/Value.h"
#include "server/connection/YVRequestActions.h"

namespace yarvo {

class YVPlayer;

// Serialized command runs: each command of a run is sent only after the
// server answered the one before, on one persistent request that the run
// owns. The model context's table of runs is keyed by the server and the message
// id in flight. A run ends after the reply to its last command, at its
// first error, or when its player goes away. The caller's actions are held
// weakly. Main thread only.
class YVSerializedRun {
 public:
  // Sends the first command; answers its message id, or -1 when no request
  // could be made (nothing is sent then).
  static int32_t start(YVPlayer& player, const std::vector<Value>& fragments, YVResultAction action,
                       YVErrorAction error);
  // Drops every run of the player, cancelling their requests.
  static void dropRunsOf(const YVPlayer* player);
  // Runs in flight.
  static size_t count();

  YVSerializedRun() = delete;
};

}  // namespace yarvo
