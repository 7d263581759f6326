// How the Multi Player page follows the model: ten properties of every
// player of the current server, each change handed to the handler of its
// key for the visible rows of the sync groups; player and server events
// reload the table on the next turn.
#include "browse/ui/BVTableView.h"
#include "nowplaying/NPUIMPSlider.h"
#include "nowplaying/NPUIMultiStateButton.h"
#include "nowplaying/NPUISlider.h"
#include "nowplaying/NowPlayingViewController.h"
#include "nowplaying/multiplayer/NPUIMultiPlayer.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "server/appstate/YVAppState.h"
#include "server/players/YVPlayer.h"
#include "server/YVServer.h"
#include "server/players/YVSyncedPlaylist.h"

namespace yarvo {

using namespace platform::ui;

namespace {

std::string text(const char* token, const char* fallback) { return YVAppState::globalDictString(token, fallback); }

// The value -1 stands for a code too short to hold a row kind. playerChanged skips such codes
// before a handler is called.
int32_t kindOf(const YVIndexPath& code) { return code.size() > 1 ? code[1] : -1; }

// Handlers are called for every visible row of the sync groups, whoever changed. This picks the
// row at which the model currently has the changed player.
bool isMemberRow(const fwdMultiPlayerParams& p) {
  if (!(kindOf(p.indexPath) & YVRowCode::kPlayer)) return false;
  return YVSyncedPlaylist::player4IndexPath(p.indexPath).get() == p.player;
}

// The null test keeps a missing player from matching when there is no current player either.
bool isCurrent(const YVPlayer* player) { return player && player == YVPlayer::currentPlayer().get(); }

}  // namespace

// A key added here also needs an entry in handlers(), because playerChanged ignores keys it can't
// find there.
const std::vector<const char*>& NPUIMultiPlayer::observedKeys() {
  static const std::vector<const char*> keys = {"volume",    "power",       "mode",
                                                "name",      "mute",        "sleep",
                                                "alarm_state", "digitalVolumeControl", "volFeatures",
                                                "currentTrack"};
  return keys;
}

// Each handler runs once per visible row of section 0, so it has to decide for itself whether the
// row concerns it.
const std::map<std::string, NPUIMultiPlayer::Handler>& NPUIMultiPlayer::handlers() {
  static const std::map<std::string, Handler> table = {
      {"volume", &NPUIMultiPlayer::update_volume},
      {"digitalVolumeControl", &NPUIMultiPlayer::update_digitalVolumeControl},
      {"volFeatures", &NPUIMultiPlayer::update_volFeatures},
      {"power", &NPUIMultiPlayer::update_power},
      {"mute", &NPUIMultiPlayer::update_mute},
      {"name", &NPUIMultiPlayer::update_name},
      {"sleep", &NPUIMultiPlayer::update_sleep},
      {"alarm_state", &NPUIMultiPlayer::update_alarm_state},
      {"mode", &NPUIMultiPlayer::update_mode},
      {"currentTrack", &NPUIMultiPlayer::update_currentTrack},
      {"syncedPlaylist", &NPUIMultiPlayer::update_syncedPlaylist},
  };
  return table;
}

// ----------------------------------------------------------- observation

void NPUIMultiPlayer::observeAllPlayers() {
  // May be called repeatedly, since observePlayer skips players it already follows.
  for (const auto& player : YVPlayer::playersForServer(YVServer::currentServer())) observePlayer(player);
}

void NPUIMultiPlayer::observePlayer(const std::shared_ptr<YVPlayer>& player) {
  // A second registration would run the handlers twice for each change.
  if (!player || observes(player.get())) return;
  // The map is keyed by address, while the slot refers to the player weakly and does not keep it
  // alive.
  Observed& slot = m_observed[player.get()];
  slot.player = player;
  const YVPlayer* raw = player.get();
  for (const char* key : observedKeys()) {
    // The callback captures the raw pointer, as a shared one stored inside the player would keep
    // it alive forever. It also captures the page, so the ids are kept for removing the observers
    // again.
    slot.ids.push_back(player->addObserver(this, key, [this, raw](const std::string& changed, const Value&, const Value&) {
      playerChanged(raw, changed);
    }));
  }
}

// The pointer serves only as a key and is not dereferenced. If the player has already been
// destroyed, its observers went with it and just the entry is erased.
void NPUIMultiPlayer::releasePlayer(const YVPlayer* player) {
  const auto it = m_observed.find(player);
  if (it == m_observed.end()) return;
  if (const auto observed = it->second.player.lock()) {
    for (const auto id : it->second.ids) observed->removeObserver(id);
  }
  m_observed.erase(it);
}

void NPUIMultiPlayer::playerChanged(const YVPlayer* player, const std::string& key) {
  if (!isViewLoaded() || !tableView()) return;
  const auto handler = handlers().find(key);
  if (handler == handlers().end()) return;
  BVTableView& table = *tableView();
  // Rows off screen are left out, as there is no cell to update.
  for (const IndexPath& indexPath : table.indexPathsForVisibleRows()) {
    if (indexPath.section != 0) continue;
    const auto code = playerIndexForTableIndex(indexPath);
    if (!code || code->size() < 2) continue;
    TableViewCell* cell = table.cellForRowAtIndexPath(indexPath);
    if (!cell) continue;
    // The parameters live in a member that is refilled for each row. They hold raw pointers that
    // are meant for the duration of one handler call, which is why they are reset after the loop.
    m_params.cell = cell;
    m_params.player = const_cast<YVPlayer*>(player);
    m_params.indexPath = *code;
    (this->*handler->second)(m_params);
  }
  m_params = {};
}

// --------------------------------------------------------------- handlers

void NPUIMultiPlayer::update_volume(const fwdMultiPlayerParams& p) {
  if (!isMemberRow(p)) return;
  if (auto* slider = dynamic_cast<NPUISmallVolumeSlider*>(p.cell->contentView()->viewWithTag(MPTag::kVolumeSlider))) {
    slider->setValue(p.player->volume());
    // The slider can be dragged only at the precise volume level; at other levels it still shows
    // the value.
    slider->setEnabled(p.player->volumeFeatureLevel() == YVSyncedFeatures::kPreciseVolume);
  }
}

void NPUIMultiPlayer::update_digitalVolumeControl(const fwdMultiPlayerParams& p) {
  if (!isMemberRow(p)) return;
  if (View* slider = p.cell->contentView()->viewWithTag(MPTag::kVolumeSlider)) {
    if (auto* control = dynamic_cast<Control*>(slider)) {
      control->setEnabled(p.player->volumeFeatureLevel() == YVSyncedFeatures::kPreciseVolume);
    }
  }
}

// Chooses which volume control the row shows. At the relative level it is the step panel, at the
// other levels the slider, and in edit mode neither.
void NPUIMultiPlayer::update_volFeatures(const fwdMultiPlayerParams& p) {
  if (!isMemberRow(p)) return;
  const int32_t level = p.player->volumeFeatureLevel();
  const bool isEditing = editing();
  View& content = *p.cell->contentView();
  // The device's own row shows the system control in the slider's place.
  const View* control = systemVolumeControl();
  // It is not enough that the player is this device: the system control must really sit in this
  // cell, or hiding the slider would leave the row without a control.
  const bool ownControl = p.player->isMyself() && control && control->superview() == &content;
  if (View* slider = content.viewWithTag(MPTag::kVolumeSlider)) {
    slider->setHidden(ownControl || isEditing || level == YVSyncedFeatures::kRelativeVolume);
  }
  if (View* panel = content.viewWithTag(MPTag::kStepPanel)) {
    panel->setHidden(isEditing || level != YVSyncedFeatures::kRelativeVolume);
  }
}

void NPUIMultiPlayer::update_power(const fwdMultiPlayerParams& p) {
  if (!isMemberRow(p)) return;
  auto* button = dynamic_cast<NPUIMultiStateButton*>(p.cell->contentView()->viewWithTag(MPTag::kPower));
  if (!button) return;
  // Every value except kOff counts as on.
  const bool on = p.player->power() != YVSyncedFeatures::kOff;
  button->setMode(on ? "on" : "off");
  button->setEnabled(p.player->isplayer());
  button->setSelected(on);
  const uint64_t traits = button->View::accessibilityTraits();
  button->setAccessibilityTraits(on ? traits | AccessibilityTrait::Selected : traits & ~AccessibilityTrait::Selected);
}

void NPUIMultiPlayer::update_mute(const fwdMultiPlayerParams& p) {
  if (!isMemberRow(p)) return;
  if (auto* slider = dynamic_cast<NPUISmallVolumeSlider*>(p.cell->contentView()->viewWithTag(MPTag::kVolumeSlider))) {
    slider->visualize(p.player->mute(), isCurrent(p.player));
  }
}

void NPUIMultiPlayer::update_name(const fwdMultiPlayerParams& p) {
  if (!isMemberRow(p)) return;
  if (auto* label = dynamic_cast<Label*>(p.cell->contentView()->viewWithTag(MPTag::kName))) {
    label->setText(p.player->name());
  }
}

void NPUIMultiPlayer::update_sleep(const fwdMultiPlayerParams& p) {
  if (!isMemberRow(p)) return;
  // A sleep value of 0 means no timer is set, so the image is hidden.
  if (View* image = p.cell->contentView()->viewWithTag(MPTag::kSleep)) image->setHidden(p.player->sleep() == 0);
}

void NPUIMultiPlayer::update_alarm_state(const fwdMultiPlayerParams& p) {
  if (!isMemberRow(p)) return;
  if (View* image = p.cell->contentView()->viewWithTag(MPTag::kAlarm)) image->setHidden(!p.player->alarm_state());
}

// Concerns the group's title row, and only if the changed player is the one the model returns for
// that row; mode changes of the other members are ignored.
void NPUIMultiPlayer::update_mode(const fwdMultiPlayerParams& p) {
  if (kindOf(p.indexPath) != YVRowCode::kGroupTitle) return;
  if (YVSyncedPlaylist::player4IndexPath(p.indexPath).get() != p.player) return;
  const bool playing = p.player->mode() == "play";
  if (auto* button = dynamic_cast<NPUIMultiStateButton*>(p.cell->accessoryView())) {
    // The button shows what a tap will do, not the current state: while the player plays, its mode
    // is "pause".
    button->setMode(playing ? "pause" : "play");
    button->setAccessibilityLabel(playing ? text("PAUSE", "Pause") : text("PLAY", "Play"));
  }
  p.cell->setAccessibilityLabel(groupTitleAccessibility(p.cell->textLabel()->text(), p.player->mode()));
}

// There is no comparison with the player here, so a track change of any observed player refreshes
// every visible title row from the model.
void NPUIMultiPlayer::update_currentTrack(const fwdMultiPlayerParams& p) {
  if (kindOf(p.indexPath) != YVRowCode::kGroupTitle) return;
  configureSyncedListCell(*p.cell, p.indexPath);
}

// A change of group adds, removes or moves rows, which can't be patched in a single cell.
void NPUIMultiPlayer::update_syncedPlaylist(const fwdMultiPlayerParams&) { reloadLater(); }

// ----------------------------------------------------------------- events

void NPUIMultiPlayer::reloadLater() {
  // With a delay of 0 the reload runs on a later turn, after the code that reported the change has
  // finished with the model. The view is checked then, as it may have been unloaded in between.
  platform::Scheduler::main().performAfter(this, "reloadData", 0, [this] {
    if (isViewLoaded()) reloadTableData();
  });
}

void NPUIMultiPlayer::notifyServerChange(const platform::Notification&) {
  // The new server's players are observed right away, so that changes arriving before the deferred
  // reload are not missed.
  observeAllPlayers();
  reloadLater();
}

void NPUIMultiPlayer::notifyServerAdded(const platform::Notification&) { reloadLater(); }

void NPUIMultiPlayer::notifyServerRemoved(const platform::Notification&) { reloadLater(); }

void NPUIMultiPlayer::notifyServerNameChanged(const platform::Notification&) { reloadLater(); }

void NPUIMultiPlayer::announcePlayersReordered() { reloadLater(); }

void NPUIMultiPlayer::announcePlayerAdded(const std::shared_ptr<YVPlayer>& player) {
  observePlayer(player);
  reloadLater();
}

void NPUIMultiPlayer::announcePlayerRemoved(const std::shared_ptr<YVPlayer>& player) {
  // The observers are removed at once, while the rows follow with the deferred reload.
  releasePlayer(player.get());
  reloadLater();
}

void NPUIMultiPlayer::announcePlayerChange(const std::shared_ptr<YVPlayer>& player) { announcePlayerUpdated(player); }

// Refreshes the player's visible cell in place, without a reload. The cell type is checked first
// because configurePlayerCell is meant for player cells only.
void NPUIMultiPlayer::announcePlayerUpdated(const std::shared_ptr<YVPlayer>& player) {
  if (!player || !isViewLoaded() || !tableView()) return;
  BVTableView& table = *tableView();
  for (const IndexPath& indexPath : table.indexPathsForVisibleRows()) {
    if (indexPath.section != 0) continue;
    TableViewCell* cell = table.cellForRowAtIndexPath(indexPath);
    if (!cell || cell->reuseIdentifier() != MPCell::kPlayer) continue;
    const auto code = playerIndexForTableIndex(indexPath);
    if (code && YVSyncedPlaylist::player4IndexPath(*code) == player) configurePlayerCell(*cell, *code);
  }
}

// The notification carries the server as an untyped pointer, which is only compared by address.
// The table is reloaded just when its row count differs from the model's: 7 rows against 7 do
// nothing, 8 against 7 reload.
void NPUIMultiPlayer::notifyPlayersCheckNumber(const platform::Notification& notification) {
  if (!isViewLoaded() || !tableView()) return;
  const void* posted = notification.object;
  const auto current = YVServer::currentServer();
  BVTableView& table = *tableView();
  // The test for null matters when there is no current server, since two null pointers would
  // otherwise match.
  if (posted && posted == static_cast<const void*>(current.get())) {
    if (YVSyncedPlaylist::rows() != table.numberOfRowsInSection(0)) {
      platform::logLine("Update rows, current server");
      reloadTableData();
    }
    return;
  }
  for (const auto& server : YVServer::allServers()) {
    if (static_cast<const void*>(server.get()) != posted) continue;
    // While the other servers are hidden, section 2 is expected to have 0 rows, whatever the model
    // holds.
    if ((m_showServers ? YVServer::rows() : 0) != table.numberOfRowsInSection(2)) {
      platform::logLine("Update rows, other servers");
      reloadTableData();
    }
    return;
  }
}

}  // namespace yarvo
