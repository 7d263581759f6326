#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "nowplaying/NPMainWindow.h"
#include "nowplaying/NPRepeatShuffle.h"
#include "nowplaying/NPUIArtworkView.h"
#include "nowplaying/NPUIPagesView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Observable.h"
#include "platform/foundation/Scheduler.h"
#include "platform/net/Image.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/ScrollView.h"
#include "server/players/PlayerAnnounce.h"
#include "server/ServerAnnounce.h"
#include "shell/HelpOverlayHost.h"
#include "shell/NowPlayingBase.h"

namespace yarvo {

class NPPlaylistPageCalls;
class YVImageControl;
class YVImageLoader;
class YVPlayer;
class YVSyncedFeatures;
class YVSyncedPlaylist;
class YVNowPlayingPage;

// The Now Playing screen: what the current player plays (cover with its
// reflection, title, artist, album, player or group name, times, track
// number, rating) and the controls that steer it (play and pause, skip,
// seek, repeat, shuffle and the server's custom buttons, volume, mute,
// power, power-off-all), on the cover page of a pager of three pages, in
// portrait and landscape.
//
// Every element follows the model by observation: the player list of keys
// on the current player, the group list on its sync group, the sync list
// (volume, mute, power) on the sync source and the main list (mode, time)
// on the main player. A change is dispatched by its key through one table
// to its handler ("update_<key>"), always with the current player.
//
// Addressees: transport follows mainPlayer (the current player, or its
// sync group's main player while "noSyncControl" is off), volume, mute and
// power the syncSource (the group then, else the player); repeat, shuffle,
// rating and the track menu the current player itself.
//
// One instance for the application's life (the shell keeps it); its view
// is made once and never unloaded, so it registers its observations,
// events and notifications once. Main thread only.
class NowPlayingViewController final : public NowPlayingBase,
                                       public platform::ui::ScrollViewDelegate,
                                       public NPUIPagesViewDelegate,
                                       public platform::ui::ActionSheetDelegate {
 public:
  static constexpr double kTickSeconds = 1.0;
  static constexpr double kVolumeSendSeconds = 0.2;
  static constexpr double kStepRepeatSeconds = 0.2;
  static constexpr double kHoldSeconds = 0.75;
  static constexpr double kArtworkRetrySeconds = 2.0;
  static constexpr int kArtworkRetries = 5;
  static constexpr double kSlotOffset = 320;
  static constexpr double kMainControlsSlide = 82;
  static constexpr const char* kMainMenuButtonChanged = "YarvoMainMenuButtonChanged";

  // With the Multi Player and Playlist pages of the pager; without them
  // their slots hold a page that answers with its name.
  NowPlayingViewController();
  NowPlayingViewController(std::shared_ptr<platform::ui::ViewController> multiPlayerPage,
                           std::shared_ptr<platform::ui::ViewController> playlistPage);
  ~NowPlayingViewController() override;

  // The "NPMainWindow" layout: registers Now Playing's layouts.
  static void registerLayouts();

  // ---- NowPlayingBase ----
  void goToPage(const std::string& pageName) override;
  std::shared_ptr<YVPlayer> mainPlayer() const override;
  bool isVisible4NavigationController(const platform::ui::NavigationController* nav) const override;
  void showContextMenu(std::shared_ptr<platform::ui::ViewController> menu) override;
  void remoteControlReceivedWithEvent(const platform::ui::RemoteControlEvent& event) override;
  void suspend(bool suspending) override;
  void wakeup() override;
  void reInit() override;
  void beginBlockVolumeUpdates() override;
  void endBlockVolumeUpdates();

  // ---- the view and its life ----
  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  bool shouldAutorotateToInterfaceOrientation(platform::ui::InterfaceOrientation orientation) const override;
  void didRotateFromInterfaceOrientation(platform::ui::InterfaceOrientation from) override;

  // ---- state ----
  // The object volume, mute and power act on: the current player's sync
  // group while synced controls are on and it has one, else the player.
  std::shared_ptr<YVSyncedFeatures> syncSource() const;
  std::shared_ptr<YVPlayer> visiblePlayer() const { return m_visiblePlayer.lock(); }
  bool useSyncedControls() const { return m_useSyncedControls; }
  const platform::ui::Image& currentImage() const { return m_currentImage; }
  const NPMainWindow& ui() const { return m_ui; }
  YVImageControl* artwork() const { return m_artwork.get(); }
  NPUIArtworkView* mirrorImage() const { return m_mirrorImage.get(); }
  const std::string& powerIconName() const { return m_powerIconName; }
  const std::vector<std::shared_ptr<platform::ui::ViewController>>& pageViewControllers() const { return m_pages; }
  const std::shared_ptr<platform::ui::ViewController>& playlistPage() const { return m_playlistPage; }
  bool landscapeOverlayOn() const { return m_landscapeOverlayOn; }
  const std::shared_ptr<YVImageLoader>& imageRequest() const { return m_imageRequest; }
  // The cover request's answer: the picture shows as the cover and its
  // reflection; none (the data was no picture) retries a few times.
  void finalizeArtworkUpdate(const std::shared_ptr<const platform::Image>& image);
  bool isTicking() const { return m_secondsTimer != 0; }
  // The navigation controller that shows Now Playing as its top screen.
  platform::ui::NavigationController* npNavigationController() const;

  // ---- observation ----
  // The player the keys of a change are handled for, and the change.
  struct Change {
    Value oldValue;
    Value newValue;
  };
  void update_all();
  // Runs the handler of the key, as a change of it would.
  void runHandler(const std::string& key, const Change* change = nullptr);
  // Player and server events, the setting change.
  void announcePlayerChange(const std::shared_ptr<YVPlayer>& player);
  void announcePlayerRemoved(const std::shared_ptr<YVPlayer>& player);
  void notifyServerChange(const platform::Notification& notification);
  void yvSettingChanged(const platform::Notification& notification);

  // ---- commands and gestures ----
  void doPlayPause(platform::ui::Control* sender);
  void doSkip(platform::ui::Control* sender);
  void gotoTime(platform::ui::Control* sender);
  void doRepeat(platform::ui::Control* sender);
  void doShuffle(platform::ui::Control* sender);
  void doVolume(platform::ui::Control* sender);
  void doVolumeUp();
  void doVolumeDown();
  void doMute(platform::ui::Control* sender);
  void doPower(platform::ui::Control* sender);
  void doPowerOffAll();
  void finalizePowerOffAll();
  void starsSelected(platform::ui::Control* sender);
  // The system volume changed (0 to 1), as the desktop's volume keys do.
  void avVolumeChanged(float volume);
  void goHome();
  void goBack();
  void cancelHome();
  void doGoHome();
  void landscapeHome();
  void triggerContextMenu();
  void cancelContextMenu();
  void doContextMenu();
  void doToggleOverlays();
  void toggleLandscapeOverlay();
  // The track's context menu; null when none can be made (no command, or
  // no menu screen registered).
  std::shared_ptr<platform::ui::ViewController> createContextMenu4Track(const Value& track, int32_t index);
  void contextMenu4Track(const Value& track, int32_t index);
  // The destructive button of the power-off-all sheet is index 0.
  void actionSheetWillDismissWithButtonIndex(platform::ui::ActionSheet& sheet, int index) override;
  platform::ui::ActionSheet* actionSheet() const { return m_actionSheet.get(); }

  // ---- pages and orientation ----
  platform::ui::ViewController* getCurrentPage() override;
  void changePage(platform::ui::Control* sender);
  void loadScrollViewWithPage(int slot);
  void fixupPageButtons(int slot);
  void doToggleEdit();
  void trashList();
  void enableMainControls(bool enable);
  bool isEditingPage() const { return m_editing; }
  void setMainMenuLabel();
  void layoutOrientationApprearance(bool animated);
  void layoutMainArtwork();
  void scrollViewDidScroll(platform::ui::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(platform::ui::ScrollView& scrollView) override;
  void scrollViewDidEndScrollingAnimation(platform::ui::ScrollView& scrollView) override;

 private:
  using Handler = void (NowPlayingViewController::*)(const std::shared_ptr<YVPlayer>&, const Change*);
  static const std::map<std::string, Handler>& handlers();
  class Events;

  // --- set-up ---
  void setUpButtons();
  void setUpAccessibility();
  void registerOnce();
  void createPages();
  void setUpPager();
  void startTick();
  void tick();

  // --- observation ---
  struct Observed {
    std::weak_ptr<platform::Observable> target;
    std::vector<platform::Observable::ObservationId> ids;
  };
  void observe(Observed& slot, const std::shared_ptr<platform::Observable>& target,
               const std::vector<const char*>& keys);
  void forget(Observed& slot);
  void registerObservers();
  void registerSyncObservers(const std::shared_ptr<YVPlayer>& player);
  void unregisterSyncObservers();
  void unregisterObservers();
  void observedChange(const platform::Observable* object, const std::string& key, const Value& oldValue,
                      const Value& newValue);
  std::shared_ptr<YVSyncedPlaylist> syncGroup() const;
  // The level of the sync source (or the player without a group).
  int32_t volumeFeatureLevel(const std::shared_ptr<YVPlayer>& player) const;
  bool groupShown(const std::shared_ptr<YVPlayer>& player) const;
  // "Group of Players" or the player's name.
  std::string powerTargetName(const std::shared_ptr<YVPlayer>& player) const;

  // --- handlers ---
  void update_name(const std::shared_ptr<YVPlayer>& p, const Change* c);
  void update_playlist_cur_index(const std::shared_ptr<YVPlayer>& p, const Change* c);
  void update_playlist_tracks(const std::shared_ptr<YVPlayer>& p, const Change* c);
  void update_timestamp(const std::shared_ptr<YVPlayer>& p, const Change* c);
  void update_duration(const std::shared_ptr<YVPlayer>& p, const Change* c);
  void update_time(const std::shared_ptr<YVPlayer>& p, const Change* c);
  void update_mode(const std::shared_ptr<YVPlayer>& p, const Change* c);
  void update_rating(const std::shared_ptr<YVPlayer>& p, const Change* c);
  void update_useTrackStat(const std::shared_ptr<YVPlayer>& p, const Change* c);
  void update_currentTrack(const std::shared_ptr<YVPlayer>& p, const Change* c);
  void update_artwork(const std::shared_ptr<YVPlayer>& p, const Change* c);
  void update_repeat(const std::shared_ptr<YVPlayer>& p, const Change* c);
  void update_shuffle(const std::shared_ptr<YVPlayer>& p, const Change* c);
  void update_volume(const std::shared_ptr<YVPlayer>& p, const Change* c);
  void update_digitalVolumeControl(const std::shared_ptr<YVPlayer>& p, const Change* c);
  void update_volFeatures(const std::shared_ptr<YVPlayer>& p, const Change* c);
  void update_mute(const std::shared_ptr<YVPlayer>& p, const Change* c);
  void update_power(const std::shared_ptr<YVPlayer>& p, const Change* c);
  void update_syncedPlaylist(const std::shared_ptr<YVPlayer>& p, const Change* c);
  void update_master(const std::shared_ptr<YVPlayer>& p, const Change* c);
  void update_playerCount(const std::shared_ptr<YVPlayer>& p, const Change* c);
  void runHandlers(const std::shared_ptr<YVPlayer>& p, std::initializer_list<const char*> keys);
  void updateRepeatShuffle(NPRepeatShuffle::Button button, const std::shared_ptr<YVPlayer>& p);
  void setLandscapeBar(int32_t time, int32_t duration);

  // --- cover ---
  void showPlaceholder(const char* imageName);
  // The placeholder of a player's track: dark without one, a radio or a
  // plain cover for a track that names no cover.
  static const char* placeholderFor(const std::shared_ptr<YVPlayer>& player);
  void loadArtwork(const std::string& path);
  void releaseImageRequest();

  // --- commands ---
  std::shared_ptr<YVPlayer> transportPlayer() const;
  void sendRepeatShuffle(NPRepeatShuffle::Button button, NPUIMultiStateButton& sender);
  void customRepeatShuffle(const Value& record, NPRepeatShuffle::Button button);
  void customImageLoaded(NPRepeatShuffle::Button button, const std::shared_ptr<const platform::Image>& image);
  void stepVolume(bool up);
  void setPowerAccessibility(bool turnedOn);
  void handleVolumeKey(float volume, bool rerun);
  bool windowHasFocus() const;

  // --- pages ---
  YVNowPlayingPage* pageAt(int index) const;
  YVNowPlayingPage* currentPageContract() const;
  NPPlaylistPageCalls* playlistCalls() const;
  double pageWidth() const;
  void pageWillChange(int from, int to);

  NPMainWindow m_ui;
  std::shared_ptr<YVImageControl> m_artwork;
  std::shared_ptr<NPUIArtworkView> m_mirrorImage;
  platform::ui::Image m_currentImage;
  std::unique_ptr<Events> m_events;

  std::weak_ptr<YVPlayer> m_visiblePlayer;
  bool m_useSyncedControls = true;
  std::shared_ptr<YVImageLoader> m_imageRequest;
  // Cover images in a row that came as no image; reset by an image.
  int m_artworkRetryCount = 0;
  platform::Scheduler::CallId m_secondsTimer = 0;
  std::string m_powerIconName;
  std::string m_powerAccessibility;
  platform::ui::InterfaceOrientation m_orientation = platform::ui::InterfaceOrientation::Portrait;
  bool m_landscapeOverlayOn = true;
  bool m_editing = false;
  bool m_registered = false;
  HelpRunFlag m_helpShown;

  Observed m_playerObs, m_groupObs, m_syncObs, m_mainObs;

  std::shared_ptr<platform::ui::ViewController> m_multiPlayerPage;
  std::shared_ptr<platform::ui::ViewController> m_playlistPage;
  std::vector<std::shared_ptr<platform::ui::ViewController>> m_pages;
  int m_numPages = 0;
  bool m_pageControlUsed = false;

  // The hold in progress on the left button or the cover; both share it.
  std::optional<uint64_t> m_pendingHold;
  uint64_t m_holdCounter = 0;

  std::optional<double> m_lastVolumeSend;
  // The hardware-volume state: the system volume at the last change
  // (negative: not yet known), the own changes still to ignore, and when
  // a change last asked the stream to reconnect.
  float m_lastSystemVolume = -1.0f;
  int m_volumeUpdateBlock = 0;
  std::optional<double> m_lastReconnectAttempt;
  uint64_t m_systemVolumeObserver = 0;

  // The icon path requested for each custom button; an empty text once a
  // built-in image took its place.
  std::map<std::string, std::string> m_customIcons;
  std::shared_ptr<platform::ui::ActionSheet> m_actionSheet;
  std::function<void()> m_actionSheetAction;
};

}  // namespace yarvo
