#pragma once

#include <functional>
#include <memory>
#include <string>

namespace yarvo::platform::desktop {

// The application's entry in the desktop's media controls: an MPRIS
// player ("org.mpris.MediaPlayer2.<name>") on the session bus. The six
// transport calls (Play, Pause, Stop, PlayPause, Next, Previous) reach the
// command handler; the playback status is what the application says. The
// name is given up when the service goes. Main thread only.
class MediaPlayerService final {
 public:
  enum class Command { Play, Pause, Stop, PlayPause, Next, Previous };
  enum class PlaybackStatus { Playing, Paused, Stopped };

  // Null when there is no session bus or the name cannot be had.
  static std::unique_ptr<MediaPlayerService> start(const std::string& name, const std::string& identity,
                                                   std::function<void(Command)> onCommand);
  ~MediaPlayerService();
  MediaPlayerService(const MediaPlayerService&) = delete;
  MediaPlayerService& operator=(const MediaPlayerService&) = delete;

  // The bus name held.
  const std::string& busName() const;
  // Announces a change to the desktop (PropertiesChanged).
  void setPlaybackStatus(PlaybackStatus status);
  PlaybackStatus playbackStatus() const;

  struct Impl;

 private:
  explicit MediaPlayerService(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> m_impl;
};

}  // namespace yarvo::platform::desktop
