/*
 * Lets the user choose the group that the selected players are to join. The constructor collects
 * the groups those players are in now, and the rows are worked out from that list, m_playlists. A
 * tap finds the group through the player on the tapped row, brings each selected player into it by
 * a route that depends on the player's server, and ends the picker.
 */
#include "nowplaying/multiplayer/MPAVSelectPlaylist.h"

#include <algorithm>

#include "nowplaying/multiplayer/MPSelections.h"
#include "server/appstate/YVAppState.h"
#include "server/players/YVPlayer.h"
#include "server/YVServer.h"
#include "server/players/YVSyncedPlaylist.h"

namespace yarvo {

using namespace platform::ui;

MPAVSelectPlaylist::MPAVSelectPlaylist(const Value& selection, NPUIMultiPlayer* multiplayer)
    : MPPicker(selection, multiplayer) {
  m_playlists.reserve(10);
  for (const auto& player : selectedPlayers(m_selections)) {
    const auto group = player->syncedPlaylist();
    // Players who share a group add it once, and a player without a group adds nothing: with A and
    // B in one group, C in another and D in none, the list holds two groups, in the order they are
    // met.
    if (group && std::find(m_playlists.begin(), m_playlists.end(), group) == m_playlists.end()) {
      m_playlists.push_back(group);
    }
  }
  setTitle(YVAppState::globalDictString("SYNCHRONIZE", "Synchronize"));
}

std::string MPAVSelectPlaylist::headerText() const {
  const auto server = YVServer::currentServer();
  return formatted(localized("Please select the Playlist/Player to sync to.\nNote: If you have selected players "
                             "currently connected to a different server, these will first be connected to %@."),
                   {server ? server->name() : std::string()});
}

YVIndexPath MPAVSelectPlaylist::codeOf(int row) const { return YVSyncedPlaylist::indexPath4Row(row, m_playlists); }

std::shared_ptr<YVPlayer> MPAVSelectPlaylist::serverPlayer4IndexPath(const YVIndexPath& code) const {
  return YVSyncedPlaylist::player4IndexPath(code, m_playlists);
}

std::shared_ptr<YVPlayer> MPAVSelectPlaylist::listPlayer4IndexPath(const YVIndexPath& code) const {
  return YVSyncedPlaylist::player4IndexPath(code, m_playlists);
}

int MPAVSelectPlaylist::numberOfRowsInSection(TableView&, int) {
  return YVSyncedPlaylist::rowsInSelection(m_playlists);
}

std::shared_ptr<TableViewCell> MPAVSelectPlaylist::cellForRowAtIndexPath(TableView& table, IndexPath indexPath) {
  const YVIndexPath code = codeOf(indexPath.row);
  // A code too short to hold a kind gives -1 and falls through to the empty cell.
  const int32_t kind = code.size() > 1 ? code[1] : -1;
  const char* identifier = kind == YVRowCode::kPlayer || kind == YVRowCode::kLastPlayer ? MPCell::kServerPlayer
                           : kind == YVRowCode::kGroupTitle                             ? MPCell::kSyncedList
                                                                                        : MPCell::kEmpty;
  return cellWithIdentifier(table, identifier, code);
}

double MPAVSelectPlaylist::heightForRowAtIndexPath(TableView&, IndexPath indexPath) {
  const YVIndexPath code = codeOf(indexPath.row);
  // Player rows have codes of three or more elements and are told apart by length before the kind
  // is looked at; what is neither a player nor a group title is a 2-point spacer.
  if (code.size() > 2) return 53;
  if (code.size() > 1 && code[1] == YVRowCode::kGroupTitle) return 24;
  return 2;
}

void MPAVSelectPlaylist::didSelectRowAtIndexPath(TableView&, IndexPath indexPath) {
  const auto rowPlayer = YVSyncedPlaylist::player4IndexPath(codeOf(indexPath.row), m_playlists);
  // A row that yields no player, or a player who has since left its group, gives null: nothing is
  // synced, yet the choice is still finished.
  const auto group = rowPlayer ? rowPlayer->syncedPlaylist() : nullptr;
  if (group) {
    const auto current = YVServer::currentServer();
    for (const auto& player : selectedPlayers(m_selections)) {
      const auto server = player->server();
      // The server decides the route: a player without one is fetched by udapGrab, one on another
      // server by grab, and one already on the current server is simply added.
      if (!server) {
        player->udapGrab(group);
      } else if (server != current) {
        player->grab(group);
      } else if (player->syncedPlaylist() != group) {
        group->addSyncedPlayer(player);
      }
    }
  }
  finishChoice();
}

}  // namespace yarvo
