// Now Playing's commands and gestures: taps, holds and slider moves turned
// into player commands for the right addressee.
#include <algorithm>
#include <cmath>

#include "nowplaying/NPPageCalls.h"
#include "nowplaying/NPUIBackButton.h"
#include "nowplaying/NPUIStars.h"
#include "nowplaying/NowPlayingLayouts.h"
#include "nowplaying/YVNowPlayingPage.h"
#include "nowplaying/NowPlayingViewController.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/ui/DecodedImage.h"
#include "platform/ui/Localized.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "server/appstate/YVAppState.h"
#include "server/connection/YVImageLoader.h"
#include "server/players/YVPlayer.h"
#include "server/YVServer.h"
#include "server/players/YVSyncedPlaylist.h"
#include "shell/ScreenRegistry.h"
#include "shell/YVShell.h"
#include "shell/YVTabBarInterface.h"

namespace yarvo {

using namespace platform::ui;

namespace {

constexpr float kVolumeStep = 5.0f;

std::string text(const char* token, const char* fallback) { return YVAppState::globalDictString(token, fallback); }

// Gives the mode a multi-state button shows, or an empty string for another kind of sender or a
// mode that isn't a string. Callers compare the result with a mode name, so such a sender takes
// their other branch.
std::string shownMode(const Control* sender) {
  const auto* button = dynamic_cast<const NPUIMultiStateButton*>(sender);
  if (!button) return {};
  const Value mode = button->mode();
  return mode.is_string() ? mode.get<std::string>() : std::string();
}

}  // namespace

// A group counts as powered in any state but kOff. With no group, or one that is off, the current
// player is addressed itself. The result can be null, which the callers check.
std::shared_ptr<YVPlayer> NowPlayingViewController::transportPlayer() const {
  const auto player = YVPlayer::currentPlayer();
  if (!player) return nullptr;
  // A powered group plays as one: its main player takes the transport.
  const auto group = player->syncedPlaylist();
  return group && group->power() != YVSyncedFeatures::kOff ? mainPlayer() : player;
}

void NowPlayingViewController::doPlayPause(Control* sender) {
  if (const auto player = transportPlayer()) player->doPlayPause(shownMode(sender) == "play");
}

void NowPlayingViewController::doSkip(Control* sender) {
  const auto player = transportPlayer();
  if (player && sender && sender->tag() == 1) player->doSkip(true);
  if (player && sender && sender->tag() == 2) player->doSkip(false);
  if (auto* playlist = playlistCalls()) playlist->scrollHome();
}

void NowPlayingViewController::gotoTime(Control* sender) {
  const auto* slider = dynamic_cast<const Slider*>(sender);
  const auto main = mainPlayer();
  if (!slider || !main) return;
  // The second that is sent is the second that shows.
  const auto second = static_cast<int32_t>(std::lround(slider->value()));
  // Values of 83.6 and 84.2 both round to 84, so the second one sends nothing once the player's
  // time is 84. When another player is the visible one, the command goes out even for an equal
  // second.
  if (main->time() == second && main == m_visiblePlayer.lock()) return;
  main->requestCMD(Value::array({"time", second}));
  main->setTime(second);
}

// Sends what a tap on the repeat or shuffle button means. In custom mode the command comes from
// the player's own record, and a record without one sends nothing; otherwise the shown mode
// decides the next value.
void NowPlayingViewController::sendRepeatShuffle(NPRepeatShuffle::Button which, NPUIMultiStateButton& button) {
  const auto player = YVPlayer::currentPlayer();
  if (!player) return;
  const std::string mode = shownMode(&button);
  if (mode == "custom") {
    const Value& record = which == NPRepeatShuffle::Button::Repeat ? player->useCustomRepeat()
                                                                    : player->useCustomShuffle();
    if (const Value* command = nonNullObjextForKey(record, "command")) player->requestCMD(*command);
    return;
  }
  const int32_t next = NPRepeatShuffle::nextValue(which, mode);
  player->requestCMD(NPRepeatShuffle::command(which, next));
  // The label follows at once; the image when the status reports it.
  if (const auto label = NPRepeatShuffle::labelForValue(which, next)) button.setAccessibilityLabel(*label);
}

void NowPlayingViewController::doRepeat(Control*) { sendRepeatShuffle(NPRepeatShuffle::Button::Repeat, *m_ui.repeatButton); }

void NowPlayingViewController::doShuffle(Control*) {
  sendRepeatShuffle(NPRepeatShuffle::Button::Shuffle, *m_ui.shuffleButton);
}

// Switches the repeat or shuffle button to its custom state. A built-in image is used directly;
// otherwise the button keeps the image its custom state has, or an empty one, until the named icon
// has loaded. A record that isn't an object changes nothing.
void NowPlayingViewController::customRepeatShuffle(const Value& record, NPRepeatShuffle::Button which) {
  if (!record.is_object()) return;
  const bool repeat = which == NPRepeatShuffle::Button::Repeat;
  NPUIMultiStateButton& button = repeat ? *m_ui.repeatButton : *m_ui.shuffleButton;
  const std::string name = NPRepeatShuffle::name(which);
  const auto action = repeat ? ControlAction::make(this, "doRepeat:", &NowPlayingViewController::doRepeat)
                             : ControlAction::make(this, "doShuffle:", &NowPlayingViewController::doShuffle);
  const auto builtIn = NPRepeatShuffle::customImageName(record);
  const NPUIButtonState* existing = button.findState("custom");
  Image image = builtIn ? Image::named(*builtIn) : existing ? existing->image() : Image();
  button.addStateWithMode("custom", action, image);
  button.setMode("custom");
  if (builtIn) {
    // Clearing the note lets an icon that was loaded earlier be fetched again if a later record
    // names it, since the built-in image has taken its place.
    m_customIcons[name] = "";
    return;
  }
  const auto icon = stringForKey(record, "icon");
  if (!icon || icon->empty()) return;
  const auto noted = m_customIcons.find(name);
  if (noted != m_customIcons.end() && noted->second == *icon) return;
  // Noted when the load starts, not when it ends, so further records naming the same icon don't
  // start a second load.
  m_customIcons[name] = *icon;
  auto request = YVImageLoader::ImageLoaderWithServer(YVServer::currentServer(), *icon);
  request->setTarget(platform::makeAction<const std::shared_ptr<const platform::Image>&>(
                         this, [this, which](const std::shared_ptr<const platform::Image>& loaded) {
                           customImageLoaded(which, loaded);
                         }),
                     {});
  request->call();
}

// Receives the icon asked for by customRepeatShuffle. Without an image the button stays as it is;
// with one, the custom state is added again, this time with the icon. setMode isn't called, since
// customRepeatShuffle has already chosen the mode.
void NowPlayingViewController::customImageLoaded(NPRepeatShuffle::Button which,
                                                 const std::shared_ptr<const platform::Image>& image) {
  if (!image) return;
  const bool repeat = which == NPRepeatShuffle::Button::Repeat;
  NPUIMultiStateButton& button = repeat ? *m_ui.repeatButton : *m_ui.shuffleButton;
  const auto action = repeat ? ControlAction::make(this, "doRepeat:", &NowPlayingViewController::doRepeat)
                             : ControlAction::make(this, "doShuffle:", &NowPlayingViewController::doShuffle);
  button.addStateWithMode("custom", action, imageFromDecoded(image, 2));
}

// ----------------------------------------------------------------- volume

void NowPlayingViewController::doVolume(Control*) {
  auto& scheduler = platform::Scheduler::main();
  const double now = scheduler.now();
  // A microsecond of slack, so that the delayed call never falls due a
  // hair before its time and schedules itself again at once.
  constexpr double kSlack = 1e-6;
  // After a send at 10.00 s, a move at 10.05 s schedules a call 0.15 s ahead, and a move at 10.12
  // s replaces it with one 0.08 s ahead, so both come due at 10.20 s. A clock that has gone back
  // fails the last test and sends at once rather than waiting long.
  if (m_lastVolumeSend && now - *m_lastVolumeSend < kVolumeSendSeconds - kSlack && now >= *m_lastVolumeSend) {
    // Sent once the 0.2 s are over, with the slider's place by then.
    scheduler.performAfterCancellingPrevious(this, "doVolume:", kVolumeSendSeconds - (now - *m_lastVolumeSend),
                                             [this] { doVolume(m_ui.volumeControl.get()); });
    return;
  }
  m_lastVolumeSend = now;
  // Rounded before the comparison, so 41.6 is sent as 42 and isn't sent again while the source is
  // at 42.
  const float volume = std::round(static_cast<float>(m_ui.volumeControl->value()));
  const auto source = syncSource();
  if (source && source->volume() != volume) source->doVolume(volume);
}

// Makes one step for a held volume button and schedules the next. The chain ends by itself when
// the button is no longer highlighted. Up and down use separate keys, so they don't cancel each
// other, while a new press replaces the step still waiting in its own direction.
void NowPlayingViewController::stepVolume(bool up) {
  Button& button = up ? *m_ui.volumeUpControl : *m_ui.volumeDownControl;
  if (!button.isHighlighted()) return;
  if (const auto source = syncSource()) {
    if (up) {
      source->doVolumeUp(kVolumeStep);
    } else {
      source->doVolumeDown(kVolumeStep);
    }
  }
  platform::Scheduler::main().performAfterCancellingPrevious(this, up ? "doVolumeUp" : "doVolumeDown",
                                                             kStepRepeatSeconds, [this, up] { stepVolume(up); });
}

void NowPlayingViewController::doVolumeUp() { stepVolume(true); }

void NowPlayingViewController::doVolumeDown() { stepVolume(false); }

void NowPlayingViewController::doMute(Control*) {
  const auto source = syncSource();
  if (!source) return;
  const auto server = YVServer::currentServer();
  // Muted or mixed turns to unmuted; without the server's capability a
  // double tap always unmutes.
  const bool mute = source->mute() != YVSyncedFeatures::kOn && server && server->canMute();
  source->doMute(mute);
  m_ui.volumeControl->visualize(mute ? YVSyncedFeatures::kOn : YVSyncedFeatures::kOff);
}

// This is a flag, not a count: a single end lifts the block however many begins came before.
void NowPlayingViewController::beginBlockVolumeUpdates() { m_volumeUpdateBlock = 1; }

void NowPlayingViewController::endBlockVolumeUpdates() { m_volumeUpdateBlock = 0; }

// ------------------------------------------------------------------ power

void NowPlayingViewController::doPower(Control* sender) {
  const auto source = syncSource();
  if (!source) return;
  // A button showing "off" asks for on; any other mode, an unreadable one included, asks for off.
  const bool turnOn = shownMode(sender) == "off";
  source->doPower(turnOn);
  setPowerAccessibility(turnOn);
}

// Asks before turning the players off, and does nothing when none is on. The work waits in
// m_actionSheetAction until the sheet's dismissal reports a button index. With the fallback texts
// the title reads "Turn Off All".
void NowPlayingViewController::doPowerOffAll() {
  const auto players = YVPlayer::playersForServer(YVServer::currentServer());
  const bool anyOn = std::any_of(players.begin(), players.end(),
                                 [](const auto& p) { return p->power() == YVSyncedFeatures::kOn; });
  if (!anyOn) return;
  const std::string title = fillPlaceholders(text("TURN_PLAYER_OFF", "Turn Off %@"), {text("ALL", "All")});
  m_actionSheet = std::make_shared<ActionSheet>(title, text("CANCEL", "CANCEL"), text("OFF", "Off"),
                                                std::vector<std::string>{});
  m_actionSheet->setActionSheetStyle(ActionSheetStyle::Automatic);
  m_actionSheet->setDelegate(this);
  m_actionSheetAction = [this] { finalizePowerOffAll(); };
  m_actionSheet->showInView(*view());
}

// Reads the player list again rather than keeping the one from doPowerOffAll, so it covers the
// players known when the answer is given. Players already off get the command too.
void NowPlayingViewController::finalizePowerOffAll() {
  for (const auto& player : YVPlayer::playersForServer(YVServer::currentServer())) player->doPower(false);
}

void NowPlayingViewController::actionSheetWillDismissWithButtonIndex(ActionSheet&, int index) {
  platform::logLine("Button Index " + std::to_string(index));
  if (index != 0 || !m_actionSheetAction) return;
  // Taken out and cleared before it runs, so that an action which opens another sheet can store
  // its own without losing it. A moved-from function has no assured state, hence the explicit
  // null.
  const auto action = std::move(m_actionSheetAction);
  m_actionSheetAction = nullptr;
  action();
}

void NowPlayingViewController::starsSelected(Control* sender) {
  const auto* stars = dynamic_cast<const NPUIStars*>(sender);
  const auto player = YVPlayer::currentPlayer();
  if (!stars || !player) return;
  // A value of 3.125, as a finger can leave it, is sent as 3, which matches the stars that show.
  const int32_t rating = std::max(0, static_cast<int32_t>(std::floor(stars->value())));
  const Value* id = nonNullObjextForKey(player->currentTrack(), "id");
  if (id) player->setTrackStatRating(rating, *id);
}

// ------------------------------------------------------- the left button

void NowPlayingViewController::goHome() {
  // goHome marks the hold and starts the timer. If the timer runs out, doGoHome goes home and
  // clears the mark; on a shorter touch, goBack stops the timer and finds the mark still set.
  m_pendingHold = ++m_holdCounter;
  platform::Scheduler::main().performAfterCancellingPrevious(this, "doGoHome", kHoldSeconds, [this] { doGoHome(); });
}

void NowPlayingViewController::doGoHome() {
  auto* page = currentPageContract();
  // If the page doesn't go home, the mark stays, so goBack still goes back afterwards.
  if (page && page->goHomeAnimated(true)) m_pendingHold.reset();
}

void NowPlayingViewController::cancelHome() { platform::Scheduler::main().cancelPrevious(this, "doGoHome"); }

void NowPlayingViewController::goBack() {
  cancelHome();
  // A hold that went home already used up this touch.
  if (!m_pendingHold) return;
  m_pendingHold.reset();
  auto* page = currentPageContract();
  // Only a definite true ends here; an empty result and false both go on to leave Now Playing
  // itself.
  if (page && page->goBackAnimated(true) == std::optional<bool>(true)) return;
  if (auto* nav = npNavigationController()) nav->popViewControllerAnimated(true);
  if (auto* shell = YVShell::appDelegate()) shell->setNpOnTop(false);
}

void NowPlayingViewController::landscapeHome() {
  if (auto* nav = npNavigationController()) {
    nav->setNavigationBarHidden(false, true);
    nav->popViewControllerAnimated(true);
  }
  if (auto* shell = YVShell::appDelegate()) shell->setNpOnTop(false);
}

// Returns a stack only while Now Playing is on top of it, so callers that pop can't remove some
// other screen. Without a navigation controller of its own, the selected tab is tried.
NavigationController* NowPlayingViewController::npNavigationController() const {
  NavigationController* nav = navigationController();
  if (!nav) {
    if (auto* shell = YVShell::appDelegate()) {
      if (auto* tabs = shell->tabBarController()) nav = dynamic_cast<NavigationController*>(tabs->selectedViewController());
    }
  }
  return nav && nav->topViewController() == this ? nav : nullptr;
}

// ------------------------------------------------------------- the cover

void NowPlayingViewController::triggerContextMenu() {
  m_pendingHold = ++m_holdCounter;
  platform::Scheduler::main().performAfterCancellingPrevious(this, "doContextMenu", kHoldSeconds,
                                                             [this] { doContextMenu(); });
}

void NowPlayingViewController::cancelContextMenu() { platform::Scheduler::main().cancelPrevious(this, "doContextMenu"); }

void NowPlayingViewController::doContextMenu() {
  // Cleared before the checks, so the hold counts as used even when there is no track to show a
  // menu for.
  m_pendingHold.reset();
  const auto player = YVPlayer::currentPlayer();
  if (!player || !player->currentTrack().is_object()) return;
  contextMenu4Track(player->currentTrack(), player->playlist_cur_index());
}

void NowPlayingViewController::doToggleOverlays() {
  // A tap that toggles the overlays must not go on to open the menu as a hold, so the timer is
  // stopped first.
  cancelContextMenu();
  const auto player = YVPlayer::currentPlayer();
  if (m_ui.progressOverlay->isHidden()) {
    m_ui.progressOverlay->setHidden(false);
    m_ui.ratingOverlay->setHidden(!(player && player->useTrackStat()));
    m_ui.frontpageToggle->setAccessibilityValue(localizedString("Overlay visible"));
  } else {
    m_ui.progressOverlay->setHidden(true);
    m_ui.ratingOverlay->setHidden(true);
    m_ui.frontpageToggle->setAccessibilityValue(localizedString("Overlay hidden"));
  }
}

void NowPlayingViewController::toggleLandscapeOverlay() {
  m_landscapeOverlayOn = !m_landscapeOverlayOn;
  m_ui.landscapeOverlay->setHidden(!m_landscapeOverlayOn);
}

// Builds the menu screen with a request the server can answer. With canContextMenu the track is
// named by its playlist index; otherwise by its url, or by its id when it has no url. With neither
// there is no way to name it, and the result is null.
std::shared_ptr<ViewController> NowPlayingViewController::createContextMenu4Track(const Value& track, int32_t index) {
  const auto server = YVServer::currentServer();
  const auto player = YVPlayer::currentPlayer();
  layouts::PlaylistItemContextMenuRequest request;
  request.title = text("SONG_INFO", "Song Info");
  request.item = track;
  if (server && server->canContextMenu()) {
    Value params = {{"playlist_index", index}, {"menu", "track"}, {"context", "playlist"}};
    request.context = Value{{"context", "playlist"}};
    // While index 4 plays, a request for index 4 carries currentTrack = 1 in both params and
    // context, and one for index 5 carries it in neither.
    if (player && index == player->playlist_cur_index()) {
      params["currentTrack"] = 1;
      request.context["currentTrack"] = 1;
    }
    request.command = Value{{"cmd", Value::array({"contextmenu"})}, {"params", params}};
  } else {
    Value params = Value::object();
    if (const Value* url = nonNullObjextForKey(track, "url")) {
      params["url"] = *url;
    } else if (const Value* id = nonNullObjextForKey(track, "id")) {
      params["track_id"] = *id;
    } else {
      return nullptr;
    }
    params["menu"] = "menu";
    params["context"] = "playlist";
    request.command = Value{{"cmd", Value::array({"trackinfo", "items"})}, {"params", params}};
  }
  return ScreenRegistry::loadLayout<ViewController, layouts::PlaylistItemContextMenuRequest>(
      layouts::kPlaylistItemContextMenu, std::move(request));
}

void NowPlayingViewController::contextMenu4Track(const Value& track, int32_t index) {
  if (auto menu = createContextMenu4Track(track, index)) showContextMenu(std::move(menu));
}

void NowPlayingViewController::showContextMenu(std::shared_ptr<ViewController> menu) {
  if (!menu) return;
  auto* nav = npNavigationController();
  if (!nav) nav = navigationController();
  if (!nav) return;
  menu->navigationItem()->setHidesBackButton(true);
  auto back = std::make_shared<NPUIBackButton>(Rect(0, 0, 42, 30));
  // Back to Now Playing, wherever the menu led meanwhile.
  std::weak_ptr<ViewController> self = shared_from_this();
  // The button goes to the menu and may outlive this controller, so it holds a weak pointer and
  // does nothing once the controller has gone or left its stack.
  back->addTarget(ControlAction::make(this, "showNowPlaying:",
                                      [self](Control*, const Event*) {
                                        const auto np = self.lock();
                                        auto* stack = np ? np->navigationController() : nullptr;
                                        if (stack) stack->popToViewController(np.get(), true);
                                      }),
                  ControlEvent::TouchUpInside);
  menu->navigationItem()->setLeftBarButtonItem(std::make_shared<BarButtonItem>(back));
  setHidesBottomBarWhenPushed(false);
  // The menu is moved away here, so its navigation item has to be set up before this call.
  nav->pushViewController(std::move(menu), true);
  if (auto* shell = YVShell::appDelegate()) shell->setNpOnTop(false);
}

}  // namespace yarvo
