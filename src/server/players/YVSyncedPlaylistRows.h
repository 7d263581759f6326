#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "server/YVIndexPath.h"

namespace yarvo {

class YVPlayer;
class YVSyncedPlaylist;

// The rows of the sync groups in the multi-player table. Group k with n
// members takes n + 2 rows from its first row b: (k, 0) the spacer above
// it, (k, 1) its title, then (k, 2, i) per member i, the last with 4098;
// one closing row (2147483647, 4096) follows all groups. Computed afresh at
// each call. Main thread only.
class YVSyncedPlaylistRows final {
 public:
  using Groups = std::vector<std::shared_ptr<YVSyncedPlaylist>>;

  static int32_t rowsInSelection(const Groups& groups);
  static YVIndexPath indexPath4Row(int32_t row, const Groups& groups);
  // The member of a member row, the master of a title row, else null.
  static std::shared_ptr<YVPlayer> player4IndexPath(const YVIndexPath& path, const Groups& groups);
  static bool lastPlayer4IndexPath(const YVIndexPath& path);

  YVSyncedPlaylistRows() = delete;
};

}  // namespace yarvo
