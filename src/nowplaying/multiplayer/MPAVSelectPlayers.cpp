/*
 * Runs the checklist that picks which players follow a change of server. The constructor gathers
 * the servers that have players, and the row count, row codes and lookups are worked out from that
 * list, so a row number has meaning only against m_servers. Taps flip entries in m_selections
 * through willSelectRowAtIndexPath without the table selecting a row. dismissDone then reads those
 * entries, moves the players, switches the current server and player, and closes the picker.
 */
#include "nowplaying/multiplayer/MPAVSelectPlayers.h"

#include <string>
#include <utility>

#include "browse/ui/BVTableView.h"
#include "nowplaying/multiplayer/MPSelections.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Toolbar.h"
#include "server/appstate/YVAppState.h"
#include "server/players/YVPlayer.h"
#include "server/players/YVPlayerMoves.h"
#include "server/YVServer.h"
#include "server/players/YVSyncedPlaylist.h"

namespace yarvo {

using namespace platform::ui;

namespace {

// The second element of a row code tells the kind of row. A shorter code gives -1, which the
// callers treat as no known kind.
int32_t kindOf(const YVIndexPath& code) { return code.size() > 1 ? code[1] : -1; }

}  // namespace

MPAVSelectPlayers::MPAVSelectPlayers(const Value& selection, NPUIMultiPlayer* multiplayer,
                                     const std::shared_ptr<YVServer>& server, const std::shared_ptr<YVPlayer>& player)
    : MPPicker(selection, multiplayer), m_targetServer(server), m_targetPlayer(player) {
  for (const auto& candidate : YVServer::allServers()) {
    if (!YVPlayer::playersForServer(candidate).empty()) m_servers.push_back(candidate);
  }
  setTitle(YVAppState::globalDictString("MUSICSOURCE", "Music Source"));
}

std::string MPAVSelectPlayers::headerText() const {
  // The target is held weakly, so it may be gone by now; the text then carries an empty name.
  const auto server = targetServer();
  return formatted(localized("You are about to change the Music Source to %@. Please select any Players you want to "
                             "switch to that server, too."),
                   {server ? server->name() : std::string()});
}

void MPAVSelectPlayers::loadView() {
  MPBase::loadView();
  BVTableView& table = *tableView();
  table.setEditing(true, false);
  // A table in edit mode ignores taps on its rows unless this is set, and the check marks depend
  // on those taps.
  table.setAllowsSelectionDuringEditing(true);
  // The last rows stay clear of the toolbar.
  table.setContentInset(EdgeInsets{0, 0, 44, 0});
  m_toolBar = std::make_shared<Toolbar>(Rect(0, 372, 320, 44));
  m_toolBar->setTranslucent(true);
  m_toolBar->setTintColor(Color::rgb255(23, 59, 102));
  // The flexible top margin keeps the bar at the bottom edge when the view's height changes.
  m_toolBar->setAutoresizingMask(Autoresize::FlexibleTopMargin | Autoresize::FlexibleWidth);
  m_barSelect = std::make_shared<BarButtonItem>(Image::named("checkBar.png"), BarButtonItemStyle::Plain,
                                                ControlAction::make(static_cast<MPBase*>(this), "doSelectAll:", &MPBase::doSelectAll));
  m_barSelect->setAccessibilityLabel(localized("Select all players"));
  auto space = std::make_shared<BarButtonItem>(BarButtonSystemItem::FixedSpace);
  space->setWidth(2);
  m_barUnselect = std::make_shared<BarButtonItem>(
      Image::named("unCheckBar.png"), BarButtonItemStyle::Plain,
      ControlAction::make(static_cast<MPBase*>(this), "doUnselectAll:", &MPBase::doUnselectAll));
  m_barUnselect->setAccessibilityLabel(localized("Unselect all"));
  m_toolBar->setItems({m_barSelect, space, m_barUnselect,
                       std::make_shared<BarButtonItem>(BarButtonSystemItem::FlexibleSpace)});
  view()->addSubview(m_toolBar);
  // Must follow the creation of the buttons: before that m_barUnselect is null and the call does
  // nothing.
  checkToolbarItems();
}

YVIndexPath MPAVSelectPlayers::codeOf(int row) const { return YVServer::indexPath4Row(row, m_servers, true); }

std::shared_ptr<YVServer> MPAVSelectPlayers::server4IndexPath(const YVIndexPath& code) const {
  return YVServer::server4IndexPath(code, m_servers, true);
}

std::shared_ptr<YVPlayer> MPAVSelectPlayers::serverPlayer4IndexPath(const YVIndexPath& code) const {
  return YVServer::player4IndexPath(code, m_servers, true);
}

void MPAVSelectPlayers::configureServerCell(Cell& cell, const YVIndexPath& code) {
  MPBase::configureServerCell(cell, code);
  // Done after the base set-up, so that an accessory left by it does not show in this picker.
  if (View* accessory = cell.accessoryView()) accessory->setHidden(true);
  cell.setAccessoryType(TableViewCellAccessoryType::None);
}

bool MPAVSelectPlayers::isChecked(const std::string& playerID) const { return isSelectedIn(m_selections, playerID); }

bool MPAVSelectPlayers::setCheckedState(bool checked, const std::string& playerID) {
  // A selection that is not an object, such as null, is replaced by an empty one before it is
  // indexed by player ID.
  if (!m_selections.is_object()) m_selections = Value::object();
  // Unchecking stores false and keeps the key, so the presence of a key does not mean that the
  // player is checked.
  m_selections[playerID] = checked;
  return checked;
}

void MPAVSelectPlayers::checkToolbarItems() {
  if (m_barUnselect) m_barUnselect->setEnabled(hasSelectedBoolEntry(m_selections));
}

bool MPAVSelectPlayers::playerCellAtIndexPath(IndexPath indexPath) const {
  const int32_t kind = kindOf(codeOf(indexPath.row));
  // The sign is tested first because -1 has all its bits set and would pass the mask.
  return kind >= 0 && (kind & YVRowCode::kPlayer);
}

int MPAVSelectPlayers::numberOfRowsInSection(TableView&, int) { return YVServer::rowsInSelection(m_servers, true); }

std::shared_ptr<TableViewCell> MPAVSelectPlayers::cellForRowAtIndexPath(TableView& table, IndexPath indexPath) {
  const YVIndexPath code = codeOf(indexPath.row);
  const int32_t kind = kindOf(code);
  const char* identifier = kind == YVRowCode::kPlayer || kind == YVRowCode::kLastPlayer ? MPCell::kServerPlayer
                           : kind == YVRowCode::kServer || kind == YVRowCode::kServerWithoutPlayers
                               ? MPCell::kServer
                               : MPCell::kEmpty;
  return cellWithIdentifier(table, identifier, code);
}

double MPAVSelectPlayers::heightForRowAtIndexPath(TableView& table, IndexPath indexPath) {
  const YVIndexPath code = codeOf(indexPath.row);
  const int32_t kind = kindOf(code);
  // Codes of three or more elements belong to player rows, the same rule by which
  // willSelectRowAtIndexPath decides what can be checked.
  if (code.size() > 2) return 53;
  if (kind == YVRowCode::kServer || kind == YVRowCode::kServerWithoutPlayers) return serverHeight();
  if (kind == YVRowCode::kClosing) return 37;
  return table.isEditing() ? 37 : 2;
}

bool MPAVSelectPlayers::canEditRowAtIndexPath(TableView&, IndexPath indexPath) { return playerCellAtIndexPath(indexPath); }

bool MPAVSelectPlayers::shouldIndentWhileEditingRowAtIndexPath(TableView&, IndexPath indexPath) {
  return playerCellAtIndexPath(indexPath);
}

TableViewCellEditingStyle MPAVSelectPlayers::editingStyleForRowAtIndexPath(TableView&, IndexPath) {
  // The check mark is an image inside the cell, so the table's own delete and insert controls are
  // kept away.
  return TableViewCellEditingStyle::None;
}

// Works as the check mark's toggle: in edit mode it returns no index path on each way out, so the
// row does not become selected. A checked player has was = true, so false is stored and the
// unchecked image is shown.
std::optional<IndexPath> MPAVSelectPlayers::willSelectRowAtIndexPath(TableView& table, IndexPath indexPath) {
  if (!table.isEditing()) return indexPath;
  const YVIndexPath code = codeOf(indexPath.row);
  if (code.size() < 3) return std::nullopt;
  const auto player = serverPlayer4IndexPath(code);
  if (!player) return std::nullopt;
  const bool was = isChecked(player->playerID());
  setCheckedState(!was, player->playerID());
  // The table gives no cell for a row that is off screen; the stored state has already changed by
  // then, and just the image update is skipped.
  if (TableViewCell* cell = table.cellForRowAtIndexPath(indexPath)) {
    if (auto* check = dynamic_cast<ImageView*>(cell->contentView()->viewWithTag(MPTag::kCheck))) {
      check->setImage(was ? unCheckedImage() : checkedImage());
    }
  }
  checkToolbarItems();
  return std::nullopt;
}

void MPAVSelectPlayers::dismissDone() {
  // Locking once keeps the server alive through the moves. If it is already gone, no player is
  // moved, but the tapped player still becomes current and the picker closes.
  const auto target = targetServer();
  if (target) {
    // Members moving with their master re-join it on the target server.
    std::vector<std::pair<std::string, std::string>> rejoin;
    for (const auto& player : selectedPlayers(m_selections)) {
      const auto server = player->server();
      if (server == target) continue;
      // The group is read before the player is moved, while its present master can still be found.
      const auto group = player->syncedPlaylist();
      const auto master = group ? group->master() : nullptr;
      // With master A and member B both checked on another server, the pair (B, A) is noted; A
      // adds none, being its own master. If A is unchecked, B moves without re-joining.
      if (master && master != player && isSelectedIn(m_selections, master->playerID())) {
        rejoin.emplace_back(player->playerID(), master->playerID());
      }
      // A waiting player is pointed at the server, as the server picker does.
      if (server) {
        player->dropTo(target);
      } else {
        player->udapConnectTo(target);
      }
    }
    YVServer::setCurrentServer(target);
    // After the change of server, which drops every show-up command.
    for (const auto& [playerID, masterID] : rejoin) {
      YVPlayerMoves::addShowupCmd(YVPlayerMoves::kSyncPlayerToPlayerID, playerID, nullptr, Value(masterID));
    }
  }
  YVPlayer::setCurrentPlayer(m_targetPlayer);
  dismissMe();
}

}  // namespace yarvo
