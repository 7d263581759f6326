#pragma once

#include <optional>

#include "platform/foundation/Value.h"

namespace yarvo::tools {

// The fake server's internet radio and its service trees: the "radios" and
// "music_services" lists (one service with an icon of the server, one
// search service), and the trees the services and "podcast" publish
// through "<service> items" (levels with links, audio items, a search, a
// playlist, a text entry), searched by "search:". The same every run.
class FakeRadios {
 public:
  // The reply data of a radio or service command (the command words, start
  // and count first, then "key:value" words); nothing for other commands.
  std::optional<Value> answer(const Value& words) const;
};

}  // namespace yarvo::tools
