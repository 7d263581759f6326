#pragma once

#include <memory>
#include <string>

namespace yarvo {

class YVPlayer;

// The player a request is sent for: held weakly, so a reply for a player
// removed meanwhile passes none, with the id the command names. An empty
// reference sends a server command (an empty player id).
struct YVPlayerRef {
  std::weak_ptr<YVPlayer> player;
  std::string playerID;
};

}  // namespace yarvo
