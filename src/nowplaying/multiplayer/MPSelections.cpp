/*
 * Reads selection dictionaries leniently: anything but an object counts as no selection, and an
 * entry that is neither boolean nor number counts as not selected.
 */
#include "nowplaying/multiplayer/MPSelections.h"

#include "platform/foundation/ValueAccess.h"
#include "server/players/YVPlayer.h"

namespace yarvo {

bool hasSelectedBoolEntry(const Value& selections) {
  if (!selections.is_object()) return false;
  for (const auto& [id, value] : selections.items()) {
    // The type is tested before boolOf is asked, so an entry such as the string "1" is not
    // counted, whatever boolOf would make of it.
    if ((value.is_boolean() || value.is_number()) && boolOf(&value)) return true;
  }
  return false;
}

bool isSelectedIn(const Value& selections, const std::string& playerID) {
  if (!selections.is_object()) return false;
  const auto it = selections.find(playerID);
  return it != selections.end() && (it->is_boolean() || it->is_number()) && boolOf(&*it);
}

std::vector<std::shared_ptr<YVPlayer>> selectedPlayers(const Value& selections) {
  std::vector<std::shared_ptr<YVPlayer>> out;
  if (!selections.is_object()) return out;
  for (const auto& [id, value] : selections.items()) {
    if (!isSelectedIn(selections, id)) continue;
    if (auto player = YVPlayer::findPlayer(id)) out.push_back(std::move(player));
  }
  return out;
}

}  // namespace yarvo
