// The controls in the rows of the Multi Player page: power, group play and
// pause, volume (slider, steps, the system volume of the device's own
// player), mute and Wake-on-LAN. Each finds its row through the table
// cell that holds it.
#include <cmath>

#include "browse/ui/BVTableCategories.h"
#include "browse/ui/BVTableView.h"
#include "nowplaying/NPUIMultiStateButton.h"
#include "nowplaying/NPUISlider.h"
#include "nowplaying/NowPlayingViewController.h"
#include "nowplaying/multiplayer/NPUIMultiPlayer.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/Slider.h"
#include "server/appstate/YVAppState.h"
#include "server/players/YVPlayer.h"
#include "server/players/YVPlayerCommands.h"
#include "server/YVServer.h"
#include "server/players/YVSyncedPlaylist.h"

namespace yarvo {

using namespace platform::ui;

namespace {

std::string text(const char* token, const char* fallback) { return YVAppState::globalDictString(token, fallback); }

}  // namespace

std::optional<YVIndexPath> NPUIMultiPlayer::codeForSubview(View* view, int section) const {
  if (!isViewLoaded() || !tableView()) return std::nullopt;
  TableViewCell* cell = cellForSubview(view);
  if (!cell) return std::nullopt;
  const auto indexPath = tableView()->indexPathForCell(cell);
  if (!indexPath || indexPath->section != section) return std::nullopt;
  return playerIndexForTableIndex(*indexPath);
}

std::shared_ptr<YVPlayer> NPUIMultiPlayer::player4Subview(View* view) const {
  const auto code = codeForSubview(view, 0);
  return code ? YVSyncedPlaylist::player4IndexPath(*code) : nullptr;
}

std::shared_ptr<YVServer> NPUIMultiPlayer::server4Subview(View* view) const {
  const auto code = codeForSubview(view, 2);
  return code ? YVServer::server4IndexPath(*code) : nullptr;
}

void NPUIMultiPlayer::doPower(Control* sender) {
  auto* button = dynamic_cast<NPUIMultiStateButton*>(sender);
  const auto player = player4Subview(sender);
  if (!button || !player) return;
  const bool on = button->mode() == "off";
  player->requestCMD(YVPlayerCommands::power(on));
  button->setSelected(on);
  const uint64_t traits = button->View::accessibilityTraits();
  button->setAccessibilityTraits(on ? traits | AccessibilityTrait::Selected : traits & ~AccessibilityTrait::Selected);
}

void NPUIMultiPlayer::doPlayPause(Control* sender) {
  auto* button = dynamic_cast<NPUIMultiStateButton*>(sender);
  const auto player = player4Subview(sender);  // the title row's main player
  if (!button || !player) return;
  const bool play = button->mode() == "play";
  player->requestCMD(play ? YVPlayerCommands::play() : YVPlayerCommands::pause());
  button->setAccessibilityLabel(play ? text("PAUSE", "Pause") : text("PLAY", "Play"));
}

void NPUIMultiPlayer::doMute(Control* sender) {
  auto* slider = dynamic_cast<NPUISlider*>(sender);
  const auto player = player4Subview(sender);
  if (!slider || !player) return;
  const auto server = YVServer::currentServer();
  const bool mute = player->mute() != YVSyncedFeatures::kOn && server && server->canMute();
  player->doMute(mute);
  slider->visualize(mute ? NPUISlider::kMuted : 0, player == YVPlayer::currentPlayer());
}

void NPUIMultiPlayer::doVolume(Control* sender) {
  auto* slider = dynamic_cast<Slider*>(sender);
  const auto player = player4Subview(sender);
  if (!slider || !player) return;
  player->doVolume(static_cast<float>(std::lround(slider->value())));
}

void NPUIMultiPlayer::cancelVolume(Control* sender) {
  auto* slider = dynamic_cast<Slider*>(sender);
  const auto player = player4Subview(sender);
  if (slider && player) slider->setValue(player->volume());
}

void NPUIMultiPlayer::doVolumeUp(Control* sender) { stepVolume(sender, true); }

void NPUIMultiPlayer::doVolumeDown(Control* sender) { stepVolume(sender, false); }

// One step while the button is held, then the next 0.2 s later.
void NPUIMultiPlayer::stepVolume(Control* sender, bool up) {
  if (!sender || !sender->isHighlighted()) return;
  const auto player = player4Subview(sender);
  if (!player) return;
  if (up) {
    player->doVolumeUp(kVolumeStep);
  } else {
    player->doVolumeDown(kVolumeStep);
  }
  std::weak_ptr<View> button = sender->shared_from_this();
  platform::Scheduler::main().performAfter(this, up ? "doVolumeUp:" : "doVolumeDown:", kStepRepeatSeconds,
                                           [this, button, up] {
                                             if (auto held = std::dynamic_pointer_cast<Control>(button.lock())) {
                                               stepVolume(held.get(), up);
                                             }
                                           });
}

void NPUIMultiPlayer::_doMPVolume(Control* sender) {
  auto* slider = dynamic_cast<Slider*>(sender);
  const auto player = player4Subview(sender);
  if (!slider || !player) return;
  // A control without a range has no value to send.
  if (slider->maximumValue() == 0) return;
  if (NowPlayingViewController* np = nowPlaying()) {
    const auto group = player->syncedPlaylist();
    const auto source = np->syncSource();
    if (player == YVPlayer::currentPlayer() || (group && source && source.get() == group.get())) {
      np->beginBlockVolumeUpdates();
    }
  }
  const double volume = slider->value() / slider->maximumValue() * 100;
  std::weak_ptr<YVPlayer> target = player;
  platform::Scheduler::main().performAfter(this, "doVolumeWithNumber:", 0, [target, volume] {
    if (const auto p = target.lock()) p->doVolumeWithNumber(Value(volume));
  });
}

void NPUIMultiPlayer::doSelectWol(Control* sender) {
  const auto server = sender && sender->tag() == MPTag::kHeaderWol ? YVServer::currentServer() : server4Subview(sender);
  if (server) server->doWOL(true);
}

}  // namespace yarvo
