#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "server/YVIndexPath.h"

namespace yarvo {

class YVPlayer;
class YVServer;

// The rows of the servers and their players in the multi-player table. A
// server with d players takes one row when d is 0 ([i, 4104]), else d + 2:
// [i, 8], [i, 2, j] per player (the last [i, 4098, j]) and [i, 4096]; one
// more row [2147483647, 0] follows all servers. i counts the servers of the
// selection, leaving out the current server unless asked for. Computed
// afresh from the server and player lists at each call. Main thread only.
class YVServerRows final {
 public:
  using Servers = std::vector<std::shared_ptr<YVServer>>;

  static int32_t rowsInSelection(const Servers& selection, bool withCurrentServer);
  static YVIndexPath indexPath4Row(int32_t row, const Servers& selection, bool withCurrentServer);
  // Null for a path of fewer than two positions or past the last server.
  static std::shared_ptr<YVServer> server4IndexPath(const YVIndexPath& path, const Servers& selection,
                                                    bool withCurrentServer);
  // Null for a path of fewer than three positions, no server, or a position
  // past the server's players.
  static std::shared_ptr<YVPlayer> player4IndexPath(const YVIndexPath& path, const Servers& selection,
                                                    bool withCurrentServer);

  YVServerRows() = delete;
};

}  // namespace yarvo
