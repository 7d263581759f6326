/*
 * Converts between flat row numbers and index paths over an ordered list of groups. Counting, path
 * building and lookup share one block size, playerCount() + 2, so a change to it must reach both
 * functions that use it. Paths hold positions, not players, so a path fits only the list and
 * membership it was made from.
 */
#include "server/players/YVSyncedPlaylistRows.h"

#include "server/players/YVSyncedPlaylist.h"

namespace yarvo {

int32_t YVSyncedPlaylistRows::rowsInSelection(const Groups& groups) {
  int32_t rows = 1;
  for (const auto& group : groups) rows += group->playerCount() + 2;
  return rows;
}

YVIndexPath YVSyncedPlaylistRows::indexPath4Row(int32_t row, const Groups& groups) {
  int32_t first = 0;
  for (int32_t k = 0; k < static_cast<int32_t>(groups.size()); ++k) {
    const int32_t members = groups[static_cast<size_t>(k)]->playerCount();
    // With groups of 2 and 1 members, row 5 fails 5 < 4, first becomes 4, and 5 == 4 + 1 yields
    // the title of group 1.
    if (row < first + members + 2) {
      if (row == first) return {k, YVRowCode::kSpacer};
      if (row == first + 1) return {k, YVRowCode::kGroupTitle};
      const int32_t member = row - first - 2;
      return {k, member == members - 1 ? YVRowCode::kLastPlayer : YVRowCode::kPlayer, member};
    }
    first += members + 2;
  }
  return {YVRowCode::kPastEnd, YVRowCode::kClosing};
}

std::shared_ptr<YVPlayer> YVSyncedPlaylistRows::player4IndexPath(const YVIndexPath& path, const Groups& groups) {
  // The closing row's kPastEnd fails the upper bound here and so names no player.
  if (path.size() < 2 || path[0] < 0 || path[0] >= static_cast<int32_t>(groups.size())) return nullptr;
  const auto& group = groups[static_cast<size_t>(path[0])];
  if (path[1] == YVRowCode::kPlayer || path[1] == YVRowCode::kLastPlayer) {
    if (path.size() < 3) return nullptr;
    const auto members = group->players();
    if (path[2] < 0 || path[2] >= static_cast<int32_t>(members.size())) return nullptr;
    return members[static_cast<size_t>(path[2])];
  }
  if (path[1] == YVRowCode::kGroupTitle) return group->master();
  return nullptr;
}

bool YVSyncedPlaylistRows::lastPlayer4IndexPath(const YVIndexPath& path) {
  // A path without a member position, such as a title's, counts as last too.
  return path.size() < 3 || (path[1] & YVRowCode::kEndOfBlock) != 0;
}

}  // namespace yarvo
