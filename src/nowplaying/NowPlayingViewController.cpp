/*
 * Builds the Now Playing screen, connects its controls to the command methods and keeps it tied to
 * the current player. Loading the view builds m_ui; viewDidLoad then adds the pages, wires the
 * buttons, registers for events and draws the player through update_all. mainPlayer and syncSource
 * choose whom a command or reading concerns, and both depend on m_useSyncedControls. A change of
 * player or of that setting swaps the observers first and redraws afterwards. One timer counts the
 * elapsed time between status reports; suspend stops it and wakeup starts it again.
 */
#include "nowplaying/NowPlayingViewController.h"

#include <algorithm>

#include "nowplaying/NPPageCalls.h"
#include "platform/audio/SystemVolume.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/ui/Localized.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "server/SettingChange.h"
#include "server/appstate/YVAppState.h"
#include "server/connection/YVImageLoader.h"
#include "server/players/YVPlayer.h"
#include "server/YVServer.h"
#include "server/YVServerEvents.h"
#include "server/players/YVSyncedPlaylist.h"
#include "settings/ui/YVImageControl.h"
#include "shell/HelpOverlayHost.h"
#include "shell/ScreenRegistry.h"
#include "shell/ShellLayouts.h"
#include "shell/YVShell.h"
#include "shell/YVTabBarInterface.h"

namespace yarvo {

using namespace platform::ui;

// The player and server events reach Now Playing through this relay: the
// event registries hold their targets by a life token of their own, which
// the screen (itself trackable as a view controller) cannot lend twice.
class NowPlayingViewController::Events final : public PlayerAnnounce, public ServerAnnounce {
 public:
  explicit Events(NowPlayingViewController& owner) : m_owner(owner) {}
  void announcePlayerChange(const std::shared_ptr<YVPlayer>& player) override { m_owner.announcePlayerChange(player); }
  // Passed on for each player; the screen itself checks whether the removed one is the player it
  // shows.
  void announcePlayerRemoved(const std::shared_ptr<YVPlayer>& player) override {
    m_owner.announcePlayerRemoved(player);
  }
  // Not in the mask (0x2, 0x10); answered all the same.
  void announcePlayerAdded(const std::shared_ptr<YVPlayer>&) override { m_owner.reInit(); }
  // A new order leaves the current player as it is, so reloading the player table is enough.
  void announcePlayersReordered() override { m_owner.reInit(); }
  void notifyServerChange(const platform::Notification& notification) override {
    m_owner.notifyServerChange(notification);
  }

 private:
  // Not owning: the screen owns this relay through m_events and unregisters it in its destructor,
  // so the reference holds for as long as events can arrive.
  NowPlayingViewController& m_owner;
};

// The factory in registerLayouts takes this way, so both page members start as null.
NowPlayingViewController::NowPlayingViewController() : NowPlayingViewController(nullptr, nullptr) {}

// The relay only stores the reference here. It is registered later, in registerOnce, when the
// screen is complete and its view is loaded.
NowPlayingViewController::NowPlayingViewController(std::shared_ptr<ViewController> multiPlayerPage,
                                                   std::shared_ptr<ViewController> playlistPage)
    : m_events(std::make_unique<Events>(*this)),
      m_multiPlayerPage(std::move(multiPlayerPage)),
      m_playlistPage(std::move(playlistPage)) {}

// Everything that could still call back into the screen is cut off here, while the members are
// alive. m_events has to exist until both registries have let go of it, as its address is the key
// they are asked to forget.
NowPlayingViewController::~NowPlayingViewController() {
  platform::Scheduler::main().cancelAll(this);
  platform::NotificationCenter::defaultCenter().removeObserver(this);
  // Zero means that no observer was added, which is the case when the view was never loaded.
  if (m_systemVolumeObserver) platform::audio::SystemVolume::removeObserver(m_systemVolumeObserver);
  YVPlayer::unregisterNotifiersForTarget(m_events.get());
  YVServer::unregisterNotifiersForTarget(m_events.get());
  unregisterObservers();
  if (m_imageRequest) m_imageRequest->cancel();
  // The scroll view may be shared and live on after the screen, so it must not keep the screen as
  // its delegate.
  if (m_ui.scrollView) m_ui.scrollView->clearDelegate();
}

void NowPlayingViewController::registerLayouts() {
  // The shell asks once and keeps the screen.
  // The layout makes the screen with its views, as a layout file would.
  ScreenRegistry::registerLayout(layouts::kNowPlaying, layouts::NowPlayingFactory([]() -> std::shared_ptr<NowPlayingBase> {
                                   // Made without pages of its own, through the default
                                   // constructor.
                                   auto screen = std::make_shared<NowPlayingViewController>();
                                   // Asking for the view loads it at once, so a screen handed to
                                   // the shell already has its controls, observers and timer.
                                   screen->view();
                                   return screen;
                                 }));
}

// ------------------------------------------------------------------ state

std::shared_ptr<YVSyncedPlaylist> NowPlayingViewController::syncGroup() const {
  // Returns the group even while synced controls are off; callers that must respect the setting
  // use syncSource or mainPlayer.
  const auto player = YVPlayer::currentPlayer();
  return player ? player->syncedPlaylist() : nullptr;
}

// Falls back in steps: the group's master while synced controls are on, else the current player,
// else null. With players A and B grouped under A and B current, the result is A with synced
// controls on and B with them off.
std::shared_ptr<YVPlayer> NowPlayingViewController::mainPlayer() const {
  auto player = YVPlayer::currentPlayer();
  if (!player || !m_useSyncedControls) return player;
  if (const auto group = player->syncedPlaylist()) {
    if (auto master = group->master()) return master;
  }
  return player;
}

// Follows the same setting as mainPlayer but returns the group object itself, not its master, so
// that a volume, mute or power command concerns the group as a whole. It is null only without a
// current player.
std::shared_ptr<YVSyncedFeatures> NowPlayingViewController::syncSource() const {
  auto player = YVPlayer::currentPlayer();
  if (!player) return nullptr;
  // A player whose status has not arrived has no group yet; it answers
  // for itself until then.
  if (m_useSyncedControls) {
    if (auto group = player->syncedPlaylist()) return group;
  }
  return player;
}

// ------------------------------------------------------------------- view

void NowPlayingViewController::loadView() {
  // The design size is just the starting frame; the flexible mask lets the root follow its
  // container. m_ui fills the root here, which is why viewDidLoad can use its controls without
  // checks.
  auto root = std::make_shared<View>(Rect(0, 0, NPMainWindow::kWidth, NPMainWindow::kHeight));
  root->setBackgroundColor(Color::black());
  root->setAutoresizingMask(Autoresize::FlexibleSize);
  setView(root);
  m_ui.build(*root);
}

// The order of the steps matters: the pages exist before the pager is set up, registerOnce reads
// the sync setting before observers are chosen by it, and the first update_all comes when the
// cover views exist.
void NowPlayingViewController::viewDidLoad() {
  // 1. Orientation and the navigation.
  m_orientation = InterfaceOrientation::Portrait;
  setHidesBottomBarWhenPushed(true);
  navigationItem()->setHidesBackButton(true);
  navigationItem()->setTitleView(m_ui.playerName);
  navigationItem()->setLeftBarButtonItem(m_ui.mainMenuButton);
  // The factory loads the view before the screen has been pushed, so there may be no navigation
  // controller yet; viewWillAppear sets the bar again.
  if (auto* nav = navigationController()) nav->navigationBar()->setTranslucent(false);

  // 2. The overlays start hidden; the landscape one is wanted.
  m_landscapeOverlayOn = true;
  m_ui.progressOverlay->setHidden(true);
  m_ui.ratingOverlay->setHidden(true);
  m_ui.frontpageToggle->setAccessibilityValue(localizedString("Overlay hidden"));

  // 3. The pages, the cover page shown.
  createPages();
  // Needs the pages that createPages has just made.
  setUpPager();

  // 4.-6. Sliders, buttons, their spoken texts.
  setUpButtons();
  setUpAccessibility();

  // 7. Events, notifications, the tick, the setting.
  registerOnce();

  // 8. The current player.
  if (const auto player = YVPlayer::currentPlayer()) {
    // Without a current player nothing is observed yet; announcePlayerChange makes up for it when
    // one arrives.
    registerObservers();
    m_visiblePlayer = player;
  }

  // 9. The cover and its reflection, behind everything.
  m_artwork = std::make_shared<YVImageControl>(Rect(0, 0, 480, 480));
  m_artwork->addTarget(ControlAction::make(this, "toggleLandscapeOverlay", &NowPlayingViewController::toggleLandscapeOverlay),
                       ControlEvent::TouchUpInside);
  // No automatic resizing: layoutMainArtwork, called from viewWillAppear, lays out the cover.
  m_artwork->setAutoresizingMask(Autoresize::None);
  m_artwork->setContentMode(ContentMode::ScaleAspectFit);
  view()->addSubview(m_artwork);
  // The reflection is a second view with the picture flipped and faded. It takes no touches, so it
  // can't catch a tap meant for the controls.
  m_mirrorImage = std::make_shared<NPUIArtworkView>(Rect(0, 334, 320, 320));
  m_mirrorImage->setFlipped(true);
  m_mirrorImage->setAlpha(0.35);
  m_mirrorImage->setUserInteractionEnabled(false);
  view()->addSubview(m_mirrorImage);
  // The order decides the stacking: the view sent back last lies lowest, so the cover ends up at
  // the very bottom with the reflection directly above it.
  view()->sendSubviewToBack(m_mirrorImage.get());
  view()->sendSubviewToBack(m_artwork.get());
  update_all();

  // 10.
  YVShell::setFinishedLaunchingInPortrait();
}

// Connects each control to its command and gives the multi-state buttons their modes. A mode's
// name is what the model handlers later select, so a name changed here must change there too.
void NowPlayingViewController::setUpButtons() {
  // Two helpers are needed because the commands have two signatures: this one is for methods that
  // take the sending control, the next for methods without arguments.
  auto action = [this](const char* name, void (NowPlayingViewController::*method)(Control*)) {
    return ControlAction::make(this, name, method);
  };
  auto plain = [this](const char* name, void (NowPlayingViewController::*method)()) {
    return ControlAction::make(this, name, method);
  };

  m_ui.volumeControl->yvAddTarget(action("doMute:", &NowPlayingViewController::doMute), ControlEvent::TouchDown);
  m_ui.volumeControl->addTarget(action("doVolume:", &NowPlayingViewController::doVolume), ControlEvent::ValueChanged);
  // Seeks on release only, so a drag doesn't send a seek for each position it passes. Letting go
  // outside the slider counts as well, since a finger easily slides off it.
  m_ui.progressSlider->addTarget(action("gotoTime:", &NowPlayingViewController::gotoTime),
                                 ControlEvent::TouchUpInside | ControlEvent::TouchUpOutside);

  // One action serves both modes on both buttons, portrait and landscape; the mode changes the
  // picture, not the method called.
  const auto playPause = action("doPlayPause:", &NowPlayingViewController::doPlayPause);
  m_ui.modeButton->addStateWithMode("play", playPause, Image::named("PlayHD.png"));
  m_ui.modeButton->addStateWithMode("pause", playPause, Image::named("PauseHD.png"));
  m_ui.modeButton->setMode("play");
  m_ui.landscapeMode->addStateWithMode("play", playPause, Image::named("play75.png"));
  m_ui.landscapeMode->addStateWithMode("pause", playPause, Image::named("pause75.png"));

  // All three modes share doPower, the mixed one included. A long press goes to doPowerOffAll
  // instead.
  const auto power = action("doPower:", &NowPlayingViewController::doPower);
  m_ui.powerButton->addStateWithMode("off", power, Image::named("defaultOff.png"));
  m_ui.powerButton->addStateWithMode("on", power, Image::named("defaultOn.png"));
  m_ui.powerButton->addStateWithMode("undef", power, Image::named("powermixed.png"));
  m_ui.powerButton->setHoldTarget(plain("doPowerOffAll", &NowPlayingViewController::doPowerOffAll));
  m_ui.powerButton->setMode("off");

  const auto repeat = action("doRepeat:", &NowPlayingViewController::doRepeat);
  m_ui.repeatButton->addStateWithMode("none", repeat, Image::named("repeat_off.png"));
  m_ui.repeatButton->addStateWithMode("song", repeat, Image::named("repeat_on_1.png"));
  m_ui.repeatButton->addStateWithMode("playlist", repeat, Image::named("repeat_on.png"));
  const auto shuffle = action("doShuffle:", &NowPlayingViewController::doShuffle);
  m_ui.shuffleButton->addStateWithMode("none", shuffle, Image::named("shuffle_off.png"));
  m_ui.shuffleButton->addStateWithMode("albums", shuffle, Image::named("shuffle_on_disc.png"));
  m_ui.shuffleButton->addStateWithMode("songs", shuffle, Image::named("shuffle_on.png"));

  // The controls the layout connects.
  const auto skip = action("doSkip:", &NowPlayingViewController::doSkip);
  m_ui.skipNext->addTarget(skip, ControlEvent::TouchUpInside);
  m_ui.skipPrev->addTarget(skip, ControlEvent::TouchUpInside);
  m_ui.rightButton->addTarget(plain("trashList", &NowPlayingViewController::trashList), ControlEvent::TouchUpInside);
  // The steps start on touch down, unlike the skip buttons, which wait for the release.
  m_ui.volumeUpControl->addTarget(plain("doVolumeUp", &NowPlayingViewController::doVolumeUp), ControlEvent::TouchDown);
  m_ui.volumeDownControl->addTarget(plain("doVolumeDown", &NowPlayingViewController::doVolumeDown),
                                    ControlEvent::TouchDown);
  m_ui.ratingStars->setTarget(action("starsSelected:", &NowPlayingViewController::starsSelected));
  m_ui.pageControl->addTarget(action("changePage:", &NowPlayingViewController::changePage), ControlEvent::ValueChanged);
  // The three phases of one press: touching down calls goHome, a release inside calls goBack, and
  // a release outside or a cancelled touch calls cancelHome. Keep the three together, or a hold
  // begun on touch down could stay pending.
  m_ui.mainMenuView->addTarget(plain("goHome:withEvent:", &NowPlayingViewController::goHome), ControlEvent::TouchDown);
  m_ui.mainMenuView->addTarget(plain("goBack:withEvent:", &NowPlayingViewController::goBack),
                               ControlEvent::TouchUpInside);
  m_ui.mainMenuView->addTarget(plain("cancelHome", &NowPlayingViewController::cancelHome),
                               ControlEvent::TouchUpOutside | ControlEvent::TouchCancel);
  m_ui.editButton->setAction(plain("doToggleEdit:", &NowPlayingViewController::doToggleEdit));
  m_ui.landscapeHomeButton->addTarget(plain("landscapeHome", &NowPlayingViewController::landscapeHome),
                                      ControlEvent::TouchUpInside);
  // The cover uses the same three phases: touch down for the context menu, release inside for the
  // overlays, anything else to cancel.
  m_ui.frontpageToggle->addTarget(plain("triggerContextMenu:withEvent:", &NowPlayingViewController::triggerContextMenu),
                                  ControlEvent::TouchDown);
  m_ui.frontpageToggle->addTarget(plain("doToggleOverlays", &NowPlayingViewController::doToggleOverlays),
                                  ControlEvent::TouchUpInside);
  m_ui.frontpageToggle->addTarget(plain("cancelContextMenu", &NowPlayingViewController::cancelContextMenu),
                                  ControlEvent::TouchUpOutside | ControlEvent::TouchCancel);
}

// Most texts are looked up by token with an English fallback; the rest come from the application's
// own localized strings.
void NowPlayingViewController::setUpAccessibility() {
  auto text = [](const char* token, const char* fallback) { return YVAppState::globalDictString(token, fallback); };
  m_ui.volumeControl->setAccessibilityLabel(text("VOLUME", "Volume"));
  m_ui.progressSlider->setAccessibilityLabel(text("PROGRESS_BAR", "Progress Bar"));
  m_ui.progressSlider->setAccessibilityHint(
      localizedString("Doble tap and hold. Then move left or right to change the position within the song"));
  m_ui.modeButton->setAccessibilityLabel(text("PLAY", "Play"));
  m_ui.powerButton->setAccessibilityLabel(text("POWER", "Power"));
  m_ui.skipNext->setAccessibilityLabel(text("NEXT", "Next"));
  m_ui.skipPrev->setAccessibilityLabel(text("PREVIOUS", "Previous"));
  m_ui.rightButton->setAccessibilityLabel(text("CLEAR_PLAYLIST", "Clear Playlist"));
  m_ui.lNumTracks->setAccessibilityHint(text("TRACK_NUMBER", "Track Number"));
  m_ui.elapsed->setAccessibilityHint(text("ELAPSED", "Elapsed Time"));
  m_ui.duration->setAccessibilityHint(text("LENGTH", "Duration"));
  m_ui.landscapeHomeButton->setAccessibilityLabel(text("HOME", "Home"));
  m_ui.volumeUpControl->setAccessibilityLabel(localizedString("Louder"));
  m_ui.volumeDownControl->setAccessibilityLabel(localizedString("Softer"));
  // The menu button's label can change while running, so it has a method of its own, which the
  // notification set up in registerOnce calls again.
  setMainMenuLabel();
}

// The flag keeps a second call from adding the observers twice, which would handle each event
// twice.
void NowPlayingViewController::registerOnce() {
  if (m_registered) return;
  m_registered = true;
  // The mask names just the two events the screen needs; the relay is the target, not the screen.
  YVPlayer::registerPlayerNotifier(m_events.get(),
                                   YVPlayerEvent::kCurrentPlayerChanged | YVPlayerEvent::kPlayerRemoved);
  YVServer::registerServerNotifier(m_events.get(), YVServerEvents::kCurrentServerChangedBit);
  startTick();
  // The setting is stored in the negative, so it is turned round once here: noSyncControl true
  // makes m_useSyncedControls false. Later changes arrive through yvSettingChanged.
  const Value noSyncControl = YVAppState::getAppStateForKey("noSyncControl");
  m_useSyncedControls = !boolOf(&noSyncControl);
  auto& center = platform::NotificationCenter::defaultCenter();
  center.addObserver(this, kYarvoBoolSettingChanged, nullptr,
                     [this](const platform::Notification& n) { yvSettingChanged(n); });
  center.addObserver(this, kMainMenuButtonChanged, nullptr, [this](const platform::Notification&) { setMainMenuLabel(); });
  // The desktop's volume keys move the sound server's volume; its change
  // stands for the key press.
  std::weak_ptr<const void> life = lifeToken();
  // The weak life token is tested before the screen is touched, so a call that comes after its end
  // does nothing.
  m_systemVolumeObserver = platform::audio::SystemVolume::addObserver([this, life](float volume) {
    if (!life.expired()) avVolumeChanged(volume);
  });
}

// ------------------------------------------------------------------- life

void NowPlayingViewController::viewWillAppear(bool animated) {
  // Makes sure the view is loaded, since the lines below use the controls of m_ui.
  view();
  // The bar fits the title into the room it has; each bar starts from
  // the title's full size.
  m_ui.playerName->setFrame(NPMainWindow::kPlayerNameFrame);
  layoutOrientationApprearance(false);
  layoutMainArtwork();
  NowPlayingBase::viewWillAppear(animated);
  // The pages get their appearance calls from here and from the two methods below, so only the
  // page in front is told.
  if (auto* page = getCurrentPage()) page->viewWillAppear(animated);
  if (auto* nav = navigationController()) nav->navigationBar()->setTranslucent(false);
  // The buttons around the pager depend on the page in front, which may differ from the one shown
  // at the last appearance.
  fixupPageButtons(m_ui.pageControl->currentPage());
}

void NowPlayingViewController::viewDidAppear(bool animated) {
  NowPlayingBase::viewDidAppear(animated);
  // The help overlay, once a run until it was seen (the screen is made
  // once a run).
  HelpOverlayHost::showOnce(help::kNowPlayingHost, m_helpShown, *this);
  if (auto* page = getCurrentPage()) page->viewDidAppear(animated);
}

void NowPlayingViewController::viewWillDisappear(bool animated) {
  // The navigation bar is shared with the next screen, so it is left opaque and visible whatever
  // state it had here.
  if (auto* nav = navigationController()) {
    nav->navigationBar()->setTranslucent(false);
    nav->setNavigationBarHidden(false, true);
    platform::logLine("NavigationController: " + nav->title());
  }
  if (auto* shell = YVShell::appDelegate()) {
    YVServer::registerServerNotifier(shell, YVServerEvents::kCurrentServerChangedBit);
  }
  if (auto* page = getCurrentPage()) page->viewWillDisappear(animated);
  NowPlayingBase::viewWillDisappear(animated);
}

void NowPlayingViewController::startTick() {
  // A running timer is kept. A second one would make the elapsed time advance by two each second,
  // and only one id could be cancelled.
  if (m_secondsTimer) return;
  m_secondsTimer = platform::Scheduler::main().every(kTickSeconds, this, "secondsTimer", [this] { tick(); });
}

void NowPlayingViewController::tick() {
  // Between status reports the elapsed time counts on here; nothing is
  // sent, and the next report replaces it.
  const auto main = mainPlayer();
  // The step of 1 matches kTickSeconds; change both together. A playing main player at 61 goes to
  // 62, and the observer of its time redraws the display. In any other mode the time stands still.
  if (main && main->mode() == "play") main->setTime(main->time() + 1);
}

void NowPlayingViewController::suspend(bool) {
  // The id is set back to zero afterwards, because startTick takes any other value for a running
  // timer and wakeup would then start none.
  if (m_secondsTimer) platform::Scheduler::main().cancel(m_secondsTimer);
  m_secondsTimer = 0;
  if (auto* playlist = playlistCalls()) playlist->suspend();
}

void NowPlayingViewController::wakeup() {
  startTick();
  if (auto* playlist = playlistCalls()) playlist->wakeup();
}

void NowPlayingViewController::reInit() {
  // The pages are made in viewDidLoad, so before that there is no table to reload.
  if (m_pages.empty()) return;
  auto* multiPlayer = dynamic_cast<NPMultiPlayerPageCalls*>(m_pages[0].get());
  if (multiPlayer && m_pages[0]->isViewLoaded()) multiPlayer->reloadTable();
}

// ----------------------------------------------------------------- events

void NowPlayingViewController::announcePlayerChange(const std::shared_ptr<YVPlayer>& player) {
  // The former player's observers go first, so that its changes no longer run handlers that draw
  // the current player.
  unregisterObservers();
  // Drops the former player's cover request, whose late answer would otherwise show the wrong
  // picture.
  releaseImageRequest();
  m_visiblePlayer = player;
  registerObservers();
  update_all();
}

void NowPlayingViewController::announcePlayerRemoved(const std::shared_ptr<YVPlayer>& player) {
  // Other players may go without effect on the screen. If the shown player has already been
  // destroyed, lock gives null and the test also ends here.
  if (!player || player != m_visiblePlayer.lock()) return;
  unregisterObservers();
  m_visiblePlayer.reset();
}

void NowPlayingViewController::notifyServerChange(const platform::Notification& notification) {
  // The object is the server that was current.
  for (const auto& server : YVServer::allServers()) {
    // The notification carries a bare pointer, which is only compared, never followed. The match
    // in the list supplies the shared pointer the flush needs; a server no longer listed matches
    // nothing.
    if (server.get() == notification.object) YVPlayer::flushPlayersForServer(server);
  }
}

void NowPlayingViewController::yvSettingChanged(const platform::Notification& notification) {
  // One notification serves many settings. A missing name gives an empty optional, which also
  // differs from the text and is ignored.
  if (stringForKey(notification.userInfo, kYarvoSettingName) != std::optional<std::string>("noSyncControl")) return;
  // Turned round as in registerOnce: a value of true for noSyncControl means synced is false.
  const bool synced = !boolOf(nonNullObjextForKey(notification.userInfo, kYarvoSettingValue));
  // An unchanged value would only cost a needless swap of observers and a full redraw.
  if (synced == m_useSyncedControls) return;
  // Off with the old observers, then the flag, then the new ones: syncSource and mainPlayer read
  // the flag, so registering before it changes would observe the former addressees. The current
  // player stays the same, so only the sync observers are swapped.
  unregisterSyncObservers();
  m_useSyncedControls = synced;
  if (const auto player = YVPlayer::currentPlayer()) registerSyncObservers(player);
  update_all();
}

}  // namespace yarvo
