/*
 * Shows all servers and their players as one flat table and moves the selected players to the
 * server whose block is tapped. A row number first becomes a row code through codeOf, and the
 * cell, the height and the tap all work from that code. The server and player lookups pass the
 * same list and the same flag as codeOf, so a code leads back to the model object of its row. The
 * cell filling itself goes through the operation pair that cellOperations returns.
 */
#include "nowplaying/multiplayer/MPAVSelectServer.h"

#include "nowplaying/multiplayer/MPSelections.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "server/appstate/YVAppState.h"
#include "server/players/YVPlayer.h"
#include "server/YVServer.h"

namespace yarvo {

using namespace platform::ui;

namespace {

constexpr int kDoubleTopCap = 22;

// A code shorter than two numbers has no kind and yields -1, so callers can compare the result
// without checking the size first.
int32_t kindOf(const YVIndexPath& code) { return code.size() > 1 ? code[1] : -1; }

}  // namespace

MPAVSelectServer::MPAVSelectServer(const Value& selection, NPUIMultiPlayer* multiplayer)
    : MPPicker(selection, multiplayer) {
  setTitle(YVAppState::globalDictString("MUSICSOURCE", "Music Source"));
}

std::string MPAVSelectServer::headerText() const {
  // The current server's name is offered to the text, which does not use it.
  const auto server = YVServer::currentServer();
  return formatted(localized("Please select the Music Source you want to switch the selected player(s) to."),
                   {server ? server->name() : std::string()});
}

YVIndexPath MPAVSelectServer::codeOf(int row) { return YVServer::indexPath4Row(row, YVServer::allServers(), true); }

// The list and the flag must stay the same as in codeOf and numberOfRowsInSection; otherwise a tap
// would resolve to a different server than the row shows.
std::shared_ptr<YVServer> MPAVSelectServer::server4IndexPath(const YVIndexPath& code) const {
  return YVServer::server4IndexPath(code, YVServer::allServers(), true);
}

std::shared_ptr<YVPlayer> MPAVSelectServer::serverPlayer4IndexPath(const YVIndexPath& code) const {
  return YVServer::player4IndexPath(code, YVServer::allServers(), true);
}

std::optional<MPBase::CellOperations> MPAVSelectServer::cellOperations(const std::string& identifier) {
  // Only the server row kind is handled here. Other identifiers fall through to the base, which is
  // how the player and empty rows of this picker get their usual cells.
  if (identifier != kServerCellDouble) return MPBase::cellOperations(identifier);
  CellOperations ops;
  ops.create = [this](const std::string& id, const YVIndexPath& code) { return createServerCellDouble(id, code); };
  ops.configure = [this](Cell& cell, const YVIndexPath& code) { configureServerCellDouble(cell, code); };
  return ops;
}

std::shared_ptr<MPBase::Cell> MPAVSelectServer::createServerCellDouble(const std::string& identifier,
                                                                       const YVIndexPath&) {
  // The Subtitle style provides the second label that later takes the address.
  auto cell = makeCell(identifier, backgroundImage("MPserverhead_ohne_player.png", kDoubleTopCap),
                       TableViewCellStyle::Subtitle);
  // makeCell leaves the cell opaque and in the table's row colour, so both are overridden after it
  // returns.
  cell->setBackgroundColor(Color::clear());
  cell->setOpaque(false);
  styleLabel(*cell->textLabel(), Color::darkGray());
  if (Label* detail = cell->detailTextLabel()) detail->setTextColor(Color::darkGray());
  return cell;
}

void MPAVSelectServer::configureServerCellDouble(Cell& cell, const YVIndexPath& code) {
  if (code.size() < 2) return;
  const auto server = server4IndexPath(code);
  if (!server) return;
  cell.textLabel()->setText(server->name());
  if (Label* detail = cell.detailTextLabel()) detail->setText(server->urlIdentity());
  View* backdrop = cell.backgroundView();
  // A reused cell may carry the image of the other server kind, so the background is chosen again
  // on each fill. The image view is found by the tag makeCell gave it.
  if (auto* image = backdrop ? dynamic_cast<ImageView*>(backdrop->viewWithTag(MPTag::kBackground)) : nullptr) {
    image->setImage(backgroundImage(
        code[1] == YVRowCode::kServerWithoutPlayers ? "MPserverhead_ohne_player.png" : "MPserverhead.png", kDoubleTopCap));
  }
}

int MPAVSelectServer::numberOfRowsInSection(TableView&, int) {
  return YVServer::rowsInSelection(YVServer::allServers(), true);
}

std::shared_ptr<TableViewCell> MPAVSelectServer::cellForRowAtIndexPath(TableView& table, IndexPath indexPath) {
  const YVIndexPath code = codeOf(indexPath.row);
  const int32_t kind = kindOf(code);
  const char* identifier = kind == YVRowCode::kPlayer || kind == YVRowCode::kLastPlayer ? MPCell::kServerPlayer
                           : kind == YVRowCode::kServer || kind == YVRowCode::kServerWithoutPlayers
                               ? kServerCellDouble
                               : MPCell::kEmpty;
  return cellWithIdentifier(table, identifier, code);
}

double MPAVSelectServer::heightForRowAtIndexPath(TableView& table, IndexPath indexPath) {
  const YVIndexPath code = codeOf(indexPath.row);
  const int32_t kind = kindOf(code);
  // The length is tested before the kind, so a code of three or more numbers gets 53 points
  // whatever its second number is. Of the shorter codes, a server with players gets 48, one
  // without gets 52 and a closing row 13; the rest get 2, or 52 while the table is being edited.
  if (code.size() > 2) return 53;
  if (kind == YVRowCode::kServer) return serverHeaderHeight();
  if (kind == YVRowCode::kServerWithoutPlayers) return serverHeight();
  if (kind == YVRowCode::kClosing) return 13;
  return table.isEditing() ? 52 : 2;
}

void MPAVSelectServer::didSelectRowAtIndexPath(TableView&, IndexPath indexPath) {
  const auto target = server4IndexPath(codeOf(indexPath.row));
  if (target) {
    // Players already on the target are left alone. One without a server has nothing to leave and
    // is connected directly, while one on another server is told to drop over to the target.
    for (const auto& player : selectedPlayers(m_selections)) {
      const auto server = player->server();
      if (!server) {
        player->udapConnectTo(target);
      } else if (server != target) {
        player->dropTo(target);
      }
    }
  }
  // This runs even when the row belongs to no server, so such a tap moves nobody but still ends
  // the choice.
  finishChoice();
}

}  // namespace yarvo
