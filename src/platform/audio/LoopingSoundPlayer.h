#pragma once

#include <functional>
#include <memory>
#include <string>

namespace yarvo::platform::audio {

class LoopingSoundPlayerImpl;

// Plays one short sound file (MP3, ADTS AAC or MPEG-4 AAC/ALAC) through an
// audio queue, once or over and over: the keep-alive player of the shell
// plays the resource "silence" ("mp3") endlessly. The file is decoded when
// the player is made. Main thread only; callbacks come on the main thread.
class LoopingSoundPlayer final {
 public:
  // Called when playing ended by itself (all loops done), with whether it
  // played to the end without error.
  using FinishedCallback = std::function<void(bool successfully)>;

  // Reads the file; answers null when it cannot be read or parsed.
  static std::unique_ptr<LoopingSoundPlayer> fromFile(const std::string& path);
  // The resource of that name and type (platform::resources), or null.
  static std::unique_ptr<LoopingSoundPlayer> fromResource(const std::string& name, const std::string& type);

  ~LoopingSoundPlayer();
  LoopingSoundPlayer(const LoopingSoundPlayer&) = delete;
  LoopingSoundPlayer& operator=(const LoopingSoundPlayer&) = delete;

  // Starts from the current position; answers whether sound started (false
  // when already playing or the output failed). Destroying the player stops
  // it without the finished callback.
  bool play();
  // Stops and keeps the position.
  void stop();
  bool isPlaying() const;

  // Extra repetitions after the first play: 0 once, n more times, -1 endless.
  void setNumberOfLoops(int loops);
  int numberOfLoops() const;

  // Position in seconds within the sound.
  void setCurrentTime(double seconds);
  double currentTime() const;
  double duration() const;

  void setFinishedCallback(FinishedCallback callback);

 private:
  explicit LoopingSoundPlayer(std::shared_ptr<LoopingSoundPlayerImpl> state);
  // Shared with the queue's callbacks, which hold it weakly.
  std::shared_ptr<LoopingSoundPlayerImpl> m_state;
};

}  // namespace yarvo::platform::audio
