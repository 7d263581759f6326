#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Value.h"

namespace yarvo::tools {

// The value of the "key:value" word of the key among a command's words, or
// nothing.
std::optional<std::string> commandParameter(const Value& words, const std::string& key);

// The server menus of the fake server: the home-menu items it pushes on
// the "menustatus" subscription (and answers to the menu query), and the
// menus those items open: radio stations to play, a text page, a reply
// without rows, player settings with switches and choices, audio settings
// with sliders and text entries, artwork rows, two-line rows with links, a
// big picture, a set-up window, a search, an item that claims to be one of
// the application's own screens, the favourites (with a folder of more),
// and the context menus of items (typed, an older server's, a playlist
// entry's), and the home item of the podcast tree (its levels are
// FakeRadios'). The same every run.
class FakeMenus {
 public:
  // The first push of the subscription for the player.
  Value statusPush(const std::string& playerId) const;
  // The reply data of a menu command (the command words, start and count
  // first, then "key:value" words); nothing for other commands.
  std::optional<Value> answer(const Value& words) const;

 private:
  static Value homeItems();
};

}  // namespace yarvo::tools
