#pragma once

#include <cstdint>
#include <memory>

#include "platform/foundation/Trackable.h"

namespace yarvo {

class YVPlayer;

// Player events: the bits of a registration mask.
namespace YVPlayerEvent {
inline constexpr uint32_t kCurrentPlayerChanged = 0x1;
inline constexpr uint32_t kPlayerAdded = 0x2;
inline constexpr uint32_t kPlayerRemoved = 0x4;
inline constexpr uint32_t kPlayerUpdated = 0x8;
inline constexpr uint32_t kPlayersReordered = 0x10;  // players changed server or a sync group changed
inline constexpr uint32_t kPlaylistChanged = 0x10000;
}  // namespace YVPlayerEvent

// The receiver of player events (YVPlayer::registerPlayerNotifier). Every
// operation does nothing unless overridden; a registrant overrides those of
// the bits it registers. Held weakly by the registry.
class PlayerAnnounce : public platform::Trackable {
 public:
  // 0x1: the new current player, null when there is none.
  virtual void announcePlayerChange(const std::shared_ptr<YVPlayer>& player) { (void)player; }
  // 0x2, 0x4, 0x8: the player concerned.
  virtual void announcePlayerAdded(const std::shared_ptr<YVPlayer>& player) { (void)player; }
  virtual void announcePlayerRemoved(const std::shared_ptr<YVPlayer>& player) { (void)player; }
  virtual void announcePlayerUpdated(const std::shared_ptr<YVPlayer>& player) { (void)player; }
  // 0x10.
  virtual void announcePlayersReordered() {}
  // 0x10000: the current player (class event) or the player that raised it.
  virtual void announcePlaylistChanged(const std::shared_ptr<YVPlayer>& player) { (void)player; }
};

}  // namespace yarvo
