#pragma once

#include <memory>
#include <string>

#include "platform/ui/RemoteControlEvent.h"
#include "platform/ui/ViewController.h"

namespace yarvo {

class YVPlayer;

namespace platform::ui {
class NavigationController;
}

// The Now Playing screen as the shell and the other screens reach it: the
// operations they call on the one NowPlayingViewController, which derives
// from this class. The shell gets it from the "NPMainWindow" layout and
// hands it out through YVShell::getNowPlaying. Main thread only.
class NowPlayingBase : public platform::ui::ViewController {
 public:
  // Page names of the pager.
  static constexpr const char* kMultiPlayerPage = "Multi Player";
  static constexpr const char* kNowPlayingPage = "Now Playing";
  static constexpr const char* kPlaylistPage = "Playlist";

  // Turns the pager to the page of that name.
  virtual void goToPage(const std::string& pageName) = 0;
  // The player the transport acts on: the current player, or the main
  // player of its sync group; null when there is no current player.
  virtual std::shared_ptr<YVPlayer> mainPlayer() const = 0;
  // Whether Now Playing is the top screen of that navigation controller.
  virtual bool isVisible4NavigationController(const platform::ui::NavigationController* nav) const = 0;
  // Shows a context menu over Now Playing (the shell's showContextMenu when
  // Now Playing is the top screen of the current tab).
  virtual void showContextMenu(std::shared_ptr<platform::ui::ViewController> menu) = 0;
  // A remote-control command (media keys, the desktop's media controls).
  virtual void remoteControlReceivedWithEvent(const platform::ui::RemoteControlEvent& event) = 0;
  // The application suspends (the flag is always true from the shell) and
  // wakes.
  virtual void suspend(bool suspending) = 0;
  virtual void wakeup() = 0;
  // The global string table changed: the screen takes its texts anew.
  virtual void reInit() = 0;
  // The next change of the system volume is the application's own (the
  // model or the shell set it): Now Playing does not pass it on.
  virtual void beginBlockVolumeUpdates() = 0;
};

}  // namespace yarvo
