#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

namespace yarvo {

class YVPlayer;

// Selections of the multi-player views: a dictionary from player id to a
// boolean. A player counts as selected only when its entry is true.

// Whether some entry is a boolean (or a number, as booleans are stored by
// older state) that is true.
bool hasSelectedBoolEntry(const Value& selections);
// Whether the player's entry is true.
bool isSelectedIn(const Value& selections, const std::string& playerID);
// The registered players whose entries are true, in the dictionary's key
// order; ids of players no longer registered are left out.
std::vector<std::shared_ptr<YVPlayer>> selectedPlayers(const Value& selections);

}  // namespace yarvo
