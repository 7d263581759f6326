// Now Playing's handlers: how each observed change shows on the screen.
// Each gets the current player P (or null); the "main" handlers read the
// main player, the "sync" ones the sync source.
#include <algorithm>

#include "nowplaying/NPPageCalls.h"
#include "nowplaying/NPPowerImages.h"
#include "nowplaying/NPTimeText.h"
#include "nowplaying/NowPlayingViewController.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/ui/Localized.h"
#include "server/appstate/YVAppState.h"
#include "server/players/YVPlayer.h"
#include "server/players/YVSyncedPlaylist.h"

namespace yarvo {

using namespace platform::ui;

namespace {

constexpr double kLandscapeWidth = 480;

std::string text(const char* token, const char* fallback) { return YVAppState::globalDictString(token, fallback); }

}  // namespace

// A group counts as shown when the synced controls are on and it has more than one member. A group
// of one is presented as its single player, so the name, the power icon and the power label all
// depend on this test.
bool NowPlayingViewController::groupShown(const std::shared_ptr<YVPlayer>& player) const {
  if (!player || !m_useSyncedControls) return false;
  const auto group = player->syncedPlaylist();
  return group && group->playerCount() > 1;
}

// The sync source's level wins when there is one, matching update_volume, which reads the same
// source. No player gives 0.
int32_t NowPlayingViewController::volumeFeatureLevel(const std::shared_ptr<YVPlayer>& player) const {
  if (!player) return 0;
  const auto source = syncSource();
  return source ? source->volumeFeatureLevel() : player->volumeFeatureLevel();
}

std::string NowPlayingViewController::powerTargetName(const std::shared_ptr<YVPlayer>& player) const {
  if (groupShown(player)) return localizedString("Group of Players");
  return player ? player->name() : std::string();
}

void NowPlayingViewController::update_name(const std::shared_ptr<YVPlayer>& player, const Change*) {
  std::string name;
  if (groupShown(player)) {
    std::string names;
    // Members without a name are skipped, and the separator goes in once something has been
    // written. "Kitchen", "" and "Bath" give "Group (Kitchen, Bath)"; with no names at all the
    // plain group label avoids empty parentheses.
    for (const auto& member : player->syncedPlaylist()->players()) {
      if (member->name().empty()) continue;
      if (!names.empty()) names += ", ";
      names += member->name();
    }
    name = names.empty() ? localizedString("Group of Players")
                         : fillPlaceholders(localizedString("Group (%@)"), {names});
  } else if (player && !player->name().empty()) {
    name = player->name();
  } else {
    name = text("NO_PLAYER_FOUND", "no player connected");
  }
  m_ui.playerName->setText(name);
}

void NowPlayingViewController::update_playlist_cur_index(const std::shared_ptr<YVPlayer>& player, const Change*) {
  if (!player) {
    m_ui.lNumTracks->setText("");
    return;
  }
  const int32_t tracks = player->playlist_tracks();
  const int32_t index = player->playlist_cur_index();
  // The index counts from zero and the text from one: index 4 of 12 tracks reads "5 of 12". An
  // empty playlist reads "0 of 0" whatever the index holds.
  m_ui.lNumTracks->setText(
      platform::formatText("%d %s %d", tracks != 0 ? index + 1 : 0, text("OUT_OF", "of").c_str(), tracks));
  if (auto* playlist = playlistCalls()) playlist->updateCurrentTrack(index);
}

void NowPlayingViewController::update_playlist_tracks(const std::shared_ptr<YVPlayer>& player, const Change* change) {
  // The track count is part of the index text, so the index handler redraws it, and also blanks it
  // when there is no player.
  update_playlist_cur_index(player, change);
  if (!player) return;
  if (auto* playlist = playlistCalls()) playlist->checkPlaylistWithTimestamp(player->timestamp(), player->playlist_tracks());
}

void NowPlayingViewController::update_timestamp(const std::shared_ptr<YVPlayer>& player, const Change*) {
  if (!player || player != YVPlayer::currentPlayer()) return;
  if (auto* playlist = playlistCalls()) playlist->checkPlaylistWithTimestamp(player->timestamp(), player->playlist_tracks());
}

// Zero duration is taken out first because it is the divisor. Otherwise the width is the time's
// share of 480: time 60 of duration 240 gives 480 / 240 * 60 = 120. A negative time is held at
// zero.
void NowPlayingViewController::setLandscapeBar(int32_t time, int32_t duration) {
  // Held to the bar's length: a time beyond the duration fills it.
  const double width = duration == 0 ? 0.0 : std::clamp(kLandscapeWidth / duration * time, 0.0, kLandscapeWidth);
  m_ui.landscapeBar->setFrame(Rect(0, NPMainWindow::kLandscapeOverlayHeight - 1, width, 1));
}

void NowPlayingViewController::update_duration(const std::shared_ptr<YVPlayer>& player, const Change*) {
  const int32_t duration = player ? player->duration() : 0;
  m_ui.progressSlider->setMaximumValue(duration);
  // The bar's width depends on both values, so a new duration redraws it even while the time
  // stands still.
  setLandscapeBar(player ? player->time() : 0, duration);
  m_ui.duration->setText(player ? formatPlayTime(duration) : "");
}

void NowPlayingViewController::update_time(const std::shared_ptr<YVPlayer>&, const Change*) {
  // The passed player is ignored: with a group the time may belong to another player, the main
  // one, on which the "time" key is observed.
  const auto main = mainPlayer();
  const int32_t time = main ? main->time() : 0;
  // While the finger is on the seek slider, it shows the finger's place.
  if (!m_ui.progressSlider->isTracking()) m_ui.progressSlider->setValue(time, true);
  setLandscapeBar(time, main ? main->duration() : 0);
  m_ui.elapsed->setText(main ? formatPlayTime(time) : "");
}

// The buttons show what a press will do, not what the player is doing: mode "play" shows "pause".
// Other modes, and no main player, show "play".
void NowPlayingViewController::update_mode(const std::shared_ptr<YVPlayer>&, const Change*) {
  const auto main = mainPlayer();
  const bool playing = main && main->mode() == "play";
  const std::string shown = playing ? "pause" : "play";
  const std::string label = playing ? text("PAUSE", "Pause") : text("PLAY", "Play");
  for (NPUIMultiStateButton* button : {m_ui.modeButton.get(), m_ui.landscapeMode.get()}) {
    button->setAccessibilityLabel(label, Value(shown));
    button->setMode(Value(shown));
    button->setAccessibilityLabel(label);
  }
}

void NowPlayingViewController::update_rating(const std::shared_ptr<YVPlayer>& player, const Change*) {
  m_ui.ratingStars->setValue(player ? player->rating() : 0);
}

void NowPlayingViewController::update_useTrackStat(const std::shared_ptr<YVPlayer>& player, const Change*) {
  // The stars need a visible progress overlay as well as the player's setting. The overlay's state
  // is read here but not observed, so this handler has to run again after the overlay is shown or
  // hidden.
  const bool shown = player && player->useTrackStat() && !m_ui.progressOverlay->isHidden();
  m_ui.ratingOverlay->setHidden(!shown);
}

// Four keys end here: the plain value and the custom record of both buttons. Whichever changes,
// the button is worked out afresh, and a custom record takes precedence over the numeric value.
void NowPlayingViewController::updateRepeatShuffle(NPRepeatShuffle::Button which,
                                                   const std::shared_ptr<YVPlayer>& player) {
  if (!player) return;
  const bool repeat = which == NPRepeatShuffle::Button::Repeat;
  NPUIMultiStateButton& button = repeat ? *m_ui.repeatButton : *m_ui.shuffleButton;
  const Value& custom = repeat ? player->useCustomRepeat() : player->useCustomShuffle();
  const int32_t value = repeat ? player->repeat() : player->shuffle();
  std::optional<std::string> label;
  if (!custom.is_null()) {
    customRepeatShuffle(custom, which);
    label = stringForKey(custom, "tooltip");
  } else if (const auto mode = NPRepeatShuffle::modeForValue(which, value)) {
    // A value without a known mode skips this, and the button keeps the mode it had.
    button.setMode(Value(*mode));
  }
  // The standard label fills in when there is no custom record or its tooltip is missing. If there
  // is no standard label either, the old one stays.
  if (!label) label = NPRepeatShuffle::labelForValue(which, value);
  if (label) button.setAccessibilityLabel(*label);
  postAccessibilityNotification(AccessibilityNotification::LayoutChanged);
}

void NowPlayingViewController::update_repeat(const std::shared_ptr<YVPlayer>& player, const Change*) {
  updateRepeatShuffle(NPRepeatShuffle::Button::Repeat, player);
}

void NowPlayingViewController::update_shuffle(const std::shared_ptr<YVPlayer>& player, const Change*) {
  updateRepeatShuffle(NPRepeatShuffle::Button::Shuffle, player);
}

void NowPlayingViewController::update_volume(const std::shared_ptr<YVPlayer>&, const Change*) {
  const auto source = syncSource();
  // The finger's place wins while it is on the slider.
  if (!m_ui.volumeControl->isTracking()) m_ui.volumeControl->setValue(source ? source->volume() : 0, true);
}

void NowPlayingViewController::update_digitalVolumeControl(const std::shared_ptr<YVPlayer>& player, const Change*) {
  m_ui.volumeControl->setEnabled(volumeFeatureLevel(player) == YVSyncedFeatures::kPreciseVolume);
}

// Three cases: precise volume gives a live slider, no volume gives a visible but disabled slider,
// and other levels swap the slider for the up and down controls with their ramp.
void NowPlayingViewController::update_volFeatures(const std::shared_ptr<YVPlayer>& player, const Change*) {
  const int32_t level = volumeFeatureLevel(player);
  const bool steps = level != YVSyncedFeatures::kPreciseVolume && level != YVSyncedFeatures::kNoVolume;
  m_ui.volumeControl->setHidden(steps);
  m_ui.volumeUpControl->setHidden(!steps);
  m_ui.volumeDownControl->setHidden(!steps);
  m_ui.volumeRamp->setHidden(!steps);
  if (steps) return;
  const bool precise = level == YVSyncedFeatures::kPreciseVolume;
  m_ui.volumeControl->setEnabled(precise);
  const auto source = syncSource();
  // Without precise volume the disabled slider rests at 0 rather than at the last known level.
  m_ui.volumeControl->setValue(precise && source ? source->volume() : 0);
}

void NowPlayingViewController::update_mute(const std::shared_ptr<YVPlayer>&, const Change*) {
  const auto source = syncSource();
  m_ui.volumeControl->visualize(source ? source->mute() : YVSyncedFeatures::kOff);
}

void NowPlayingViewController::update_power(const std::shared_ptr<YVPlayer>& player, const Change*) {
  NPUIMultiStateButton& button = *m_ui.powerButton;
  if (!player) {
    button.setEnabled(false);
    button.setMode("off");
    return;
  }
  const bool group = groupShown(player);
  // The word "group" takes the place of the model name, so when a group starts or stops being
  // shown the cached name differs and new images are set up, even though the player is the same.
  const std::string model = group ? "group" : player->model();
  // The states are rebuilt when the icon name changes; ordinary power changes just switch the mode
  // below. They have to be in place before setMode picks one.
  if (model != m_powerIconName) {
    const auto power = ControlAction::make(this, "doPower:", &NowPlayingViewController::doPower);
    const auto images = NPPowerImages::forModel(model);
    button.addStateWithMode("off", power, images.off);
    button.addStateWithMode("on", power, images.on);
    button.addStateWithMode("undef", power, NPPowerImages::mixed(group));
    m_powerIconName = model;
  }
  button.setEnabled(m_useSyncedControls || player->isplayer());
  const auto source = syncSource();
  const int32_t state = source ? source->power() : YVSyncedFeatures::kOff;
  const char* mode = state == YVSyncedFeatures::kMixed ? "undef" : state == YVSyncedFeatures::kOn ? "on" : "off";
  button.setMode(mode);
  // The mixed state counts as on, so the label offers to turn the group off.
  const bool on = state == YVSyncedFeatures::kMixed || state == YVSyncedFeatures::kOn;
  setPowerAccessibility(on);
}

// Puts the target's name into the text: "Turn Off %@" with "Kitchen" gives "Turn Off Kitchen". The
// name is part of the comparison below, so a different target gets through even if the power state
// is unchanged.
void NowPlayingViewController::setPowerAccessibility(bool on) {
  const std::string format = on ? text("TURN_PLAYER_OFF", "Turn Off %@") : text("TURN_PLAYER_ON", "Turn On %@");
  const std::string value = fillPlaceholders(format, {powerTargetName(YVPlayer::currentPlayer())});
  // Repeated power updates with the same text stop here, so screen readers get no needless layout
  // notification.
  if (value == m_powerAccessibility) return;
  m_powerAccessibility = value;
  m_ui.powerButton->setAccessibilityValue(value);
  postAccessibilityNotification(AccessibilityNotification::LayoutChanged);
}

}  // namespace yarvo
