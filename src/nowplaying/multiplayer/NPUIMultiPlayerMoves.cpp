// Dragging player rows on the Multi Player page: between the sync groups
// (regrouping), from other servers and from the waiting players into the
// current server (pulling), and onto other servers (moving). A drop is
// resolved against the model when the table reports it and handled 0.5 s
// later, once the table's own move animation has ended.
#include <algorithm>

#include "browse/ui/BVTableView.h"
#include "nowplaying/multiplayer/NPUIMultiPlayer.h"
#include "platform/foundation/Scheduler.h"
#include "server/players/YVPlayer.h"
#include "server/YVServer.h"
#include "server/players/YVSyncedPlaylist.h"

namespace yarvo {

using namespace platform::ui;

namespace {

using RowKey = NPUIMultiPlayer::Drop::RowKey;

int32_t kindOf(const YVIndexPath& code) { return code.size() > 1 ? code[1] : -1; }

bool isPlayerKind(int32_t kind) { return kind >= 0 && (kind & YVRowCode::kPlayer); }

std::shared_ptr<YVSyncedPlaylist> groupAt(int32_t index) {
  const auto& groups = YVSyncedPlaylist::allSyncedPlaylists();
  return index >= 0 && index < static_cast<int32_t>(groups.size()) ? groups[static_cast<size_t>(index)] : nullptr;
}

// The rows to delete from `shown` and to insert into `wanted` so that one
// becomes the other, keeping their longest common run of rows.
void difference(const std::vector<RowKey>& shown, const std::vector<RowKey>& wanted, std::vector<int>& deleted,
                std::vector<int>& inserted) {
  const size_t n = shown.size(), m = wanted.size();
  std::vector<std::vector<int>> common(n + 1, std::vector<int>(m + 1, 0));
  for (size_t i = n; i-- > 0;) {
    for (size_t j = m; j-- > 0;) {
      common[i][j] = shown[i] == wanted[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
    }
  }
  size_t i = 0, j = 0;
  while (i < n && j < m) {
    if (shown[i] == wanted[j]) {
      ++i;
      ++j;
    } else if (common[i + 1][j] >= common[i][j + 1]) {
      deleted.push_back(static_cast<int>(i++));
    } else {
      inserted.push_back(static_cast<int>(j++));
    }
  }
  while (i < n) deleted.push_back(static_cast<int>(i++));
  while (j < m) inserted.push_back(static_cast<int>(j++));
}

}  // namespace

std::vector<RowKey> NPUIMultiPlayer::groupRows() {
  std::vector<RowKey> rows;
  if (YVSyncedPlaylist::listExists()) {
    for (const auto& group : YVSyncedPlaylist::allSyncedPlaylists()) {
      rows.push_back({YVRowCode::kSpacer, group.get()});
      rows.push_back({YVRowCode::kGroupTitle, group.get()});
      for (const auto& member : group->players()) rows.push_back({YVRowCode::kPlayer, member.get()});
    }
  }
  rows.push_back({YVRowCode::kClosing, nullptr});
  return rows;
}

// ----------------------------------------------------------- the table

bool NPUIMultiPlayer::playerCellAtIndexPath(IndexPath indexPath) const {
  const auto code = playerIndexForTableIndex(indexPath);
  if (indexPath.section == 1) return code && YVPlayer::unconPlayer4IndexPath(*code) != nullptr;
  return code && code->size() >= 2 && isPlayerKind((*code)[1]);
}

bool NPUIMultiPlayer::canEditRowAtIndexPath(TableView&, IndexPath indexPath) { return playerCellAtIndexPath(indexPath); }

bool NPUIMultiPlayer::canMoveRowAtIndexPath(TableView&, IndexPath indexPath) { return playerCellAtIndexPath(indexPath); }

bool NPUIMultiPlayer::shouldIndentWhileEditingRowAtIndexPath(TableView&, IndexPath indexPath) {
  return playerCellAtIndexPath(indexPath);
}

TableViewCellEditingStyle NPUIMultiPlayer::editingStyleForRowAtIndexPath(TableView&, IndexPath) {
  return TableViewCellEditingStyle::None;
}

IndexPath NPUIMultiPlayer::targetIndexPathForMoveFromRowAtIndexPath(TableView& table, IndexPath from,
                                                                     IndexPath proposed) {
  if (from.section == 1 || proposed.section != 1) return proposed;
  if (from.section == 2) return {2, 0};
  return {0, std::max(0, table.numberOfRowsInSection(0) - 1)};
}

void NPUIMultiPlayer::moveRowAtIndexPath(TableView&, IndexPath from, IndexPath to) {
  const auto drop = resolveDrop(from, to);
  if (!drop) return;
  platform::Scheduler::main().performAfter(this, "doMoveRow:", kMoveDelay, [this, drop = *drop] { doMoveRow(drop); });
}

// ------------------------------------------------------------ resolving

std::optional<NPUIMultiPlayer::Drop> NPUIMultiPlayer::resolveDrop(IndexPath from, IndexPath to) const {
  if (from == to) return std::nullopt;
  Drop drop;
  drop.source = from;
  drop.destination = to;
  drop.reloads = reloadCount();
  drop.sourceCode = playerIndexForTableIndex(from).value_or(YVIndexPath{});
  // The model has not changed: the code names the row the dropped one was
  // placed next to (below it when dragged up, above it when dragged down).
  if (to.section == 0) drop.destinationCode = YVSyncedPlaylist::indexPath4Row(to.row);
  if (to.section == 2) drop.destinationCode = YVServer::indexPath4Row(to.row);

  // The server of the row above the destination, for drops into section 2.
  const auto serverAbove = [&to]() -> std::shared_ptr<YVServer> {
    return to.row == 0 ? nullptr : YVServer::server4IndexPath(YVServer::indexPath4Row(to.row - 1));
  };
  switch (from.section * 10 + to.section) {
    case 0:
      drop.kind = Drop::Kind::SyncPlayer;
      drop.player = YVSyncedPlaylist::player4IndexPath(drop.sourceCode);
      resolveRegroup(drop);
      break;
    case 2:
      drop.kind = Drop::Kind::DropPlayer;
      drop.player = YVSyncedPlaylist::player4IndexPath(drop.sourceCode);
      drop.server = serverAbove();
      break;
    case 10:
    case 20: {
      drop.kind = from.section == 1 ? Drop::Kind::GrabUdapPlayer : Drop::Kind::GrabPlayer;
      drop.player = from.section == 1 ? YVPlayer::unconPlayer4IndexPath(drop.sourceCode)
                                      : YVServer::player4IndexPath(drop.sourceCode);
      // Next to a member the player joins that member's group once it
      // shows up on the current server.
      if (isPlayerKind(kindOf(drop.destinationCode))) {
        const auto member = YVSyncedPlaylist::player4IndexPath(drop.destinationCode);
        if (member) drop.group = member->syncedPlaylist();
      }
      break;
    }
    case 12:
      drop.kind = Drop::Kind::MoveUdapPlayer;
      drop.player = YVPlayer::unconPlayer4IndexPath(drop.sourceCode);
      drop.server = serverAbove();
      break;
    case 22:
      drop.kind = Drop::Kind::MovePlayer;
      drop.player = YVServer::player4IndexPath(drop.sourceCode);
      drop.server = from.row > to.row && to.row != 0 ? serverAbove() : YVServer::server4IndexPath(drop.destinationCode);
      break;
    default:
      // Among the waiting players, nothing changes.
      return std::nullopt;
  }
  return drop;
}

// Where a player dragged within the current server's groups goes: into
// the group of the row it was dropped at, or into a group of its own
// placed where it was dropped.
void NPUIMultiPlayer::resolveRegroup(Drop& drop) const {
  const auto player = drop.player.lock();
  if (!player) return;
  const int F = drop.source.row, T = drop.destination.row;
  const int32_t a = drop.destinationCode.empty() ? -1 : drop.destinationCode[0];
  const int32_t k = kindOf(drop.destinationCode);
  auto joinRowGroup = [&drop] {
    const auto rowPlayer = YVSyncedPlaylist::player4IndexPath(drop.destinationCode);
    drop.group = rowPlayer ? rowPlayer->syncedPlaylist() : nullptr;
  };
  if (F > T) {
    if (k == YVRowCode::kGroupTitle || k == YVRowCode::kSpacer) {
      drop.ownGroup = true;
      drop.beforeGroup = groupAt(a);
    } else {
      joinRowGroup();
    }
  } else if (k == YVRowCode::kLastPlayer) {
    drop.ownGroup = true;
    drop.beforeGroup = groupAt(a + 1);
  } else if (k == YVRowCode::kClosing) {
    drop.ownGroup = true;
  } else if (k == YVRowCode::kSpacer) {
    drop.ownGroup = true;
    drop.beforeGroup = groupAt(a);
  } else {
    joinRowGroup();
  }
  // What the table shows now: the model's rows with the dragged one moved.
  drop.arrangement = groupRows();
  if (F >= 0 && F < static_cast<int>(drop.arrangement.size()) && T >= 0 &&
      T < static_cast<int>(drop.arrangement.size())) {
    const RowKey moved = drop.arrangement[static_cast<size_t>(F)];
    drop.arrangement.erase(drop.arrangement.begin() + F);
    drop.arrangement.insert(drop.arrangement.begin() + T, moved);
  }
}

// ------------------------------------------------------------- handling

void NPUIMultiPlayer::doMoveRow(const Drop& drop) {
  if (!isViewLoaded() || !tableView()) return;
  const auto player = drop.player.lock();
  if (drop.kind == Drop::Kind::SyncPlayer) {
    if (player) {
      doSyncPlayer(drop);
    } else {
      reloadTableData();
    }
    return;
  }
  const auto server = drop.server.lock();
  const bool toServer = drop.kind == Drop::Kind::DropPlayer || drop.kind == Drop::Kind::MoveUdapPlayer ||
                        drop.kind == Drop::Kind::MovePlayer;
  if (!player || (toServer && !server)) {
    // The rows and the model agree again.
    reloadTableData();
    return;
  }
  restoreDraggedRow(drop);
  switch (drop.kind) {
    case Drop::Kind::GrabPlayer:
      player->grab(drop.group.lock());
      break;
    case Drop::Kind::GrabUdapPlayer:
      player->udapGrab(drop.group.lock());
      break;
    case Drop::Kind::DropPlayer:
    case Drop::Kind::MovePlayer:
      prepareMove(player, server, false);
      break;
    case Drop::Kind::MoveUdapPlayer:
      prepareMove(player, server, true);
      break;
    default:
      break;
  }
}

// The other drops change the model only when the servers report it: the
// dragged row goes back where it came from.
void NPUIMultiPlayer::restoreDraggedRow(const Drop& drop) {
  if (reloadCount() != drop.reloads) return;  // the table shows the model's rows already
  BVTableView& table = *tableView();
  table.beginUpdates();
  table.deleteRowsAtIndexPaths({drop.destination}, TableViewRowAnimation::Fade);
  table.insertRowsAtIndexPaths({drop.source}, TableViewRowAnimation::Fade);
  table.endUpdates();
}

void NPUIMultiPlayer::doSyncPlayer(const Drop& drop) {
  const auto player = drop.player.lock();
  BVTableView& table = *tableView();
  const std::vector<RowKey> shown = reloadCount() == drop.reloads ? drop.arrangement : groupRows();
  table.beginUpdates();
  const auto source = player->syncedPlaylist();
  if (drop.ownGroup) {
    if (source && source->playerCount() > 1) source->unSyncPlayer(player);
    if (const auto own = player->syncedPlaylist()) {
      const auto& groups = YVSyncedPlaylist::allSyncedPlaylists();
      const auto at = [&groups](const std::shared_ptr<YVSyncedPlaylist>& g) {
        return static_cast<int32_t>(std::find(groups.begin(), groups.end(), g) - groups.begin());
      };
      const auto before = drop.beforeGroup.lock();
      const int32_t ownAt = at(own);
      int32_t index = static_cast<int32_t>(groups.size()) - 1;
      if (before == own) {
        index = ownAt;
      } else if (before && at(before) < static_cast<int32_t>(groups.size())) {
        index = at(before) - (ownAt < at(before) ? 1 : 0);
      }
      if (index != ownAt) own->unSyncPlayer(player, index);
    }
  } else if (const auto group = drop.group.lock(); group && group != source) {
    group->addSyncedPlayer(player);
  }
  std::vector<int> deleted, inserted;
  difference(shown, groupRows(), deleted, inserted);
  std::vector<IndexPath> deletedRows, insertedRows;
  for (const int row : deleted) deletedRows.push_back({0, row});
  for (const int row : inserted) insertedRows.push_back({0, row});
  if (!deletedRows.empty()) table.deleteRowsAtIndexPaths(deletedRows, TableViewRowAnimation::Top);
  if (!insertedRows.empty()) table.insertRowsAtIndexPaths(insertedRows, TableViewRowAnimation::Top);
  table.endUpdates();
  for (const IndexPath& indexPath : table.indexPathsForVisibleRows()) {
    TableViewCell* cell = table.cellForRowAtIndexPath(indexPath);
    if (!cell) continue;
    if (cell->reuseIdentifier() == MPCell::kPlayer || cell->reuseIdentifier() == MPCell::kEmpty) {
      configureCell(*cell, indexPath);
    }
  }
}

}  // namespace yarvo
