/*
 * Maps between the flat rows of a table and index paths, and from index paths back to servers and
 * players. Each call first filters the selection, then walks it or indexes into it, and nothing is
 * kept between calls. A path is therefore only meaningful with the same selection, the same flag
 * and unchanged player lists.
 */
#include "server/YVServerRows.h"

#include "server/players/YVPlayer.h"
#include "server/YVServer.h"

namespace yarvo {

namespace {

// Null entries are dropped too, so positions count the filtered list and can differ from those in
// the selection.
YVServerRows::Servers included(const YVServerRows::Servers& selection, bool withCurrentServer) {
  const auto current = YVServer::currentServer();
  YVServerRows::Servers out;
  for (const auto& server : selection) {
    if (server && (withCurrentServer || server != current)) out.push_back(server);
  }
  return out;
}

int32_t playerCount(const std::shared_ptr<YVServer>& server) {
  return static_cast<int32_t>(YVPlayer::playersForServer(server).size());
}

}  // namespace

int32_t YVServerRows::rowsInSelection(const Servers& selection, bool withCurrentServer) {
  // Starts at 1 for the row after all servers. Servers with 0 and 3 players give 1 + 1 + 5 = 7
  // rows.
  int32_t rows = 1;
  for (const auto& server : included(selection, withCurrentServer)) {
    const int32_t players = playerCount(server);
    rows += players == 0 ? 1 : players + 2;
  }
  return rows;
}

// Walks the servers block by block, with first as the row where the current block starts. The
// block size must match rowsInSelection, or the row count and the paths drift apart.
YVIndexPath YVServerRows::indexPath4Row(int32_t row, const Servers& selection, bool withCurrentServer) {
  int32_t first = 0;
  int32_t position = 0;
  for (const auto& server : included(selection, withCurrentServer)) {
    const int32_t players = playerCount(server);
    const int32_t block = players == 0 ? 1 : players + 2;
    if (row < first + block) {
      // With 3 players the block has 5 rows: offset 0 is the server, 1 and 2 are players, 3 is the
      // last player with index 2, and 4 is the closing row.
      const int32_t offset = row - first;
      if (offset == 0) return {position, players == 0 ? YVRowCode::kServerWithoutPlayers : YVRowCode::kServer};
      if (offset > players) return {position, YVRowCode::kClosing};
      return {position, offset == players ? YVRowCode::kLastPlayer : YVRowCode::kPlayer, offset - 1};
    }
    first += block;
    ++position;
  }
  return {YVRowCode::kPastEnd, YVRowCode::kSpacer};
}

std::shared_ptr<YVServer> YVServerRows::server4IndexPath(const YVIndexPath& path, const Servers& selection,
                                                         bool withCurrentServer) {
  if (path.size() < 2) return nullptr;
  const auto servers = included(selection, withCurrentServer);
  // The path of the row after all servers ends here too, as its first position is beyond any list.
  if (path[0] < 0 || path[0] >= static_cast<int32_t>(servers.size())) return nullptr;
  return servers[static_cast<size_t>(path[0])];
}

std::shared_ptr<YVPlayer> YVServerRows::player4IndexPath(const YVIndexPath& path, const Servers& selection,
                                                         bool withCurrentServer) {
  // Server and closing rows have only two positions, so they yield no player.
  if (path.size() < 3) return nullptr;
  const auto server = server4IndexPath(path, selection, withCurrentServer);
  if (!server) return nullptr;
  const auto players = YVPlayer::playersForServer(server);
  if (path[2] < 0 || path[2] >= static_cast<int32_t>(players.size())) return nullptr;
  return players[static_cast<size_t>(path[2])];
}

}  // namespace yarvo
